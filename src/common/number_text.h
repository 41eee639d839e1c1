#pragma once

#include <cstddef>
#include <string>

namespace mf {

// "28,095": the grouping every message of the program uses, whatever the
// locale.
std::string with_thousands(std::size_t n);

// The value of a hexadecimal digit, either case; -1 for any other character.
constexpr int hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace mf
