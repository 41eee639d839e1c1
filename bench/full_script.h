#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "table/row.h"

namespace mf::bench {

// 512 rows of dialogue (text, tags, escapes, portraits, colour flags) whose
// encoded strings take about `fill` of the script block.
std::vector<Row> full_script_rows(double fill = 0.98);

// Bytes of the block that the encoded rows take.
std::size_t encoded_size(std::span<const Row> rows);

// A 4 MiB ROM image holding `rows` and a pointer table that agrees.
std::vector<std::uint8_t> rom_image(std::span<const Row> rows);

// The full script, made once and shared by the benchmarks.
struct FullRom {
    std::vector<Row> rows;
    std::vector<std::uint8_t> image;
    std::size_t used = 0;  // bytes of the block its strings take
};
const FullRom& full_rom();

}  // namespace mf::bench
