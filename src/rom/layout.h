#pragma once

#include <cstddef>

namespace mf {

// Where the script lives in the ROM image file.
inline constexpr std::size_t kPointerTableOffset = 0x301200;
inline constexpr std::size_t kPointerTableSize = 1024;
inline constexpr std::size_t kScriptBlockOffset = 0x301600;
inline constexpr std::size_t kScriptBlockSize = 28095;
inline constexpr std::size_t kScriptEnd = kScriptBlockOffset + kScriptBlockSize;  // 3,179,455
inline constexpr std::size_t kMaxStrings = 512;
// Pointers count from the table's first byte, so string 1 is at 1024.
inline constexpr unsigned kPointerBase = 1024;

}  // namespace mf
