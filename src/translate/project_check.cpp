#include "translate/project_check.h"

#include "edit/translation_check.h"

namespace mf {

ScriptLint check_project(const Project& project, std::span<const Entry> entries) {
    const auto originals = project.originals();
    const auto marks = translation_marks(project);
    return check_translations(originals, entries, marks, project.glossary);
}

}  // namespace mf
