#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mf {

// Texts in the core hold one 8-bit character per element. Outside (JSON,
// terminal, messages) they travel as UTF-8, where U+0080..U+00FF stand for
// the codes 128..255.
std::string latin1_to_utf8(std::string_view text);
void append_latin1_as_utf8(std::string& out, std::string_view text);

// Empty when the text is not valid UTF-8 or holds a character above U+00FF;
// bad_offset then tells the byte offset of the first such character.
std::optional<std::string> utf8_to_latin1(std::string_view text, size_t* bad_offset = nullptr);

// The well-formed UTF-8 sequence of more than one byte at `at`: its code
// point and length; nothing for a lone ASCII byte or a broken sequence.
struct Utf8Char {
    long code_point;
    std::size_t length;
};
std::optional<Utf8Char> utf8_char_at(std::string_view text, std::size_t at);

}  // namespace mf
