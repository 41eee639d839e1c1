#pragma once

#include <cstddef>

#include "table/entry.h"

namespace mf {

// Where the script lives in the ROM image file.
inline constexpr std::size_t kPointerTableOffset = 0x301200;
inline constexpr std::size_t kPointerTableSize = 1024;
inline constexpr std::size_t kScriptBlockOffset = 0x301600;
inline constexpr std::size_t kScriptBlockSize = 28095;
inline constexpr std::size_t kScriptEnd = kScriptBlockOffset + kScriptBlockSize;  // 3,179,455
inline constexpr std::size_t kMaxStrings = 512;

}  // namespace mf
