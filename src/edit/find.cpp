/*
 * Searches texts by what they show and not by their markup. Visible text and needle are both
 * folded before they are compared, and a hit can be led back to its place in the markup. The
 * search over rows is separate from the test, which it receives as a function.
 */
#include "edit/find.h"

#include <algorithm>

#include "edit/text_letters.h"

namespace mf {
namespace {

// The offset is found in the folded copy, but find_in_preview uses it on the unfolded text. That
// holds only while folded_letters keeps one byte for each byte.
std::size_t find_folded(std::string_view hay, std::string_view needle) {
    const std::string h = folded_letters(hay);
    const std::string n = folded_letters(needle);
    // The searcher keeps iterators into `n`, so `n` must stay alive and unchanged until the search
    // is done.
    const std::boyer_moore_horspool_searcher searcher(n.begin(), n.end());
    const auto at = std::search(h.begin(), h.end(), searcher);
    return at == h.end() ? std::string::npos : static_cast<std::size_t>(at - h.begin());
}

}  // namespace

bool preview_contains(std::string_view text, std::string_view needle) {
    return find_folded(visible_text(text), needle) != std::string::npos;
}

std::optional<Range> find_in_preview(std::string_view text, std::string_view needle) {
    if (needle.empty()) {
        return std::nullopt;
    }
    const MappedPreview preview = map_visible_text(text);
    const std::size_t at = find_folded(preview.text, needle);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const Range first = preview.source[at];
    // A needle of 3 bytes found at 5 covers entries 5 to 7.
    const Range last = preview.source[at + needle.size() - 1];
    return Range{first.start, last.end() - first.start};
}

std::optional<RowHit> next_row(std::size_t rows, std::optional<std::size_t> selected,
                               const std::function<bool(std::size_t row)>& matches) {
    // With 10 rows and row 4 selected, rows 5 to 9 come first, then 0 to 4 as wrapped hits.
    const std::size_t from = selected ? *selected + 1 : 0;
    for (std::size_t row = from; row < rows; ++row) {
        if (matches(row)) {
            return RowHit{row, false};
        }
    }
    if (!selected) {
        return std::nullopt;
    }
    for (std::size_t row = 0; row <= *selected && row < rows; ++row) {
        if (matches(row)) {
            return RowHit{row, true};
        }
    }
    return std::nullopt;
}

std::optional<RowHit> find_next(const std::vector<std::string_view>& texts,
                                std::optional<std::size_t> selected, std::string_view needle) {
    // An empty needle would match at the start of any text that shows something, so it is turned
    // away first.
    if (needle.empty()) {
        return std::nullopt;
    }
    return next_row(texts.size(), selected,
                    [&](std::size_t row) { return preview_contains(texts[row], needle); });
}

}  // namespace mf
