#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "table/entry.h"

namespace mf {

inline constexpr int kPortraitMin = -1;
inline constexpr int kPortraitMax = 7;

// The catalogue name of a portrait ("Tamsel", "None", "?").
std::string_view portrait_name(Portrait portrait);

// The portrait of a catalogue name, compared exactly; nothing for any other
// text.
std::optional<Portrait> portrait_named(std::string_view name);

// The portrait at index -1 to 7 of the catalogue; nothing outside it.
std::optional<Portrait> portrait_at(int index);

inline int portrait_index(Portrait portrait) {
    return static_cast<int>(portrait);
}

// The argument byte of the portrait code; nothing where no code is written
// (None and "?").
std::optional<std::uint8_t> portrait_argument(Portrait portrait);

// The portrait whose code has this argument; nothing when the catalogue has
// none.
std::optional<Portrait> portrait_of_argument(std::uint8_t argument);

// Every portrait, from None to Mad Ms. Odrun by index.
const std::array<Portrait, 9>& all_portraits();

}  // namespace mf
