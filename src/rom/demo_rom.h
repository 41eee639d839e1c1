#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/result.h"
#include "table/entry.h"

namespace mf {

inline constexpr std::size_t kDemoRomSize = 4 * 1024 * 1024;

// 512 entries of invented dialogue that use every kind of code: portraits,
// colour, pauses, text speed, animation, line breaks and escapes.
std::vector<Entry> demo_entries();

// A complete 4 MiB ROM image holding the demo script, with an internal
// header of its own so that tools see a plausible image.
std::vector<std::uint8_t> demo_rom_image();

Result<WriteReport> write_demo_rom(const std::string& path);

}  // namespace mf
