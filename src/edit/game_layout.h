#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/preview.h"

namespace mf {

// One column of the game's text window: a byte the game draws (a glyph,
// two-character glyphs such as ".." and "'s" among them, or any byte
// without a glyph, which the game draws as whatever its font holds there),
// and the part of the markup it was written for.
struct GameCell {
    std::uint8_t byte;
    Range source;
};

// A line of the window, up to a line break; it may be longer than the
// window is wide.
struct GameLine {
    std::vector<GameCell> cells;
    std::size_t columns() const { return cells.size(); }
};

// What the game shows of an entry's text, line by line, counted as the
// game counts it: a glyph is one column however the markup writes it (a
// character, a contraction, an escape), a control code with its argument
// takes none, and a line break starts the next line. Nothing when the text
// cannot be encoded.
struct GameLayout {
    std::vector<GameLine> lines;  // at least one
    // The cells beyond the window: from the 21st column of a line on, and
    // every line from the third on.
    std::vector<Range> overflow() const;
    bool fits() const;
    // The columns beyond the window: those of each line past the 20th, and
    // every column of the lines past the second.
    std::size_t columns_over() const;
};

std::optional<GameLayout> game_layout(std::string_view markup);

// The text the game shows for a byte in the window: its glyph ("a", "..",
// "'s", "2"), or its escape for a byte without a glyph.
std::string_view shown_glyph(std::uint8_t byte);

}  // namespace mf
