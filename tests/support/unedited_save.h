#pragma once

// What an unedited save must write: the same script block and pointer
// table, byte for byte, but for the byte runs that the character table
// spells two ways. Written apart from the loader and the encoder, so that
// it can judge them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rom/loader.h"

namespace mf::test {

using Bytes = std::vector<std::uint8_t>;

// A string (no terminator) as a save writes it back: a run of dots (92 one,
// 94 two) comes back as pairs (94) and a single dot (92) when odd, and an
// apostrophe (90) right before the letter byte of l, m, r, s, t or v comes
// back as the one contraction byte.
Bytes respelled(std::span<const std::uint8_t> string);

// The block and table a load and an unedited save give.
struct SavedScript {
    Bytes block;
    PointerTable pointers{};
};

// The block and table that must come out: the strings up to the 512th
// terminator respelled, the bytes behind them as they were, the pointers of
// the strings rebuilt and the entries behind them as they were.
SavedScript expected_unedited_save(std::span<const std::uint8_t> block,
                                   const PointerTable& pointers);

// Loads `block`, packs its entries unedited and writes them into a copy of
// the block and table as a save does.
SavedScript unedited_save(std::span<const std::uint8_t> block, const PointerTable& pointers);

// The pointer table that matches the strings of `block`; entries behind the
// last string are `fill`.
PointerTable matching_pointers(std::span<const std::uint8_t> block, std::uint8_t fill = 0xA5);

// Empty when the unedited save of `block` is what it must be; else where
// the two first differ.
std::string unedited_save_mismatch(std::span<const std::uint8_t> block,
                                   const PointerTable& pointers);

}  // namespace mf::test
