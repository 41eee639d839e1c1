#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/preview.h"

namespace mf {

// True when `needle` occurs in the preview text of `text`, letters compared
// without regard to case.
bool preview_contains(std::string_view text, std::string_view needle);

// Where in the markup `text` the first occurrence of `needle` in its
// preview text lies: from the markup of its first character through that
// of its last, tags between them included.
std::optional<Range> find_in_preview(std::string_view text, std::string_view needle);

// A row that a search went to; `wrapped` when it lies at or above the row
// the search started from, so that it went past the last row.
struct RowHit {
    std::size_t row;
    bool wrapped = false;
    bool operator==(const RowHit&) const = default;
};

// The first of `rows` rows after `selected` for which `matches` holds,
// going on from the first row once past the last, as far as `selected`
// itself. With no row selected the search runs from the first row to the
// last.
std::optional<RowHit> next_row(std::size_t rows, std::optional<std::size_t> selected,
                               const std::function<bool(std::size_t row)>& matches);

// Find Next: next_row over the rows whose preview text holds `needle`.
// Nothing is found for an empty needle.
std::optional<RowHit> find_next(const std::vector<std::string_view>& texts,
                                std::optional<std::size_t> selected, std::string_view needle);

}  // namespace mf
