#pragma once

#include <string>
#include <vector>

#include "common/result.h"
#include "translate/project.h"
#include "translate/script_entries.h"
#include "translate/script_po.h"

namespace mf {

// The file entries of a project's script, from its store: the original
// always the project's, the translation as the translator wrote it (a
// draft in its place, marked fuzzy, so that work not taken yet comes back
// to the translator), fuzzy for "needs review", the note as the notes.
std::vector<ScriptEntry> project_script_entries(const Project& project);

// The PO header of the project's files, revised at `revised`.
PoHeader project_po_header(const Project& project, const std::string& revised);

// Export in a project: project_script_entries as the file `path` names
// (PO or CSV, or a template for a name ending in .pot, or when
// `template_file`), replacing it whole or not at all.
Status export_project_script(const std::string& path, const Project& project,
                             bool template_file = false);

}  // namespace mf
