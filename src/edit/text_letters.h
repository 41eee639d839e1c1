#pragma once

// Letters of the texts a person edits: UTF-8, with the letters of Latin-1
// (the ones the translations of this game use most) folded as ASCII's are.

#include <cstddef>
#include <string>
#include <string_view>

namespace mf {

// The text with every capital letter of ASCII and Latin-1 made small; the
// same number of bytes, so that positions in it are positions in `text`.
std::string folded_letters(std::string_view text);

// Whether the character ending right before `at` (or beginning at `at`)
// belongs to a word: a letter, a digit, "'" or "_". Letters beyond ASCII
// count as letters, punctuation and blanks beyond it do not.
bool word_character_before(std::string_view text, std::size_t at);
bool word_character_at(std::string_view text, std::size_t at);

}  // namespace mf
