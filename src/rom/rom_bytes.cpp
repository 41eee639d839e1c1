/*
 * Reads and writes little-endian words and blocks at checked offsets; a refused write changes
 * nothing.
 */
#include "rom/rom_bytes.h"

#include <algorithm>

namespace mf {

std::optional<std::uint16_t> read_le16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // The offset is compared first so that the subtraction cannot wrap. In 10 bytes, offset 8 is
    // the last that holds a word; 9 leaves one byte and is refused.
    if (offset > bytes.size() || bytes.size() - offset < 2) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

bool write_le16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
    if (offset > bytes.size() || bytes.size() - offset < 2) {
        return false;
    }
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    return true;
}

bool write_block(std::span<std::uint8_t> bytes, std::size_t offset,
                 std::span<const std::uint8_t> block) {
    if (offset > bytes.size() || bytes.size() - offset < block.size()) {
        return false;
    }
    std::copy(block.begin(), block.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

}  // namespace mf
