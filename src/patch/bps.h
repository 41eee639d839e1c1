#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/result.h"

namespace mf {

// A patched file larger than this is refused rather than allocated: no ROM
// comes near it, and a damaged size must not exhaust memory. Making a patch
// refuses the same files, so that no patch is made that would be refused.
inline constexpr std::size_t kBpsMaxTarget = std::size_t{64} << 20;

inline constexpr bool bps_target_fits(std::uint64_t size) {
    return size <= kBpsMaxTarget;
}

// A BPS patch that turns `source` into `target`: unchanged stretches are read
// from the source, stretches that moved are copied from where they were in
// the source (or from earlier in the target, runs of one value among them),
// and only the rest is stored. No metadata. Linear in the sizes. Refuses a
// target that bps_target_fits() refuses (TooLarge).
Result<std::vector<std::uint8_t>> make_bps(std::span<const std::uint8_t> source,
                                           std::span<const std::uint8_t> target);

// Applies a BPS patch to `source`, checking the patch's own CRC32, that
// `source` is the file the patch was made for (size and CRC32), every action's
// bounds, and the result's CRC32.
Result<std::vector<std::uint8_t>> apply_bps(std::span<const std::uint8_t> patch,
                                            std::span<const std::uint8_t> source);

}  // namespace mf
