#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mf {

inline constexpr std::int16_t kPortraitNone = -1;
inline constexpr std::int16_t kPortraitUnknown = 6;
inline constexpr std::int16_t kPortraitMin = -1;
inline constexpr std::int16_t kPortraitMax = 7;

// Catalogue name to portrait index; a name outside the catalogue gives 0.
std::int16_t GetPortraitNumber(std::string_view text);

// True when `text` is one of the nine catalogue names.
bool is_portrait_name(std::string_view text);

// Portrait index to catalogue name; outside -1..7 gives the empty text.
std::string GetPortraitName(std::int16_t number);

// The argument byte of the portrait code, or -1 where none is written
// (-1 "None", 6 "?") or the index is outside the catalogue.
int portrait_rom_byte(std::int16_t number);

}  // namespace mf
