#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mf {

// A character of an entry's text that the game has no glyph for: the
// encoder writes a byte in its place that the game shows as something else.
struct GlyphMark {
    std::size_t position;  // in the markup
    unsigned char character;
    std::uint8_t byte;  // what the encoder writes
    std::string shown;  // what the game shows for it; empty when no glyph at all
};

// Every such character of `text`, in order; none when the text cannot be
// encoded at all (the encoder's refusal says why).
std::vector<GlyphMark> glyph_marks(std::string_view text);

// Why the character is marked, in UTF-8: ""é" has no glyph in the game; it is
// written as byte 62, which the game shows as "2"".
std::string glyph_mark_reason(const GlyphMark& mark);

}  // namespace mf
