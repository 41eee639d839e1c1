#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace mf {

// The one place that reads and writes ROM bytes by offset: every access is
// checked against the buffer, and a miss is a value, never a stray access.
std::optional<std::uint16_t> read_le16(std::span<const std::uint8_t> bytes, std::size_t offset);
bool write_le16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value);
bool write_block(std::span<std::uint8_t> bytes, std::size_t offset,
                 std::span<const std::uint8_t> block);

}  // namespace mf
