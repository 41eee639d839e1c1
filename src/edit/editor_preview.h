#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codec/char_map.h"
#include "edit/preview.h"

namespace mf {

// Why a character of the text being edited is marked.
enum class MarkKind {
    Mapped,      // the character map gives the game something else for it
    NoGlyph,     // the game has no glyph for it: it shows another one, or none
    Unstorable,  // nothing can be written for it at all: Apply refuses it
};

struct TextMarkInfo {
    Range range;  // in the text, in bytes of its UTF-8
    MarkKind kind;
    std::string reason;  // UTF-8, one sentence without its full stop
};

// One column of the game's window as the preview shows it.
struct PreviewCell {
    std::string glyph;      // what the game shows, UTF-8: "a", "..", "'s", or an escape
    Range source;           // the part of the text it was written for, in bytes
    bool overflow = false;  // beyond the 20th column, or on the third line or later
    bool marked = false;    // a mark of `marks` covers it
};

// What the editor shows of a text (UTF-8 script markup as typed) while it
// is edited: the game's window line by line, counted as the game counts
// (game_layout), with the character map's work done (`map`; none without
// a project), and the marks of the characters that the game shows
// otherwise. A text that cannot be encoded (a tag with a wrong argument)
// shows its visible text, with `encodable` false and `refusal` why.
struct EditorPreview {
    std::vector<std::vector<PreviewCell>> lines;  // at least one
    std::vector<TextMarkInfo> marks;              // in order
    bool encodable = true;
    std::string refusal;
};

EditorPreview editor_preview(std::string_view text, const CharMap* map);

}  // namespace mf
