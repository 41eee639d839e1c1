#pragma once

#include <cstddef>
#include <vector>

#include "edit/lint.h"
#include "translate/project.h"

namespace mf {

struct ProjectCheckOptions {
    // The untranslated entries' own problems too: those of the original
    // game's text, which are not the translators' to fix.
    bool originals = false;
};

// The problems of the characters of a translation (as written) that the
// game has no glyph for and the character map does not map: each character
// once, with what the game shows for it and the mapping that would spell
// it, in a project of `language`.
std::vector<Problem> unmapped_character_problems(const ProjectEntry& entry, const CharMap& map,
                                                 std::string_view language);

// The quality checks of a project's store (what `mftext check` prints and
// Find Next Problem goes to in a project): for every translated entry,
// lint of what the working ROM holds for it, its characters against the
// character map, the checks against its original with the project's
// glossary and "checked" marks, and whether another entry of the same
// original is translated another way; with `originals`, lint of the
// untranslated entries too. `used` counts the working script's bytes.
ScriptLint check_project(const Project& project, const ProjectCheckOptions& options = {});

}  // namespace mf
