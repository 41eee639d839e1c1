#include "edit/find.h"

#include <algorithm>
#include <functional>

#include "edit/preview.h"

namespace mf {
namespace {

char fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

std::string folded(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), fold);
    return out;
}

}  // namespace

bool preview_contains(std::string_view text, std::string_view needle) {
    const std::string hay = folded(visible_text(text));
    const std::string pattern = folded(needle);
    const std::boyer_moore_horspool_searcher searcher(pattern.begin(), pattern.end());
    return std::search(hay.begin(), hay.end(), searcher) != hay.end();
}

std::optional<std::size_t> find_next(const std::vector<std::string_view>& texts,
                                     std::optional<std::size_t> selected, std::string_view needle) {
    if (needle.empty()) {
        return std::nullopt;
    }
    for (std::size_t i = selected ? *selected + 1 : 0; i < texts.size(); ++i) {
        if (preview_contains(texts[i], needle)) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace mf
