#pragma once

#include <span>

#include "edit/lint.h"
#include "table/entry.h"
#include "translate/project.h"

namespace mf {

// The quality checks of a project's script (what `mftext check` prints and
// Find Next Problem goes to in a project): lint of every entry and, for
// every entry the project has as translated or waiting for review, the
// checks against its original (check_translations) with the project's
// glossary and "checked" marks. `entries` are the working script's.
ScriptLint check_project(const Project& project, std::span<const Entry> entries);

}  // namespace mf
