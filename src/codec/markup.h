#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mf {

// Code markers of the marked text: "@" pause, "#" text speed, "$" animation,
// "%" portrait, "^" colour. No token of the character table contains them.
char code_marker(int code);

// Length of a code argument at `pos`: 1 for a bare digit, 3 for one of the
// escapes {A}..{F}, 0 when no argument stands there.
std::size_t code_argument_length(std::string_view text, std::size_t pos);

// End of the escape that opens at `open` (the index of its "}"), or npos when
// no "}" closes it before the next "{".
std::size_t escape_end(std::string_view text, std::size_t open);

// Decoded text to marked text. A code is a code byte 1..5 followed by one
// argument byte; it is recognised when that argument decodes to a bare digit
// or to {A}..{F}, and its digit becomes the code's marker. Every other bare
// digit is a byte that the text cannot spell, and becomes an escape ({7}), so
// that the encoder writes it back as that same byte.
std::string TextSettings(std::string_view stext);

// Marked text to display text: pause, text speed and animation markers with
// their arguments become tags, and the real-digit marks "&" go.
std::string Good(std::string_view text);

}  // namespace mf
