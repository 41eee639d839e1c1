/*
 * Writes a 16-bit number as hexadecimal digits from its unsigned bit pattern, so -1 gives "FFFF".
 */
#include "table/hex.h"

namespace mf {

std::string GetHex(std::int16_t number) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto v = static_cast<std::uint16_t>(number);
    const unsigned lo = v & 0xFF;
    const unsigned hi = v >> 8;
    return {kHex[lo >> 4], kHex[lo & 15], kHex[hi >> 4], kHex[hi & 15]};
}

}  // namespace mf
