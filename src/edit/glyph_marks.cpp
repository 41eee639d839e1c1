/*
 * Finds the characters of a text that the encoder replaces with another byte, and words the reason
 * for each. glyph_marks() encodes the text only for the list of strays, and glyph_mark_reason()
 * makes a sentence of one mark.
 */
#include "edit/glyph_marks.h"

#include "codec/char_table.h"
#include "codec/encoder.h"
#include "common/quoted.h"

namespace mf {
namespace {

std::string hex2(unsigned v) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[(v >> 4) & 15], kHex[v & 15]};
}

}  // namespace

std::vector<GlyphMark> glyph_marks(std::string_view text) {
    std::vector<StrayCharacter> strays;
    if (!encode_body(text, &strays)) {
        return {};
    }
    std::vector<GlyphMark> marks;
    marks.reserve(strays.size());
    for (const StrayCharacter& stray : strays) {
        // An empty last field means that the byte has no glyph; glyph_mark_reason() picks its
        // wording by that.
        marks.push_back(
            {stray.position, stray.character, stray.byte,
             is_glyph_byte(stray.byte) ? std::string(markup_token(stray.byte)) : std::string()});
    }
    return marks;
}

std::string glyph_mark_reason(const GlyphMark& mark) {
    const char c = static_cast<char>(mark.character);
    // Control characters and 127 are named by number, so a tab becomes "character 9".
    const std::string name = mark.character >= 32 && mark.character != 127
                                 ? quoted_text(std::string_view(&c, 1))
                                 : "character " + std::to_string(mark.character);
    return name + " has no glyph in the game; it is written as byte " + hex2(mark.byte) +
           (mark.shown.empty() ? ", which is no glyph either"
                               : ", which the game shows as " + quoted_text(mark.shown));
}

}  // namespace mf
