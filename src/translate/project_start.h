#pragma once

#include <string>

#include "common/atomic_file.h"
#include "common/result.h"
#include "rom/loader.h"
#include "translate/project.h"

namespace mf {

struct ProjectSettings {
    std::string language;  // as valid_language_code takes it
    ProjectTeam team;
    std::string created;  // empty: now
    // Replace a working ROM or a project that is there already.
    bool replace = false;
    // Begin with the language's starting character map (else with none).
    bool starting_char_map = true;
};

struct StartedProject {
    std::string path;  // of the project file
    Project project;
    WriteReport working;  // how the working ROM was written
};

// Starts a translation: the working ROM becomes a copy of `original` (the
// untouched ROM, loaded from `original_path`, which is never written) and
// the project beside it records the original's script, size and CRC32.
// Refuses a language that is no language code, a working ROM that is the
// original itself or (unless `replace`) that exists already (FileExists),
// and likewise a project file that exists or is the original. The working
// ROM is written first and the project after it; when the project cannot
// be written, a working ROM that did not exist before is removed again.
Result<StartedProject> start_project(const LoadedRom& original, const std::string& original_path,
                                     const std::string& working_path,
                                     const ProjectSettings& settings);

// Where `target` is seen from the folder of `from_file`: relative where
// it can be, else absolute.
std::string path_from(const std::string& from_file, const std::string& target);

}  // namespace mf
