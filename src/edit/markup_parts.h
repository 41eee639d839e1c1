#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "edit/preview.h"

namespace mf {

// The parts of an entry's markup that are edited whole. A group is a "("
// with the first ")" after it and all between, as the preview takes it out:
// every tag ("(Pause:5)", "(return)") is one. An escape is a "{" with the
// "}" that closes it before another "{", as the encoder reads it.
std::vector<Range> group_ranges(std::string_view text);
std::vector<Range> escape_ranges(std::string_view text);

// Groups and the escapes outside them, in order, none overlapping.
std::vector<Range> whole_parts(std::string_view text);

// The tag a caret at `position` stands right behind: a ")" before it and
// the nearest "(" before that with no ")" between. And the one it stands
// in front of: a "(" after it through the first ")" after that.
std::optional<Range> group_ending_at(std::string_view text, std::size_t position);
std::optional<Range> group_starting_at(std::string_view text, std::size_t position);

}  // namespace mf
