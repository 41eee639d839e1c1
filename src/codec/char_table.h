#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mf {

inline constexpr std::uint8_t kTerminator = 0xFF;
inline constexpr std::uint8_t kLineBreak = 0x0D;

// The game's character table, made once from its rules (char_table.cpp);
// read it through the functions below.
struct CharTableData {
    std::array<std::array<char, 8>, 256> token{};
    std::array<std::array<char, 8>, 256> markup{};
    std::array<std::uint8_t, 256> token_size{};
    std::array<std::uint8_t, 256> markup_size{};
    std::array<bool, 256> glyph{};
    // Character to glyph byte for one-character glyphs, 0 for none.
    std::array<std::uint8_t, 256> single{};
    // Second character to glyph byte after "'" and after ".", 0 for none.
    std::array<std::uint8_t, 256> after_apostrophe{};
    std::array<std::uint8_t, 256> after_stop{};
};
extern const CharTableData kCharTable;

// Every byte value has exactly one token. Letters and punctuation are their
// glyphs, a text digit is "&" and the digit, bytes 0 to 9 are bare digits,
// 13 is "(return)", and every other byte is its escape, "{" and its value
// in hexadecimal, "}".
inline std::string_view byte_token(std::uint8_t byte) {
    return {kCharTable.token[byte].data(), kCharTable.token_size[byte]};
}

// How the byte reads in an entry's text: its glyph (a text digit as the
// plain digit), "(return)", or its escape (a bare byte 0 to 9 too, as {7}).
inline std::string_view markup_token(std::uint8_t byte) {
    return {kCharTable.markup[byte].data(), kCharTable.markup_size[byte]};
}

// True for the bytes that are a glyph of the game's text window (letters,
// text digits, punctuation, contractions, the blank).
inline bool is_glyph_byte(std::uint8_t byte) {
    return kCharTable.glyph[byte];
}

// The glyph byte that `first`, or `first` and `second` together, spell:
// the longer glyph wins (".." before ".", "'s" before "'"). `length` tells
// how many of the two characters it takes; nothing when `first` is no glyph.
struct GlyphMatch {
    std::uint8_t byte;
    std::size_t length;
};
std::optional<GlyphMatch> match_glyph(char first, std::optional<char> second = std::nullopt);
std::optional<GlyphMatch> match_glyph(std::string_view text);

// The escape of `byte`: "{" and its value in hexadecimal, "}" ({7}, {1F}).
std::string escape_of(std::uint8_t byte);

}  // namespace mf
