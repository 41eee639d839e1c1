#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace mf {

// The text of a string's body in markup: glyphs, "(return)", a tag for
// each control code whose argument reads as a tag argument ("(Pause:5)",
// "(Animation:{A})"), and an escape for every other byte, so that the
// encoder writes every byte back as it was.
std::string decode_markup(std::span<const std::uint8_t> body);

// The same, appended to `out`.
void append_markup(std::string& out, std::span<const std::uint8_t> body);

}  // namespace mf
