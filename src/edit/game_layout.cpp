/*
 * Works out which glyph bytes fall on which line and column. The markup is encoded with a note of
 * where each byte came from; a line break opens a new line, and a control code and its argument
 * take no column. The overflow methods then only read the finished lines.
 */
#include "edit/game_layout.h"

#include "codec/char_table.h"
#include "codec/control_codes.h"
#include "codec/encoder.h"

namespace mf {

std::optional<GameLayout> game_layout(std::string_view markup) {
    auto body = encode_placed_body(markup);
    if (!body) {
        return std::nullopt;
    }
    const std::string& bytes = body->bytes;
    const std::vector<std::uint32_t>& from = body->from;
    // Where the markup of byte k ends: where that of the next byte that
    // was written for something else begins.
    std::vector<std::size_t> end(bytes.size(), markup.size());
    // Runs backwards, so that bytes written for the same markup share one end. With `from` 0, 0, 2
    // and a markup of 3 bytes, the ends are 2, 2, 3. An empty body skips the loop.
    for (std::size_t k = bytes.size(); k-- > 1;) {
        end[k - 1] = from[k] != from[k - 1] ? from[k] : end[k];
    }
    GameLayout layout;
    layout.lines.emplace_back();
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const auto byte = static_cast<std::uint8_t>(bytes[k]);
        if (byte == kLineBreak) {
            layout.lines.emplace_back();
            continue;
        }
        if (control_tag(byte)) {
            // Without this skip, an argument equal to kLineBreak would open a line and any other
            // could count as a glyph.
            ++k;  // its argument, whatever it is
            continue;
        }
        layout.lines.back().cells.push_back({byte, {from[k], end[k] - from[k]}});
    }
    return layout;
}

std::vector<Range> GameLayout::overflow() const {
    std::vector<Range> out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto& cells = lines[l].cells;
        // Lines inside the window overflow from column kPreviewColumns on, lines below it from
        // their first cell.
        for (std::size_t c = l < kPreviewLines ? kPreviewColumns : 0; c < cells.size(); ++c) {
            out.push_back(cells[c].source);
        }
    }
    return out;
}

bool GameLayout::fits() const {
    return columns_over() == 0;
}

std::size_t GameLayout::columns_over() const {
    std::size_t over = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::size_t columns = lines[l].columns();
        // With 20 columns, a visible line of 23 adds 3, while a line of 5 below the window adds
        // all 5.
        over += l >= kPreviewLines          ? columns
                : columns > kPreviewColumns ? columns - kPreviewColumns
                                            : 0;
    }
    return over;
}

std::string_view shown_glyph(std::uint8_t byte) {
    return markup_token(byte);
}

}  // namespace mf
