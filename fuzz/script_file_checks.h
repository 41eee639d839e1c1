#pragma once

// What must hold of a translation file read from anywhere, PO or CSV alike:
// a refusal has its kind, a message and at most twenty listed lines; what is
// read has entry numbers, faults worded, texts that are UTF-8 with every line
// break a (return), and comes back the same when written and read again.
// An import into the demo script refuses what check_import finds and
// nothing else, takes no control character (a NUL among them), puts the
// translations where their numbers say, as the ROM's 8 bits, and can be
// saved. An import into a German project of the demo script refuses what
// check_store_import finds and nothing else, takes each translation exactly
// as written (a fuzzy one left out as a draft), makes a working script of
// it that can be saved, and an export of that store imported again changes
// nothing.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/latin1.h"
#include "common/quoted.h"
#include "common/result.h"
#include "rom/demo_rom.h"
#include "rom/layout.h"
#include "rom/loader.h"
#include "rom/saver.h"
#include "translate/project_script.h"
#include "translate/script_entries.h"
#include "translate/script_import.h"
#include "translate/starting_char_map.h"
#include "translate/store_import.h"
#include "translate/utf8_field.h"
#include "translate/working_entry.h"

namespace mf::fuzz {

struct ScriptFileFormat {
    const char* harness;
    Result<ScriptFile> (*parse)(std::string_view text);
    // The entries written as a file of the format; a refusal means the
    // entries cannot be written (a NUL in a PO text).
    Result<std::string> (*write)(std::span<const ScriptEntry> entries);
    // Whether the format keeps the entry (PO leaves out empty originals).
    bool (*kept)(const ScriptEntry& e);
    // Whether the format writes the note so that it reads back the same: a
    // PO comment line ending in a backslash gets a blank after it, so that
    // the library does not join it with the next line.
    bool (*keeps_note)(const std::string& note);
    char csv_separator;  // what a file it writes reads as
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

// The demo script, as a ROM loads it, and a German project of it with the
// language's starting character map.
struct DemoScript {
    std::vector<Entry> entries;
    PointerTable pointers{};
    Project project;

