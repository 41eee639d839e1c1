#pragma once

// What the BPS writer and reader share: the magic, the actions and the
// variable-length numbers.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mf::bps {

inline constexpr std::string_view kMagic = "BPS1";
inline constexpr std::size_t kFooter = 12;  // three CRC32s

enum Action : std::uint64_t { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

// Seven bits a byte, the last byte marked by its top bit, each continuation
// adding one so that every number has one encoding.
inline void put_number(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (true) {
        const auto low = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
        if (value == 0) {
            out.push_back(static_cast<std::uint8_t>(0x80 | low));
            return;
        }
        out.push_back(low);
        --value;
    }
}

// Bytes that put_number writes for `value`.
inline std::size_t number_size(std::uint64_t value) {
    std::size_t size = 1;
    while ((value >>= 7) != 0) {
        --value;
        ++size;
    }
    return size;
}

// An action and its length (at least 1) as one number.
inline std::uint64_t action_code(Action action, std::size_t length) {
    return ((std::uint64_t{length} - 1) << 2) | action;
}

// A relative copy offset: its magnitude, then the sign in the lowest bit.
inline std::uint64_t offset_code(std::int64_t relative) {
    const std::uint64_t magnitude =
        relative < 0 ? static_cast<std::uint64_t>(-relative) : static_cast<std::uint64_t>(relative);
    return (magnitude << 1) | (relative < 0 ? 1 : 0);
}

}  // namespace mf::bps
