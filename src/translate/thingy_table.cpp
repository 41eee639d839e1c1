/*
 * Writes a character map as a table of "XX=text" lines and reads such a table into a map. Both
 * directions measure against the game's own glyphs: the writer falls back to them for a byte the
 * map gives no character, and the reader passes over lines that repeat them. Reading works on a
 * copy of the map and judges line by line, so one bad line costs only itself. The whole text is
 * refused only for broken UTF-8 or when no line has the form of a table.
 */
#include "translate/thingy_table.h"

#include <array>

#include "codec/char_table.h"
#include "codec/control_codes.h"
#include "common/latin1.h"
#include "common/number_text.h"
#include "common/quoted.h"
#include "translate/utf8_field.h"

namespace mf {
namespace {

// The high four bits give the first digit and the low four the second: 0x8A gives "8A".
std::string hex2(std::uint8_t b) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[b >> 4], kHex[b & 15]};
}

// The glyph of a byte as a table writes it: a text digit as its digit.
std::string glyph_text(std::uint8_t byte) {
    // Converted because table lines and the map's characters are UTF-8; a glyph beyond ASCII would
    // otherwise never compare equal.
    return latin1_to_utf8(markup_token(byte));
}

// The byte that spells `text` as one glyph of the game; 0 for none (no
// glyph is byte 0).
std::uint8_t game_glyph_of(std::string_view text) {
    // The counter is wider than a byte so that it can reach 256 and end the loop. Where two bytes
    // share a glyph, the lower one is found.
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        if (is_glyph_byte(byte) && glyph_text(byte) == text) {
            return byte;
        }
    }
    return 0;
}

}  // namespace

std::string thingy_table(const CharMap& map) {
    // One slot for each byte, so if two characters map to the same byte the later mapping is
    // written. Mappings to text have no byte and do not appear.
    std::array<std::string, 256> drawn;
    for (const CharMapping& m : map.mappings()) {
        if (m.to.byte) {
            drawn[*m.to.byte] = m.from;
        }
    }
    std::string out =
        "; The game's character table, with the bytes this project's character map gives\n"
        "; the glyphs the team drew. \"/FF\" ends a string, \"*0D\" breaks a line; bytes 01 to 05\n"
        "; are control codes with one argument byte each.\n"
        "/FF\n*0D\n";
    // Stops before FF, which the heading already has as "/FF".
    for (unsigned b = 0; b < 0xFF; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        // The team's character goes before the game's glyph for the same byte.
        if (!drawn[byte].empty()) {
            out += hex2(byte) + "=" + drawn[byte] + "\n";
        } else if (is_glyph_byte(byte)) {
            out += hex2(byte) + "=" + glyph_text(byte) + "\n";
        }
    }
    return out;
}

Result<ThingyImport> read_thingy_table(std::string_view text, const CharMap& map) {
    // A byte order mark left in place would become part of the first line and spoil its
    // hexadecimal number.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    if (!valid_utf8(text)) {
        return make_error(ErrorKind::BadInput,
                          "is not UTF-8; a table is read as UTF-8 \"XX=text\" lines");
    }
    ThingyImport out;
    out.map = map;
    // Counts lines with the form of a table, even those left out later, to tell a table from some
    // other text at the end.
    std::size_t table_lines = 0;
    std::size_t line_number = 0;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(from, end - from);
        // For a last line without a newline this goes one past the size, which ends the loop.
        from = end + 1;
        // Comments and blank lines count too, so the number matches what an editor shows.
        ++line_number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::string where = "line " + std::to_string(line_number) + ": ";
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '/' || line.front() == '*' || line.front() == '$' ||
            line.front() == '@' || line.front() == '!') {
            ++table_lines;  // ends, line breaks, codes and bookmarks: the game's own
            continue;
        }
        // The first "=" divides the line, so "3D==" gives byte 3D the text "=".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            out.ignored.push_back(where + "no \"=\"");
            continue;
        }
        const std::string_view hex = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        // Digits must come in pairs: "80" and "8081" pass, "8" does not.
        const bool hex_digits =
            !hex.empty() && hex.size() % 2 == 0 &&
            hex.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
        if (!hex_digits) {
            out.ignored.push_back(where + quoted(hex) + " is not a byte in hexadecimal");
            continue;
        }
        ++table_lines;
        if (hex.size() > 2) {
            out.ignored.push_back(where + std::string(hex) +
                                  " is a sequence of bytes, which a character "
                                  "map cannot give");
            continue;
        }
        // Exactly two hexadecimal digits are left by now, so stoul cannot throw and the value fits
        // a byte.
        const auto byte = static_cast<std::uint8_t>(std::stoul(std::string(hex), nullptr, 16));
        if (value.empty()) {
            continue;
        }
        // Must come before the search below, which finds the lowest byte of a glyph and would
        // report a higher byte with the same glyph as wrong.
        if (is_glyph_byte(byte) && glyph_text(byte) == value) {
            continue;  // the game's own table
        }
        if (const std::uint8_t glyph = game_glyph_of(value)) {
            out.ignored.push_back(where + quoted(value) + " is the game's byte " + hex2(glyph) +
                                  ", not " + hex2(byte) + "; most likely a table of another game");
            continue;
        }
        CharMapping mapping{std::string(value), {std::string(), byte}};
        // Already mapped to this very byte, so it is not listed as added.
        if (const CharMapping* now = out.map.find(mapping.from); now && now->to == mapping.to) {
            continue;
        }
        // A refusal by the map leaves out this line and the reading goes on.
        if (auto set = out.map.set(mapping); !set) {
            out.ignored.push_back(where + set.error().message);
            continue;
        }
        out.added.push_back(quoted(mapping.from) + " \xE2\x86\x92 " + escape_of(byte));
    }
    if (table_lines == 0) {
        return make_error(ErrorKind::BadInput, "holds no \"XX=text\" line of a table");
    }
    return out;
}

}  // namespace mf
