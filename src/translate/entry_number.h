#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace mf {

// An entry number written in decimal, with blanks around it allowed; nothing
// for 0, a sign, other characters or a number too large for any script.
std::optional<std::size_t> entry_number(std::string_view text);

}  // namespace mf