    DemoScript() {
        LoadedRom rom;
        rom.original = demo_rom_image();
        rom.identity.file_size = rom.original.size();
        entries =
            decode_script(std::span(rom.original).subspan(kScriptBlockOffset, kScriptBlockSize));
        std::copy_n(rom.original.begin() + kPointerTableOffset, pointers.size(), pointers.begin());
        rom.entries = entries;
        rom.pointer_buffer = pointers;
        project = make_project(rom, "de", "2024-05-01 12:00+0000", "demo.smc");
        project.chars = starting_char_map("de");
    }
};

inline const DemoScript& demo_script() {
    static const DemoScript script;
    return script;
}

inline void check_entries(const ScriptFileFormat& f, const ScriptFile& file) {
    for (const ScriptEntry& e : file.entries) {
        const std::string number = std::to_string(e.number);
        if (e.number < 1 || e.number > 999'999) {
            fail(f, "an entry number outside 1 to 999,999: " + number);
        }
        for (const std::string& fault : e.faults) {
            if (fault.empty()) {
                fail(f, "a fault without words, entry " + number);
            }
        }
        // Texts are UTF-8 as the file has them, every line break a (return).
        for (const std::string* text : {&e.original, &e.translation, &e.notes}) {
            if (!valid_utf8(*text)) {
                fail(f, "a text that is not UTF-8, entry " + number);
            }
        }
        for (const std::string* text : {&e.original, &e.translation}) {
            if (text->find_first_of("\r\n") != std::string::npos) {
                fail(f, "a line break that is no (return), entry " + number);
            }
        }
    }
    if (file.csv_separator != 0 && file.csv_separator != ',' && file.csv_separator != ';' &&
        file.csv_separator != '\t') {
        fail(f, "a CSV separator of no kind");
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
    if (again->csv_separator != f.csv_separator || !again->has_notes || !again->has_status ||
        !again->language.empty()) {
        fail(f, "what it wrote reads as a file of another kind");
    }
    std::size_t k = 0;
    for (const ScriptEntry& e : entries) {
        if (!f.kept(e)) {
            continue;
        }
        if (k == again->entries.size()) {
            fail(f, "fewer entries read back than written");
        }
        const ScriptEntry& back = again->entries[k++];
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
        // Neither format writes a fuzzy mark on an untranslated entry; nor
        // does an import read one there.
        if (back.fuzzy != e.fuzzy && !e.translation.empty()) {
            differs("fuzzy", e.fuzzy ? "yes" : "no", back.fuzzy ? "yes" : "no");
        }
        if (f.keeps_note(e.notes) && back.notes != e.notes) {
            differs("notes", e.notes, back.notes);
        }
    }
    if (k != again->entries.size()) {
        fail(f, "more entries read back than written");
    }
}

// The import into the demo script refuses exactly when check_import finds
// problems, with those problems; what it takes is the file's translations
// in the ROM's 8 bits, numbered 1 to 512, and a save encodes it (it may
// only be too long).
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
        const bool taken = import_takes(e, options);
        const auto latin1 = taken ? utf8_to_latin1(e.translation) : std::nullopt;
        if (taken && !latin1) {
            fail(f, "entry " + std::to_string(e.number) +
                        " took a translation a ROM without a project cannot hold");
        }
        const std::string& expected = taken ? *latin1 : demo.entries[e.number - 1].text;
        if (now.text != expected) {
            fail(f, "entry " + std::to_string(e.number) + " is not what the file says");
        }
        // A NUL or another control character never reaches a text: the game
        // writes line breaks and raw bytes as tags.
        for (const char c : taken ? now.text : std::string()) {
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

// The import into the project's store refuses exactly when
// check_store_import finds problems; what it takes is each translation as
// written; the working script of the store can be made and saved; and the
// store exported and imported again is the same store.
inline void check_import_into_store(const ScriptFileFormat& f, const ScriptFile& file,
                                    const ImportOptions& options) {
    const DemoScript& demo = demo_script();
    const auto problems = check_store_import(demo.project, file, options);
    for (const ImportProblem& p : problems) {
        if (p.message.empty()) {
            fail(f, "a store import problem without a message, entry " + std::to_string(p.number));
        }
    }
    auto imported = import_into_store(demo.project, file, options);
    if (!problems.empty()) {
        if (imported) {
            fail(f, "a store import went through check_store_import's problems");
        }
        if (imported.error().details.size() != problems.size()) {
            fail(f, "a store import refusal that lists other problems than check_store_import");
        }
        return;
    }
    if (!imported) {
        fail(f, "a store import without problems was refused: " + error_text(imported.error()));
    }
    const Project& project = imported->project;
    if (project.entries.size() != demo.project.entries.size()) {
        fail(f, "a store import changed the number of entries");
    }
    for (const ScriptEntry& e : file.entries) {
        const ProjectEntry& now = project.entries[e.number - 1];
        const std::string number = std::to_string(e.number);
        if (import_takes(e, options)) {
            if (now.translation != e.translation || now.draft) {
                fail(f, "entry " + number + " does not hold the translation as written");
            }
            const EntryStatus status = e.fuzzy ? EntryStatus::NeedsReview : EntryStatus::Translated;
            if (now.status != status) {
                fail(f, "entry " + number + " has another status than the file says");
            }
        } else if (!e.translation.empty()) {
            if (now.draft != e.translation || now.translation ||
                now.status != EntryStatus::Untranslated) {
                fail(f, "entry " + number + " did not keep its fuzzy translation as a draft");
            }
        } else if (now.translation || now.draft || now.status != EntryStatus::Untranslated) {
            fail(f, "entry " + number + " was translated by an empty translation");
        }
        if (file.has_notes && !e.notes.empty() && now.note != e.notes) {
            fail(f, "entry " + number + " does not hold the file's note");
        }
        if (now.translation && control_character(*now.translation)) {
            fail(f, "a control character was taken into entry " + number);
        }
    }
    const WorkingScript working = working_script(project);
    if (!working.refused.empty()) {
        fail(f, "a store import took what cannot be made into game bytes: " +
                    error_text(working.refused.front()));
    }
    auto packed = pack_entries(working.entries, demo.pointers);
    if (!packed && packed.error().kind != ErrorKind::ScriptTooLong) {
        fail(f, "a store import cannot be saved: " + error_text(packed.error()));
    }
    // The export gives the translator back what the store holds.
    const std::vector<ScriptEntry> out = project_script_entries(project);
    auto text = f.write(out);
    if (!text) {
        return;  // a NUL a PO file cannot hold; the import refused none
    }
    auto read = f.parse(*text);
    if (!read) {
        fail(f, "the store's export cannot be read: " + error_text(read.error()));
    }
    for (const ScriptEntry& e : out) {
        if (!f.keeps_note(e.notes)) {
            return;  // the note comes back otherwise, as said above
        }
    }
    auto again = import_into_store(project, *read, options);
    if (!again) {
        fail(f, "the store's export cannot be imported again: " + error_text(again.error()));
    }
    if (again->project != project) {
        fail(f, "the store's export imported again changed the store");
    }
}

inline void check_script_file(const ScriptFileFormat& f, std::span<const std::uint8_t> data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    auto file = f.parse(text);
    if (!file) {
        check_refusal(f, file.error());
        return;
    }
    check_entries(f, *file);
    check_round_trip(f, file->entries);
    // Both ways of taking a file, picked by the input so that each is fuzzed.
    const unsigned pick = data.empty() ? 0 : data.back();
    const ImportOptions options{.force = (pick & 1) != 0, .use_fuzzy = (pick & 2) != 0};
    check_import_into_demo(f, file->entries, options);
    check_import_into_store(f, *file, options);
}

}  // namespace mf::fuzz
