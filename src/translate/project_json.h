#pragma once

#include <string>
#include <string_view>

#include "common/result.h"
#include "translate/project.h"

namespace mf {

// The version of the project file this program writes and reads. A file
// of a later version is refused (NewerFormat) rather than read in part.
// Version 1 kept the translations in the working ROM only; it is read with
// `translations_in_rom` set, and written as the current version.
inline constexpr int kProjectVersion = 2;

// The project as its file holds it: UTF-8 JSON, two blanks of indent,
// keys always in the same order, the glossary by term and the entries by
// number, each on a group of lines of its own, so that a change of one
// entry is a change of one line in a diff.
std::string project_json(const Project& project);

// Reads what project_json writes. Refuses text that is no JSON (with its
// line and column), a file that is no project, a later version
// (NewerFormat), and every missing field, field of another type and value
// out of range, all at once, each as a detail naming its entry.
Result<Project> parse_project(std::string_view json);

// Eight upper case hexadecimal digits, as patches are published with.
std::string crc32_text(std::uint32_t crc);

}  // namespace mf
