#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "table/entry.h"

namespace mf::bench {

// 512 entries of dialogue (text, tags, escapes, portraits, colour flags)
// whose encoded strings take about `fill` of the script block.
std::vector<Entry> full_script_rows(double fill = 0.98);

// Bytes of the block that the encoded entries take.
std::size_t encoded_size(std::span<const Entry> rows);

// A 4 MiB ROM image holding `rows` and a pointer table that agrees.
std::vector<std::uint8_t> rom_image(std::span<const Entry> rows);

// The full script, made once and shared by the benchmarks.
struct FullRom {
    std::vector<Entry> rows;
    std::vector<std::uint8_t> image;
    std::size_t used = 0;  // bytes of the block its strings take
};
const FullRom& full_rom();

}  // namespace mf::bench
