#pragma once

#include <cstdint>
#include <string>

namespace mf {

// Four uppercase hexadecimal digits, low byte first: 0x1234 gives "3412".
std::string GetHex(std::int16_t number);

}  // namespace mf
