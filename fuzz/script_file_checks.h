#pragma once

// What must hold of a translation file read from anywhere, PO or CSV alike:
// a refusal has its kind, a message and at most twenty listed lines; what is
// read has entry numbers, faults worded, and comes back the same when written
// and read again; an import into the demo script refuses what check_import
// finds and nothing else, takes no control character (a NUL among them),
// puts the translations where their numbers say, and can be saved.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/quoted.h"
#include "common/result.h"
#include "rom/demo_rom.h"
#include "rom/layout.h"
#include "rom/loader.h"
#include "rom/saver.h"
#include "translate/script_entries.h"
#include "translate/script_import.h"

namespace mf::fuzz {

struct ScriptFileFormat {
    const char* harness;
    Result<std::vector<ScriptEntry>> (*parse)(std::string_view text);
    // The entries written as a file of the format; a refusal means the
    // entries cannot be written (a NUL in a PO text).
    Result<std::string> (*write)(std::span<const ScriptEntry> entries);
    // Whether the format keeps the entry (PO leaves out empty originals).
    bool (*kept)(const ScriptEntry& e);
    bool keeps_notes;
};

[[noreturn]] inline void fail(const ScriptFileFormat& f, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", f.harness, what.c_str());
    std::abort();
}

inline std::size_t lines_in(const std::string& text) {
    std::size_t n = text.empty() ? 0 : 1;
    for (const char c : text) {
        n += c == '\n' ? 1 : 0;
    }
    return n;
}

inline void check_refusal(const ScriptFileFormat& f, const Error& error) {
    if (error.kind != ErrorKind::BadInput) {
        fail(f, "a refusal of another kind than BadInput: " + error_text(error));
    }
    if (error.message.empty()) {
        fail(f, "a refusal without a message");
    }
    for (const Error& detail : error.details) {
        if (detail.message.empty()) {
            fail(f, "a listed problem without a message");
        }
    }
    // The head, then at most twenty problems and "(and N more)".
    const std::size_t lines = lines_in(error_text(error));
    if (lines > kListedDetails + 2) {
        fail(f, "a refusal of " + std::to_string(lines) + " lines");
    }
}

// The demo script, as a ROM loads it.
struct DemoScript {
    std::vector<Entry> entries;
    PointerTable pointers{};

