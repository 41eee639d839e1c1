#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mf {

// True when `needle` occurs in the preview text of `text`, letters compared
// without regard to case.
bool preview_contains(std::string_view text, std::string_view needle);

// Find Next: the index of the first row after `selected` whose preview text
// holds `needle`; with no row selected the search starts at the first row.
// Nothing is found for an empty needle.
std::optional<std::size_t> find_next(const std::vector<std::string_view>& texts,
                                     std::optional<std::size_t> selected, std::string_view needle);

}  // namespace mf
