#pragma once

// ROM images for the header and patch tests, made in code.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rom_builder.h"

namespace mf::test {

inline constexpr std::size_t kMiB = 1024 * 1024;

// 512 strings of assorted lengths with a pointer table that fits them, at
// the usual offsets of a file of `size` bytes.
Bytes consistent_image(std::size_t size);

// 512 bytes of a copier's own in front of `image`.
Bytes with_copier_header(const Bytes& image);

// `image` without its first 512 bytes.
Bytes stripped(const Bytes& image);

// Overwrites pointer entry k (from 1) of the table at `table_offset`.
void set_entry(Bytes& image, std::size_t table_offset, std::size_t k, std::uint16_t value);

// Bytes that look like nothing in particular, the same on every run.
Bytes noise(std::size_t size, std::uint32_t seed);

}  // namespace mf::test
