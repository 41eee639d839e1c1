#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mf {

// The game's character table: every byte value has exactly one token.
std::string_view toascii(std::uint8_t byte);

// Appends the tokens of `bytes` to `out`. No token is longer than 8
// characters, so each is copied as one 8-byte block.
void append_tokens(std::string& out, const std::uint8_t* bytes, std::size_t count);

// True for the bytes whose token is a glyph of the game's text window
// (letters, text digits, punctuation, contractions, the blank).
bool is_glyph_byte(std::uint8_t byte);

inline constexpr std::uint8_t kTerminator = 0xFF;
inline constexpr std::uint8_t kLineBreak = 0x0D;

}  // namespace mf
