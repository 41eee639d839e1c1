#pragma once

#include <cstdint>
#include <span>

namespace mf {

// The CRC-32 that zip files and BPS patches use.
std::uint32_t crc32_of(std::span<const std::uint8_t> bytes);

}  // namespace mf
