/*
 * Takes the translations and notes of a script file into a copy of a project. import_into_store
 * first has check_store_import go over the whole file and returns its problems as one error; only
 * a file without problems reaches the second pass, which writes. That pass indexes the project by
 * entry number with no check of its own, so it must never run before the first. takes_translation
 * decides in both passes which translations count, so a translation that is written has been
 * checked.
 */
#include "translate/store_import.h"

#include "common/latin1.h"
#include "common/quoted.h"
#include "table/entry_codec.h"
#include "table/typed_entry.h"
#include "translate/working_entry.h"

namespace mf {
namespace {

// The limit is 40 bytes, not characters. The dots go after the closing quote, so they cannot be
// taken for part of the text.
std::string in_quotes(std::string_view utf8) {
    return quoted(utf8.substr(0, 40)) + (utf8.size() > 40 ? "..." : "");
}

std::string_view main_language(std::string_view code) {
    return code.substr(0, code.find_first_of("_@"));
}

// Whether the file's translation of `e` would be taken as its translation.
bool takes_translation(const ScriptEntry& e, const ImportOptions& options) {
    // An empty translation is never taken, so an import cannot clear one the project has. `force`
    // has no say here.
    return !e.translation.empty() && (!e.fuzzy || options.use_fuzzy);
}

// Why `text` cannot be made into game bytes for `entry`; nothing when it can.
std::optional<std::string> cannot_encode(const ProjectEntry& entry, const std::string& text,
                                         const CharMap& map) {
    // The trial runs on a copy that keeps the project entry's portrait and colour, so they are
    // encoded with the new text. The first step to fail gives the reason.
    ProjectEntry candidate = entry;
    candidate.translation = text;
    auto working = working_entry(candidate, map);
    if (!working) {
        return working.error().message;
    }
    if (auto refused = refuse_typed_entry(*working, entry.original)) {
        return refused->message;
    }
    // Encoded only for the verdict; the bytes are dropped.
    if (auto encoded = encode_entry(*working); !encoded) {
        return encoded.error().message;
    }
    return std::nullopt;
}

}  // namespace

bool same_language(std::string_view project, std::string_view file) {
    // A file that names no language is accepted for any project.
    if (file.empty() || file == project) {
        return true;
    }
    // Codes that both name a region had to be equal above, so "pt_BR" and "pt_PT" differ, while
    // "pt" and "pt_BR" both come down to "pt" and agree.
    const bool regions = file.find_first_of("_@") != std::string_view::npos &&
                         project.find_first_of("_@") != std::string_view::npos;
    return !regions && main_language(file) == main_language(project);
}

std::vector<ImportProblem> check_store_import(const Project& project, const ScriptFile& file,
                                              const ImportOptions& options) {
    std::vector<ImportProblem> problems;
    if (!options.force && !same_language(project.language, file.language)) {
        // Number 0 stands for the file as a whole, since entries count from 1.
        problems.push_back({0, ImportFault::OtherLanguage,
                            "the file is a translation into " + mf::quoted(file.language) +
                                ", the project into " + mf::quoted(project.language) +
                                " (--force takes it all the same)"});
    }
    const auto numbers = file_number_problems(file.entries, project.entries.size());
    for (std::size_t k = 0; k < file.entries.size(); ++k) {
        const ScriptEntry& e = file.entries[k];
        // `numbers` runs parallel to the file's entries. An entry with a bad number stops here,
        // because the lookup below needs a number from 1 to the project's entry count.
        if (!numbers[k].empty()) {
            problems.insert(problems.end(), numbers[k].begin(), numbers[k].end());
            continue;
        }
        if (!takes_translation(e, options)) {
            continue;
        }
        const ProjectEntry& entry = project.entries[e.number - 1];
        const std::string original = latin1_to_utf8(entry.original.text);
        // The project holds Latin-1 and the file UTF-8, so the original is converted before the
        // comparison. There is no `continue`: the same entry can also be reported for its text.
        if (e.original != original && !options.force) {
            problems.push_back({e.number, ImportFault::ChangedOriginal,
                                "the original " + in_quotes(e.original) +
                                    " is not the project's original " + in_quotes(original) +
                                    ": the file was made from another ROM"});
        }
        if (auto control = control_character(e.translation)) {
            problems.push_back({e.number, ImportFault::BadText, *control});
            continue;
        }
        if (auto why = cannot_encode(entry, e.translation, project.chars)) {
            problems.push_back({e.number, ImportFault::CannotEncode, *why});
        }
    }
    return problems;
}

Result<StoreImport> import_into_store(const Project& project, const ScriptFile& file,
                                      const ImportOptions& options) {
    if (auto problems = check_store_import(project, file, options); !problems.empty()) {
        return import_refusal_error(problems);
    }
    StoreImport out;
    out.project = project;
    out.csv_separator = file.csv_separator;
    // Only force gets a file of another language this far.
    if (!same_language(project.language, file.language)) {
        out.other_language = file.language;
    }
    for (const ScriptEntry& e : file.entries) {
        ProjectEntry& entry = out.project.entries[e.number - 1];
        // Notes come before the tests on the translation, so an entry with an empty or fuzzy
        // translation still gets its note. An empty note in the file leaves the project's note
        // alone.
        if (file.has_notes && !e.notes.empty() && e.notes != entry.note) {
            entry.note = e.notes;
            out.notes.push_back(e.number);
        }
        if (e.translation.empty()) {
            continue;
        }
        if (!takes_translation(e, options)) {
            // Left for review, and kept: the next export has it again.
            if (e.translation != entry.translation && e.translation != entry.draft) {
                entry.draft = e.translation;
                out.drafts.push_back(e.number);
            }
            continue;
        }
        if (e.original != latin1_to_utf8(entry.original.text)) {
            out.forced.push_back(e.number);
        }
        // Worked out before the entry is overwritten, as it compares with the old translation.
        // Without a status column, an unchanged text keeps its status, so an entry waiting for
        // review goes on waiting; a new text becomes Translated.
        const EntryStatus status =
            e.fuzzy ? EntryStatus::NeedsReview
            : !file.has_status && e.translation == entry.translation && entry.translation
                ? entry.status
                : EntryStatus::Translated;
        if (entry.translation != e.translation) {
            out.changed.push_back(e.number);
        }
        // Lists only a change of status: new text for an entry already translated shows up in
        // `changed` alone.
        if (status != entry.status) {
            (status == EntryStatus::Translated ? out.translated : out.needs_review)
                .push_back(e.number);
        }
        entry.translation = e.translation;
        // The translation just taken replaces any draft left by an earlier import.
        entry.draft.reset();
        entry.status = status;
    }
    return out;
}

}  // namespace mf
