#pragma once

#include <span>
#include <string>
#include <vector>

#include "common/result.h"
#include "table/entry.h"
#include "translate/project.h"
#include "translate/script_entries.h"
#include "translate/script_import.h"
#include "translate/script_po.h"

namespace mf {

// The file entries of a project's script: the original always the
// project's, the translation the working ROM's text wherever the entry is
// not untranslated (empty otherwise), fuzzy for "needs review", the note as
// the notes. `entries` are the working ROM's, by number.
std::vector<ScriptEntry> project_script_entries(const Project& project,
                                                std::span<const Entry> entries);

// The PO header of the project's files, revised at `revised`.
PoHeader project_po_header(const Project& project, const std::string& revised);

// Export in a project: project_script_entries as the file `path` names
// (PO or CSV), replacing it whole or not at all.
Status export_project_script(const std::string& path, const Project& project,
                             std::span<const Entry> entries);

struct ProjectImport {
    ScriptImport script;                    // the working ROM's entries with the translations in
    Project project;                        // the project with the statuses the import sets
    std::vector<std::size_t> translated;    // entries now translated that were not
    std::vector<std::size_t> needs_review;  // entries now waiting for review that were not
};

// Import in a project: the file's msgids are compared with the project's
// originals, so that every version of the file, exported before or after
// any number of saves, imports. An entry the import takes becomes
// translated, or "needs review" when the file marks it fuzzy (taken only
// with use_fuzzy, as without a project). Refuses as import_script does,
// with every problem at once.
Result<ProjectImport> import_into_project(const Project& project, std::span<const Entry> script,
                                          std::span<const ScriptEntry> file, ImportOptions options);

// read_script, then import_into_project; refusals name the file, and the
// result tells a CSV file's separator.
Result<ProjectImport> import_project_file(const std::string& path, const Project& project,
                                          std::span<const Entry> script,
                                          const ImportOptions& options);

}  // namespace mf
