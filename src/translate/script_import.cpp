/*
 * Takes translations from script entries into a ROM's entries, wholly or not at all. Both import
 * functions go through apply, which first has check_import gather every problem and only then
 * changes a copy of the script. check_import relies on file_number_problems to vet the entry
 * numbers before they are used as indexes. The loaded texts serve as the originals to compare with
 * when there are as many of them as script entries; otherwise the script's own texts do.
 */
#include "translate/script_import.h"

#include <algorithm>

#include "codec/char_map.h"
#include "common/latin1.h"
#include "common/quoted.h"
#include "table/entry_codec.h"
#include "table/typed_entry.h"
#include "translate/script_file.h"

namespace mf {
namespace {

// Shows at most 40 bytes, so that a long text does not swamp the message; "..." marks a cut.
std::string in_quotes(std::string_view utf8) {
    return quoted(utf8.substr(0, 40)) + (utf8.size() > 40 ? "..." : "");
}

}  // namespace

// The game's texts write raw bytes as escapes; a control character in a
// translation is a slip of the tool or the typist. Line breaks were read as
// "(return)" already.
std::optional<std::string> control_character(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Without the cast, bytes of 128 and above would be negative where char is signed, and
        // every accented letter in UTF-8 would pass for a control character.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c != 127) {
            continue;
        }
        // Only the first one is reported, with its position in bytes counted from 1: "a\tb" gives
        // character 9 at position 2.
        return "the translation holds the control character " + std::to_string(c) +
               " at position " + std::to_string(i + 1);
    }
    return std::nullopt;
}

Error import_refusal_error(const std::vector<ImportProblem>& problems) {
    // WrongSource is chosen only when forcing would settle every problem; a single problem of
    // another kind makes the whole error BadInput. An empty list would also count as WrongSource,
    // but apply calls this only when there are problems.
    const bool all_changed = std::all_of(problems.begin(), problems.end(), [](const auto& p) {
        return p.fault == ImportFault::ChangedOriginal || p.fault == ImportFault::OtherLanguage;
    });
    Error error = make_error(all_changed ? ErrorKind::WrongSource : ErrorKind::BadInput,
                             "cannot be imported; nothing was changed");
    for (const auto& p : problems) {
        // A detail's kind tells what --force would mend.
        const bool forceable =
            p.fault == ImportFault::ChangedOriginal || p.fault == ImportFault::OtherLanguage;
        Error detail =
            make_error(forceable ? ErrorKind::WrongSource : ErrorKind::BadInput, p.message);
        // Numbers start at 1, so 0 means there is no entry to point at.
        if (p.number > 0) {
            detail.entry = p.number;
        }
        error.details.push_back(std::move(detail));
    }
    return error;
}

std::vector<std::vector<ImportProblem>> file_number_problems(std::span<const ScriptEntry> entries,
                                                             std::size_t count) {
    // The result runs parallel to `entries`: the list at index k belongs to the k-th entry of the
    // file, and an empty list means its number can be used.
    std::vector<std::vector<ImportProblem>> problems(entries.size());
    // The line (or -1 where unknown) of each number's first entry.
    std::vector<std::size_t> first_at(count + 1, 0);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const ScriptEntry& e = entries[k];
        auto add = [&](ImportFault fault, const std::string& what) {
            problems[k].push_back({e.number, fault, what});
        };
        // Has to come before first_at is read, which has slots only for 0 to count.
        if (e.number < 1 || e.number > count) {
            add(ImportFault::UnknownEntry,
                "there is no such entry; the script has " + std::to_string(count));
            continue;
        }
        if (const std::size_t first = first_at[e.number]) {
            add(ImportFault::DuplicateEntry, e.line && first != std::size_t(-1)
                                                 ? "is in the file twice (lines " +
                                                       std::to_string(first) + " and " +
                                                       std::to_string(e.line) + ")"
                                                 : "is in the file more than once");
            continue;
        }
        // An unknown line is 0, which would look like "not seen", so -1 is stored in its place.
        first_at[e.number] = e.line ? e.line : std::size_t(-1);
        for (const auto& fault : e.faults) {
            add(ImportFault::BadText, fault);
        }
    }
    return problems;
}

