#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/progress.h"
#include "common/result.h"
#include "rom/layout.h"
#include "rom/rom_identity.h"
#include "rom/snes_header.h"

namespace mf {

using PointerTable = std::array<std::uint8_t, kPointerTableSize>;

struct LoadedRom {
    PointerTable pointer_buffer{};
    std::vector<std::uint8_t> script_block;
    // Index 0 is empty; 1..n hold "offset:decoded text".
    std::vector<std::string> string_records;
    // Where the script was found (pass `identity.shift` on to saving) and
    // whether its pointer table fits the strings.
    RomIdentity identity;
    // The game's internal header, when the file has one.
    std::optional<SnesHeader> snes_header;
    // The whole file as it was read, the source of a patch.
    std::vector<std::uint8_t> original;
};

// Cuts the script block at its 0xFF terminators into at most 512 string
// records, reporting "Isolating ROM Strings: n%" whenever that text changes.
std::vector<std::string> cut_strings(std::span<const std::uint8_t> script_block,
                                     const Progress& progress = {});

// Reads the ROM at `path`, finds its script (at the usual offsets or 512 bytes
// off, see identify_rom), takes the pointer table and the script block from
// there and cuts the strings. Refuses a missing path, a folder, an unreadable
// file and a file that ends before the script block does. A table that does
// not fit the strings is no failure: `identity` tells, pointer_warning()
// words it.
Result<LoadedRom> load_rom(const std::string& path, const Progress& progress = {});

}  // namespace mf
