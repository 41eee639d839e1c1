#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "translate/project.h"
#include "translate/script_entries.h"
#include "translate/script_import.h"

namespace mf {

// What an import brought into a project's store.
struct StoreImport {
    Project project;                        // the project with the file's work in
    std::vector<std::size_t> changed;       // entries whose translation the file changed
    std::vector<std::size_t> translated;    // entries now translated that were not
    std::vector<std::size_t> needs_review;  // entries now waiting for review that were not
    std::vector<std::size_t> drafts;        // fuzzy translations kept as drafts, not taken
    std::vector<std::size_t> notes;         // entries whose note the file changed
    std::vector<std::size_t> forced;        // originals not the project's, taken with force
    // The file's language, where it is not the project's and was taken with
    // force; empty otherwise.
    std::string other_language;
    char csv_separator = 0;
};

// Whether a file of language `file` may go into a project of `project`:
// the same code, or the same language where one of the two names no region.
bool same_language(std::string_view project, std::string_view file);

// Everything that stops the file from going into the project's store, all
// at once: numbers outside the script or twice, what reading found wrong,
// a file of another language, originals that are not the project's (unless
// forced), control characters, and translations the project cannot make
// game bytes of (a character with no glyph and no mapping, a code without
// its argument at the end). Only what would be taken is checked beyond its
// number.
std::vector<ImportProblem> check_store_import(const Project& project, const ScriptFile& file,
                                              const ImportOptions& options);

// The file's work in the project's store, exactly as the file writes it:
// a translation the file holds becomes the entry's translation (translated,
// or waiting for review when fuzzy and `use_fuzzy`); a fuzzy one that is
// not taken is kept as the entry's draft; a note the file holds becomes
// the entry's note. A text the file leaves as the project has it changes
// nothing, and a file without a status column leaves statuses as they are.
// Refuses as check_store_import finds (import_refusal_error), changing
// nothing.
Result<StoreImport> import_into_store(const Project& project, const ScriptFile& file,
                                      const ImportOptions& options);

}  // namespace mf
