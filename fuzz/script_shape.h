#pragma once

// Maps fuzz bytes onto scripts of the shape the game's own scripts have,
// so that coverage reaches the decoder's structure quickly.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mf::fuzz {

using Bytes = std::vector<std::uint8_t>;

enum class Shape {
    // Glyph bytes, line breaks, codes 1 to 3 with arguments 0 to 15 other
    // than 13, and head codes (colour 0 or 1, portrait from the catalogue).
    Clean,
    // As clean, plus stray bytes and codes 1 to 5 anywhere with any
    // argument: escapes, stray code bytes, codes with arguments no tag holds,
    // portrait and colour codes the cells cannot hold.
    Broad,
};

// Strings without their terminators, as many as fit one script block.
// Every input gives a valid script; the bytes steer what goes in.
std::vector<Bytes> shape_strings(std::span<const std::uint8_t> input, Shape shape);

}  // namespace mf::fuzz
