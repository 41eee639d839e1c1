#pragma once

#include <cstdint>
#include <span>

namespace mf::test {

// A bit-at-a-time CRC-32, written from the polynomial, to check the one
// that comes from zlib.
std::uint32_t reference_crc32(std::span<const std::uint8_t> bytes);

}  // namespace mf::test
