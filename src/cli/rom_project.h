#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "common/result.h"
#include "rom/loader.h"
#include "translate/project_file.h"

namespace mf::cli {

// The project a command works in: the file `option` (--project) names,
// else the one beside `rom`; nothing when there is none. `option` may name
// the project file or its working ROM.
Result<std::optional<ProjectFile>> find_project(const std::string& rom, const std::string& option);

// The project a PROJECT argument names: a project file, or a working ROM
// whose project is beside it.
Result<ProjectFile> named_project(const std::string& path);

// The project of the working ROM `loaded` (from `rom`), as find_project
// finds it, refused when it does not belong to the ROM; warns on `err`
// about a ROM of another size and about entries it holds translations of
// that the project did not know of (they are marked translated).
Result<std::optional<ProjectFile>> open_rom_project(const std::string& rom,
                                                    const std::string& option,
                                                    const LoadedRom& loaded, std::ostream& err);

// Writes the project back whole; prints `done` and where on `out` when it
// was written. Returns the exit status.
int save_project(const ProjectFile& file, const std::string& done, std::ostream& out,
                 std::ostream& err);

}  // namespace mf::cli
