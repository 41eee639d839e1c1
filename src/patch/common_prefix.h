#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace mf {

// How many bytes `a` and `b` have in common from their first: the length of
// the unchanged stretch (or of a match) that starts there. Word by word and
// block by block, not byte by byte: patches compare whole ROM images.
std::size_t common_prefix(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

}  // namespace mf
