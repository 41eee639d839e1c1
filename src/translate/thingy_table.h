#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "codec/char_map.h"
#include "common/result.h"

namespace mf {

// The game's character table as a Thingy table (".tbl": "XX=text" lines,
// UTF-8), the form ROM hackers' tools share, with the character map's
// bytes in: a byte the team drew a glyph for is written as the character
// it stands for ("80=ü"), so that a font hack and this table agree. The
// string's end is "/FF", the line break "*0D".
std::string thingy_table(const CharMap& map);

struct ThingyImport {
    CharMap map;                       // the map with the table's characters in
    std::vector<std::string> added;    // the characters now mapped to a byte, as "ü → {80}"
    std::vector<std::string> ignored;  // lines left out, each with its line and why
};

// The bytes of a Thingy table as mappings of `map`: every "XX=text" whose
// text the game has no glyph for becomes `text` → byte XX. A line that
// only repeats the game's own table changes nothing; one that gives a
// glyph of the game another byte (a table of another game, most likely),
// a sequence of several bytes, and any line that is no table line are
// left out and said. Refuses a file that is not UTF-8 or holds no line of
// a table at all.
Result<ThingyImport> read_thingy_table(std::string_view text, const CharMap& map);

}  // namespace mf