namespace {

// The 8-bit text of a ROM without a project; a problem when the
// translation holds what such a ROM cannot.
std::optional<std::string> rom_text(const ScriptEntry& e, std::vector<ImportProblem>& problems) {
    std::size_t bad = 0;
    if (auto latin1 = utf8_to_latin1(e.translation, &bad)) {
        return latin1;
    }
    // Names the character at the spot where the conversion stopped, or just "a byte" if none can
    // be read there.
    const auto c = utf8_char_at(e.translation, bad);
    problems.push_back({e.number, ImportFault::BadText,
                        "the translation holds " +
                            (c ? describe_character(c->code_point) : std::string("a byte")) +
                            ", which a ROM without a translation project cannot hold (a "
                            "project's character map can map it)"});
    return std::nullopt;
}

Result<ScriptImport> apply(std::span<const Entry> script, std::span<const ScriptEntry> entries,
                           const ImportOptions& options, std::span<const Entry> loaded) {
    const auto problems = check_import(script, entries, options, loaded);
    // Returning here, before anything is copied, keeps the promise that nothing was changed.
    if (!problems.empty()) {
        return import_refusal_error(problems);
    }
    const std::span<const Entry> base = loaded.size() == script.size() ? loaded : script;
    ScriptImport out;
    out.entries.assign(script.begin(), script.end());
    // Needed only to call rom_text again: check_import has already converted each translation that
    // is taken, so no new problem arises below.
    std::vector<ImportProblem> unused;
    for (const auto& e : entries) {
        // The index is valid even for entries that are not taken, because check_import reports bad
        // numbers before it asks import_takes.
        Entry& entry = out.entries[e.number - 1];
        if (!import_takes(e, options)) {
            if (e.fuzzy && !e.translation.empty()) {
                out.fuzzy_left.push_back(e.number);
            }
            continue;
        }
        // Reached with differing originals only under options.force, since check_import refuses
        // them otherwise.
        if (e.original != latin1_to_utf8(base[e.number - 1].text)) {
            out.forced.push_back(e.number);
        }
        const std::string text = rom_text(e, unused).value_or(entry.text);
        // An entry whose text already matches is not listed as changed, though it may still be
        // listed as forced.
        if (entry.text != text) {
            entry.text = text;
            out.changed.push_back(e.number);
        }
    }
    return out;
}

}  // namespace

// check_import and apply both ask this, so the entries that are checked are the ones that are
// taken. An empty translation is not taken even when fuzzy ones are wanted.
bool import_takes(const ScriptEntry& e, const ImportOptions& options) {
    return !e.translation.empty() && (!e.fuzzy || options.use_fuzzy);
}

std::vector<ImportProblem> check_import(std::span<const Entry> script,
                                        std::span<const ScriptEntry> entries,
                                        const ImportOptions& options,
                                        std::span<const Entry> loaded) {
    const std::span<const Entry> base = loaded.size() == script.size() ? loaded : script;
    std::vector<ImportProblem> problems;
    const auto numbers = file_number_problems(entries, script.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const ScriptEntry& e = entries[k];
        // The number may lie outside the script or repeat an earlier one, so the entry must not
        // reach the lookups below.
        if (!numbers[k].empty()) {
            problems.insert(problems.end(), numbers[k].begin(), numbers[k].end());
            continue;
        }
        if (!import_takes(e, options)) {
            continue;  // nothing of it would be taken
        }
        const Entry& entry = script[e.number - 1];
        const Entry& base_entry = base[e.number - 1];
        const std::string base_text = latin1_to_utf8(base_entry.text);
        // No `continue` here: the translation is still checked, so that one run shows its other
        // problems too.
        if (e.original != base_text && !options.force) {
            problems.push_back({e.number, ImportFault::ChangedOriginal,
                                "the original " + in_quotes(e.original) +
                                    " is no longer the ROM's text " + in_quotes(base_text)});
        }
        if (auto control = control_character(e.translation)) {
            problems.push_back({e.number, ImportFault::BadText, *control});
            continue;
        }
        const auto text = rom_text(e, problems);
        if (!text) {
            continue;
        }
        Entry translated = entry;
        translated.text = *text;
        // What the ROM held or holds may stay, whatever it ends in.
        auto refusal = refuse_typed_entry(translated, entry);
        // The typed text is refused only if it fails against both the current and the loaded
        // entry; the message is the one from the current entry. Otherwise it is encoded as a
        // trial, and just the success of that counts.
        if (refusal && refuse_typed_entry(translated, base_entry)) {
            problems.push_back({e.number, ImportFault::CannotEncode, refusal->message});
        } else if (auto encoded = encode_entry(translated); !encoded) {
            problems.push_back({e.number, ImportFault::CannotEncode, encoded.error().message});
        }
    }
    return problems;
}

Result<ScriptImport> import_script(std::span<const Entry> script,
                                   std::span<const ScriptEntry> entries,
                                   const ImportOptions& options, std::span<const Entry> loaded) {
    return apply(script, entries, options, loaded);
}

Result<ScriptImport> import_script_file(const std::string& path, std::span<const Entry> script,
                                        const ImportOptions& options,
                                        std::span<const Entry> loaded) {
    auto file = read_script(path);
    if (!file) {
        return file.error();
    }
    auto imported = apply(script, file->entries, options, loaded);
    if (!imported) {
        // read_script puts the path on its own errors; those from apply know no file, so it is
        // added here.
        return in_file(imported.error(), path);
    }
    // apply sees only the entries, so the separator is carried over from the file here; it is 0
    // for PO.
    imported->csv_separator = file->csv_separator;
    return imported;
}

}  // namespace mf
