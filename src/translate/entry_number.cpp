/*
 * Reads a decimal entry number digit by digit; leading zeros are allowed, so " 007 " gives 7.
 */
#include "translate/entry_number.h"

namespace mf {

std::optional<std::size_t> entry_number(std::string_view text) {
    const std::size_t from = text.find_first_not_of(' ');
    if (from == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t to = text.find_last_not_of(' ') + 1;
    std::size_t value = 0;
    for (std::size_t i = from; i < to; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::size_t>(c - '0');
        // Checked after each digit, so the value stays below ten million and cannot overflow
        // however long the text is.
        if (value > 999999) {
            return std::nullopt;
        }
    }
    return value == 0 ? std::nullopt : std::optional<std::size_t>(value);
}

}  // namespace mf
