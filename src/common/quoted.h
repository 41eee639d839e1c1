#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mf {

// `text` (UTF-8, or a file name in the system's encoding) in double quotes,
// for a message: control characters, which would reach a terminal as
// commands, are written as \n, \t or \xHH, and bytes that are not UTF-8 as
// \xHH.
std::string quoted(std::string_view text);

// The same for an 8-bit script text, which is turned into UTF-8 first;
// longer texts are cut after `max` characters and end in "...".
std::string quoted_text(std::string_view latin1, std::size_t max = 60);

// `text` with its control characters written as quoted() writes them, for
// a message that shows a text without quotes.
std::string printable(std::string_view text);

}  // namespace mf
