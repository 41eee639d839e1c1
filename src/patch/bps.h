#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/result.h"

namespace mf {

// A patched file larger than this is refused rather than allocated: no ROM
// comes near it, and a damaged size must not exhaust memory.
inline constexpr std::size_t kBpsMaxTarget = std::size_t{64} << 20;

// A BPS patch that turns `source` into `target`: unchanged stretches are read
// from the source, changed bytes are stored, and runs of one value are
// copied from the target itself. No metadata. Linear in the sizes.
std::vector<std::uint8_t> make_bps(std::span<const std::uint8_t> source,
                                   std::span<const std::uint8_t> target);

// Applies a BPS patch to `source`, checking the patch's own CRC32, that
// `source` is the file the patch was made for (size and CRC32), every action's
// bounds, and the result's CRC32.
Result<std::vector<std::uint8_t>> apply_bps(std::span<const std::uint8_t> patch,
                                            std::span<const std::uint8_t> source);

}  // namespace mf
