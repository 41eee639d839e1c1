#pragma once

#include <optional>
#include <string_view>

#include "codec/char_map.h"

namespace mf {

// A character map to start a translation into `language` with: the
// letters of the language spelt in the game's characters (German ä as ae,
// ß as ss; French é as e, œ as oe), and for every language the typographic
// quotes, apostrophes, ellipsis, dashes and no-break spaces. The team
// changes it as it draws glyphs into the font.
CharMap starting_char_map(std::string_view language);

// What `character` (one UTF-8 character) could be mapped to in a project of
// `language`: the starting map's choice, or the letter without its accent;
// nothing when there is no likely spelling (a byte with a drawn glyph is
// then the way).
std::optional<CharTarget> suggested_mapping(std::string_view character, std::string_view language);

}  // namespace mf
