#pragma once

#include <cstdint>
#include <vector>

namespace mf::bench {

// The demo ROM before and after a translation of 14 entries spread over
// the script, some texts longer and some shorter: every string behind the
// first one moves by a few bytes and the pointer table changes throughout.
struct Translation {
    std::vector<std::uint8_t> original;
    std::vector<std::uint8_t> translated;
};

// Made afresh on each call; throws std::logic_error if saving fails.
Translation translated_demo_rom();

}  // namespace mf::bench
