/*
 * Inserts commas from the right, so positions further left stay valid: 28095 becomes 28,095.
 */
#include "common/number_text.h"

namespace mf {

std::string with_thousands(std::size_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<std::size_t>(i), ",");
    }
    return digits;
}

}  // namespace mf
