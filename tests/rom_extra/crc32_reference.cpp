/*
 * Shifts each byte in low bit first, so 0xEDB88320 is the bit-reversed polynomial; empty input
 * gives 0.
 */
#include "crc32_reference.h"

namespace mf::test {

std::uint32_t reference_crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return ~crc;
}

}  // namespace mf::test
