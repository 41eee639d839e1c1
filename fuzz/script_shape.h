#pragma once

// Maps fuzz bytes onto scripts whose strings must survive a load and an
// unedited save, and says which bytes such a save writes back.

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
    // As clean, plus every other byte the decoder cannot pair with an
    // argument: escapes, stray code bytes, codes with arguments no tag holds.
    Broad,
};

// Strings without their terminators, as many as fit one script block.
// Every input gives a valid script; the bytes steer what goes in.
std::vector<Bytes> shape_strings(std::span<const std::uint8_t> input, Shape shape);

// What a save writes back for `string` (no terminator): the byte runs that
// the character table spells in two ways come back in the encoder's way.
Bytes expected_after_save(const Bytes& string);

}  // namespace mf::fuzz
