/*
 * Builds what the editor shows for a text as typed. The text goes through map_translation, then
 * encode_body and game_layout, and positions in the mapped text are led back to typed bytes
 * through mapped.source. Mapped, unstorable and glyphless characters each add marks, which are
 * sorted before the cells are built. A text without a layout falls back to its visible characters.
 * Last, each cell is checked against the window's size and the marks.
 */
#include "edit/editor_preview.h"

#include <algorithm>

#include "codec/char_table.h"
#include "codec/encoder.h"
#include "common/latin1.h"
#include "common/quoted.h"
#include "edit/game_layout.h"
#include "edit/glyph_marks.h"

namespace mf {
namespace {

// Stands in for a character that cannot be written at all, so that the
// preview has a column for it; a glyph, so the encoder takes it as one.
constexpr char kStandIn = '?';

// Turns positions `from` up to `to` of the mapped text into a range of the typed text, from the
// start of the first source to the end of the last. `to` is clamped to the text and must not be 0,
// since the entry before it is read. A `from` past the end gives an empty range behind the last
// source.
Range text_range(const MappedText& mapped, std::size_t from, std::size_t to) {
    if (from >= mapped.source.size()) {
        return {mapped.source.empty() ? 0 : mapped.source.back().second, 0};
    }
    const std::size_t start = mapped.source[from].first;
    const std::size_t end = mapped.source[std::min(to, mapped.source.size()) - 1].second;
    // The max keeps the unsigned subtraction from wrapping when the end lies before the start.
    return {start, std::max(end, start) - start};
}

// A target is either a single byte or a text; an empty text means that the character is dropped.
std::string target_text(const CharTarget& to) {
    if (to.byte) {
        return "byte " + escape_of(*to.byte) + ", which the team drew a glyph for";
    }
    return to.text.empty() ? std::string("nothing") : quoted_text(to.text);
}

// The visible text of a text that cannot be encoded, one cell a character.
void visible_cells(std::string_view text, EditorPreview& out) {
    const MappedPreview shown = map_edit_preview(text);
    // Starts with one empty line, so that an empty text still yields the one line EditorPreview
    // promises.
    out.lines.assign(1, {});
    for (std::size_t i = 0; i < shown.text.size(); ++i) {
        if (shown.text[i] == '\r') {
            continue;
        }
        if (shown.text[i] == '\n') {
            out.lines.emplace_back();
            continue;
        }
        const Range source = shown.source[i];
        // A character of several bytes is one cell; its later bytes go with it.
        if ((static_cast<unsigned char>(shown.text[i]) & 0xC0) == 0x80) {
            continue;
        }
        // Counts the continuation bytes that belong to this lead byte: C3 A9 makes one cell of
        // length 2, and the next turn of the loop skips A9.
        std::size_t length = 1;
        while (i + length < shown.text.size() &&
               (static_cast<unsigned char>(shown.text[i + length]) & 0xC0) == 0x80) {
            ++length;
        }
        out.lines.back().push_back(
            {std::string(shown.text.substr(i, length)), {source.start, length}, false, false});
    }
}

}  // namespace

EditorPreview editor_preview(std::string_view text, const CharMap* map) {
    EditorPreview out;
    static const CharMap kNone;
    // No map works like an empty one here; `map` itself still decides the wording of the marks
    // below.
    const MappedText mapped = map_translation(text, map ? *map : kNone, kStandIn);
    for (const auto& [from, to] : mapped.mapped) {
        const std::string character(text.substr(from, to - from));
        const CharMapping* m = map ? map->find(character) : nullptr;
        out.marks.push_back({{from, to - from},
                             MarkKind::Mapped,
                             quoted(character) + " is mapped: the game gets " +
                                 (m ? target_text(m->to) : std::string("its mapping"))});
    }
    for (const UnmappedCharacter& u : mapped.unmapped) {
        out.marks.push_back(
            {{u.position, u.length},
             MarkKind::Unstorable,
             (u.code_point < 0 ? std::string("a byte that is not UTF-8")
                               : describe_character(u.code_point)) +
                 " has no glyph in the game" + (map ? " and no mapping" : "") +
                 ", and the ROM cannot store it: Apply refuses it" +
                 (map ? "; the character map can give it a spelling or a byte" : "")});
    }
    std::vector<StrayCharacter> strays;
    auto encoded = encode_body(mapped.text, &strays);
    if (encoded) {
        for (const StrayCharacter& s : strays) {
            const Range range = text_range(mapped, s.position, s.position + 1);
            const bool stood_in =
                std::any_of(mapped.unmapped.begin(), mapped.unmapped.end(),
                            [&](const UnmappedCharacter& u) { return u.position == range.start; });
            // This place already has its Unstorable mark from the loop above, so it gets no second
            // one.
            if (stood_in) {
                continue;
            }
            GlyphMark mark{s.position, s.character, s.byte,
                           is_glyph_byte(s.byte) ? std::string(markup_token(s.byte)) : ""};
            std::string reason = glyph_mark_reason(mark);
            // Said of the character as typed, which may be UTF-8.
            const std::string typed(text.substr(range.start, range.length));
            // Depends on the wording of glyph_mark_reason: all before " has no glyph" gives way to
            // the typed character. Were that phrase missing, find would return npos and the whole
            // sentence would be replaced.
            reason.replace(0, reason.find(" has no glyph"), quoted(typed));
            out.marks.push_back({range, MarkKind::NoGlyph, std::move(reason)});
        }
    }
    // The marks were added kind by kind; this puts them in the order of the text, as EditorPreview
    // promises.
    std::sort(out.marks.begin(), out.marks.end(), [](const TextMarkInfo& a, const TextMarkInfo& b) {
        return a.range.start < b.range.start;
    });
    const auto layout = encoded ? game_layout(mapped.text) : std::nullopt;
    if (!layout) {
        out.encodable = false;
        // error() may be read only when encoding failed. When just the layout is missing, the
        // refusal stays empty.
        out.refusal = encoded ? std::string() : encoded.error().message;
        visible_cells(text, out);
    } else {
        out.lines.reserve(layout->lines.size());
        for (const GameLine& line : layout->lines) {
            auto& cells = out.lines.emplace_back();
            cells.reserve(line.cells.size());
            for (const GameCell& cell : line.cells) {
                // The cell's source counts in mapped.text, while marks and callers count in the
                // typed text, so it is translated first.
                const Range source =
                    text_range(mapped, cell.source.start, cell.source.start + cell.source.length);
                // What the ROM cannot store shows as itself, marked; never as
                // the glyph standing in for it.
                const bool stood_in = std::any_of(
                    mapped.unmapped.begin(), mapped.unmapped.end(),
                    [&](const UnmappedCharacter& u) { return u.position == source.start; });
                cells.push_back({stood_in ? std::string(text.substr(source.start, source.length))
                                          : latin1_to_utf8(shown_glyph(cell.byte)),
                                 source, false, false});
            }
        }
    }
    for (std::size_t l = 0; l < out.lines.size(); ++l) {
        for (std::size_t c = 0; c < out.lines[l].size(); ++c) {
            PreviewCell& cell = out.lines[l][c];
            // Lines and columns count from 0, so with 20 columns the cell at c = 20 is the first
            // one outside.
            cell.overflow = l >= kPreviewLines || c >= kPreviewColumns;
            // Both ranges exclude their end: a mark over bytes 6 to 7 does not touch a cell that
            // ends at 6.
            cell.marked = std::any_of(out.marks.begin(), out.marks.end(), [&](const auto& m) {
                return m.range.start < cell.source.end() && cell.source.start < m.range.end();
            });
        }
    }
    return out;
}

}  // namespace mf
