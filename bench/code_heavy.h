#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mf::bench {

// A string of `length` bytes (no terminator) that is mostly codes: a head
// (colour, portrait), then pauses, text speeds and animations with digit and
// escape arguments, line breaks, stray control bytes, real digits before
// codes, contractions and letters, repeated.
std::vector<std::uint8_t> code_heavy_bytes(std::size_t length);

// The markup of one string, as loading reads it.
std::string markup_text(const std::vector<std::uint8_t>& bytes);

}  // namespace mf::bench
