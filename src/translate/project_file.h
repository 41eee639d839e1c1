#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/atomic_file.h"
#include "common/result.h"
#include "rom/loader.h"
#include "translate/project.h"

namespace mf {

// A project lives beside its working ROM: "demo DE.smc" has
// "demo DE.mftproj.json".
inline constexpr std::string_view kProjectSuffix = ".mftproj.json";

// The project path of a working ROM: its name up to the last "." (the
// whole name when it has none) followed by kProjectSuffix.
std::string project_path_for(const std::string& rom_path);

// Whether `path` names a project file rather than a ROM.
bool is_project_path(std::string_view path);

// Reads and checks the project at `path`; every refusal names it.
Result<Project> read_project(const std::string& path);

// Replaces the project at `path` whole, or leaves it as it was.
Result<WriteReport> write_project(const std::string& path, const Project& project);

// A project with the path it was read from.
struct ProjectFile {
    std::string path;
    Project project;
};

// The project beside the working ROM at `rom_path`: nothing when there is
// no such file (the ROM is opened as any ROM), a refusal when there is one
// that cannot be read.
Result<std::optional<ProjectFile>> project_for_rom(const std::string& rom_path);

// The project file a ROM works in: the one `option` names (a project file,
// or a working ROM whose project is beside it), else the one beside
// `rom_path`; nothing when there is none. A link that leads nowhere is
// refused, naming it: a project is there or not.
Result<std::optional<std::string>> find_project_file(const std::string& rom_path,
                                                     const std::string& option = {});

// The working ROM of the project at `project_path`: the one file beside it
// whose project it is (NAME.smc, NAME.sfc, ... for NAME.mftproj.json).
// Refuses when there is none, or more than one.
Result<std::string> working_rom_for(const std::string& project_path);

// Refuses a working ROM whose script has another number of entries than
// the project's original (WrongSource), naming both files.
Status project_fits_rom(const Project& project, const std::string& project_path,
                        const LoadedRom& working, const std::string& rom_path);

// A warning when the working ROM has another size than the project's
// original (an expanded ROM, or the project of another one); empty when
// the sizes agree.
std::string project_size_warning(const Project& project, const LoadedRom& working);

}  // namespace mf
