#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/progress.h"
#include "common/result.h"
#include "rom/layout.h"

namespace mf {

using PointerTable = std::array<std::uint8_t, kPointerTableSize>;

struct LoadedRom {
    PointerTable pointer_buffer{};
    std::vector<std::uint8_t> script_block;
    // Index 0 is empty; 1..n hold "offset:decoded text".
    std::vector<std::string> string_records;
};

// Cuts the script block at its 0xFF terminators into at most 512 string
// records, reporting "Isolating ROM Strings: n%" whenever that text changes.
std::vector<std::string> cut_strings(std::span<const std::uint8_t> script_block,
                                     const Progress& progress = {});

// Reads the pointer table and the script block of the ROM at `path` and cuts
// the strings. Refuses a missing path, a folder, an unreadable file and a file
// that ends before the script block does.
Result<LoadedRom> load_rom(const std::string& path, const Progress& progress = {});

}  // namespace mf
