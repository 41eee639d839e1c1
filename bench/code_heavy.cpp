#include "code_heavy.h"

#include <array>

#include "rom/loader.h"

namespace mf::bench {
namespace {

constexpr std::array<std::uint8_t, 4> kHead{
    0x05, 0x01,  // coloured "Yes"
    0x04, 0x02,  // portrait 2
};

// None of these runs is one that the character table spells two ways, so
// the string comes back byte for byte.
constexpr std::array<std::uint8_t, 30> kUnit{
    0x01, 0x05,                    // (Pause:5)
    0x27, 0x44, 0x4B, 0x4B, 0x4E,  // Hello
    0x02, 0x03,                    // (TextSpeed:3)
    0x0D,                          // (return)
    0x03, 0x01,                    // (Animation:1)
    0x07,                          // a stray control byte, {7}
    0x01, 0x0A,                    // (Pause:{A})
    0x61, 0x01, 0x02,              // a real 1, then (Pause:2)
    0x75, 0x01, 0x03,              // >, then (Pause:3)
    0xB0,                          // {B0}
    0x5E,                          // ..
    0x3E,                          // 's
    0x5F,                          // blank
    0x02, 0x0F,                    // (TextSpeed:{F})
    0x0E,                          // {E}
    0x03, 0x0C,                    // (Animation:{C})
};

}  // namespace

std::vector<std::uint8_t> code_heavy_bytes(std::size_t length) {
    std::vector<std::uint8_t> bytes(kHead.begin(), kHead.end());
    bytes.reserve(length);
    for (std::size_t i = 0; bytes.size() < length; ++i) {
        bytes.push_back(kUnit[i % kUnit.size()]);
    }
    bytes.resize(length);
    return bytes;
}

std::string markup_text(const std::vector<std::uint8_t>& bytes) {
    auto block = bytes;
    block.push_back(0xFF);
    return decode_script(block).at(0).text;
}

}  // namespace mf::bench
