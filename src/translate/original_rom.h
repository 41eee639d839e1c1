#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/result.h"
#include "rom/loader.h"
#include "translate/project.h"

namespace mf {

// Where the project's record says its original is, from the folder the
// program runs in: the recorded path is relative to the project's folder.
std::string recorded_original_path(const Project& project, const std::string& project_path);

// Refuses bytes that are not the project's original (WrongSource): the
// error names the size and CRC32 expected and those of the file at `path`.
Status verify_original(const Project& project, std::span<const std::uint8_t> bytes,
                       const std::string& path);

// The project's original ROM, loaded from `path` (the recorded one when
// empty) and verified by size and CRC32. A window asks for the file where
// the recorded one is missing or another, and calls this again.
Result<LoadedRom> load_original_rom(const Project& project, const std::string& project_path,
                                    const std::string& path = {});

}  // namespace mf
