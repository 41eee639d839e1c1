#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/result.h"

namespace mf {

// Offsets in an IPS patch have three bytes, so a target must end by 16 MiB.
inline constexpr std::size_t kIpsMaxTarget = 0x1000000;
// A record at this offset would read as the "EOF" mark.
inline constexpr std::size_t kIpsEofOffset = 0x454F46;
inline constexpr std::size_t kIpsMaxRecord = 0xFFFF;

// An IPS patch that turns `source` into `target`: literal records for
// changed bytes, run records for long runs of one value, no record longer
// than 65,535 bytes and none at 0x454F46. A target shorter than the source
// gets the three-byte truncation size behind "EOF". Refuses a target larger
// than 16 MiB.
Result<std::vector<std::uint8_t>> make_ips(std::span<const std::uint8_t> source,
                                           std::span<const std::uint8_t> target);

// Applies an IPS patch to `source`. Records behind the source's end grow the
// result (zeros fill any gap); a truncation size behind "EOF" shortens it.
// The patch is read whole before the result is made, in one buffer of its
// final size.
Result<std::vector<std::uint8_t>> apply_ips(std::span<const std::uint8_t> patch,
                                            std::span<const std::uint8_t> source);

// The same into `image` itself, with no copy of it: the patch is checked
// whole first, so a patch that is refused leaves `image` as it was.
Status apply_ips_in_place(std::span<const std::uint8_t> patch, std::vector<std::uint8_t>& image);

}  // namespace mf
