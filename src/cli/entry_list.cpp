/*
 * Expands words into entry numbers, keeping the first place of each: "5" and "3-7" give 5, 3, 4,
 * 6, 7. One bad word voids the whole list, while no words at all give an empty list.
 */
#include "cli/entry_list.h"

#include <algorithm>

#include "translate/entry_number.h"

namespace mf::cli {

std::optional<std::vector<std::size_t>> entry_list(const std::vector<std::string>& words) {
    std::vector<std::size_t> numbers;
    auto add = [&](std::size_t n) {
        if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) {
            numbers.push_back(n);
        }
    };
    for (const std::string& word : words) {
        const std::size_t dash = word.find('-');
        if (dash == std::string::npos) {
            const auto n = entry_number(word);
            if (!n) {
                return std::nullopt;
            }
            add(*n);
            continue;
        }
        // Only the first dash splits the word. "4-4" is a range of one entry; "7-3" is refused,
        // not turned round.
        const auto from = entry_number(word.substr(0, dash));
        const auto to = entry_number(word.substr(dash + 1));
        if (!from || !to || *from > *to) {
            return std::nullopt;
        }
        for (std::size_t n = *from; n <= *to; ++n) {
            add(n);
        }
    }
    return numbers;
}

}  // namespace mf::cli