    DemoScript() {
        const auto image = demo_rom_image();
        entries = decode_script(std::span(image).subspan(kScriptBlockOffset, kScriptBlockSize));
        std::copy_n(image.begin() + kPointerTableOffset, pointers.size(), pointers.begin());
    }
};

inline const DemoScript& demo_script() {
    static const DemoScript script;
    return script;
}

inline void check_entries(const ScriptFileFormat& f, const std::vector<ScriptEntry>& entries) {
    for (const ScriptEntry& e : entries) {
        if (e.number < 1 || e.number > 999'999) {
            fail(f, "an entry number outside 1 to 999,999: " + std::to_string(e.number));
        }
        for (const std::string& fault : e.faults) {
            if (fault.empty()) {
                fail(f, "a fault without words, entry " + std::to_string(e.number));
            }
        }
    }
}

// Written and read again, the entries are what they were. Only for entries
// an import could take, each number once: two spellings of one number
// ("4" and " 4") are one message when written.
inline void check_round_trip(const ScriptFileFormat& f, const std::vector<ScriptEntry>& entries) {
    std::set<std::size_t> numbers;
    for (const ScriptEntry& e : entries) {
        if (!numbers.insert(e.number).second) {
            return;
        }
    }
    auto written = f.write(entries);
    if (!written) {
        return;
    }
    auto again = f.parse(*written);
    if (!again) {
        fail(f, "what it wrote it cannot read: " + error_text(again.error()));
    }
    std::size_t k = 0;
    for (const ScriptEntry& e : entries) {
        if (!f.kept(e)) {
            continue;
        }
        if (k == again->size()) {
            fail(f, "fewer entries read back than written");
        }
        const ScriptEntry& back = (*again)[k++];
        const auto differs = [&](const char* field, const std::string& was,
                                 const std::string& now) {
            fail(f, "entry " + std::to_string(e.number) + " read back otherwise than written: " +
                        field + " " + quoted(was) + " became " + quoted(now));
        };
        if (back.number != e.number) {
            differs("number", std::to_string(e.number), std::to_string(back.number));
        }
        if (back.original != e.original) {
            differs("original", e.original, back.original);
        }
        if (back.translation != e.translation) {
            differs("translation", e.translation, back.translation);
        }
        // The library writes no fuzzy mark on an untranslated message; nor
        // does an import read one there.
        if (back.fuzzy != e.fuzzy && !e.translation.empty()) {
            differs("fuzzy", e.fuzzy ? "yes" : "no", back.fuzzy ? "yes" : "no");
        }
        if (f.keeps_notes && back.notes != e.notes) {
            differs("notes", e.notes, back.notes);
        }
    }
    if (k != again->size()) {
        fail(f, "more entries read back than written");
    }
}

// The import into the demo script refuses exactly when check_import finds
// problems, with those problems; what it takes is the file's translations,
// numbered 1 to 512, and a save encodes it (it may only be too long).
inline void check_import_into_demo(const ScriptFileFormat& f,
                                   const std::vector<ScriptEntry>& entries,
                                   const ImportOptions& options) {
    const DemoScript& demo = demo_script();
    const auto problems = check_import(demo.entries, entries, options);
    for (const ImportProblem& p : problems) {
        if (p.message.empty()) {
            fail(f, "an import problem without a message, entry " + std::to_string(p.number));
        }
    }
    auto imported = import_script(demo.entries, entries, options);
    if (!problems.empty()) {
        if (imported) {
            fail(f, "an import went through check_import's problems");
        }
        if (imported.error().details.size() != problems.size()) {
            fail(f, "an import refusal that lists other problems than check_import");
        }
        return;
    }
    if (!imported) {
        fail(f, "an import without problems was refused: " + error_text(imported.error()));
    }
    if (imported->entries.size() != demo.entries.size()) {
        fail(f, "an import changed the number of entries");
    }
    for (std::size_t i = 0; i < imported->entries.size(); ++i) {
        if (imported->entries[i].number != i + 1) {
            fail(f, "an imported entry out of its place: " + std::to_string(i + 1));
        }
    }
    for (const ScriptEntry& e : entries) {
        const Entry& now = imported->entries[e.number - 1];
        const bool taken = !e.translation.empty() && (!e.fuzzy || options.use_fuzzy);
        const std::string& expected = taken ? e.translation : demo.entries[e.number - 1].text;
        if (now.text != expected) {
            fail(f, "entry " + std::to_string(e.number) + " is not what the file says");
        }
        // A NUL or another control character never reaches a text: the game
        // writes line breaks and raw bytes as tags.
        for (const char c : taken ? e.translation : std::string()) {
            if (static_cast<unsigned char>(c) < 0x20) {
                fail(f, "a control character was imported into entry " + std::to_string(e.number));
            }
        }
    }
    auto packed = pack_entries(imported->entries, demo.pointers);
    if (!packed && packed.error().kind != ErrorKind::ScriptTooLong) {
        fail(f, "an import that check_import took cannot be saved: " + error_text(packed.error()));
    }
}

inline void check_script_file(const ScriptFileFormat& f, std::span<const std::uint8_t> data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    auto entries = f.parse(text);
    if (!entries) {
        check_refusal(f, entries.error());
        return;
    }
    check_entries(f, *entries);
    check_round_trip(f, *entries);
    // Both ways of taking a file, picked by the input so that each is fuzzed.
    const unsigned pick = data.empty() ? 0 : data.back();
    check_import_into_demo(f, *entries, {.force = (pick & 1) != 0, .use_fuzzy = (pick & 2) != 0});
}

}  // namespace mf::fuzz
