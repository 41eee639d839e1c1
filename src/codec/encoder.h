#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace mf {

// Where the encoder wrote a text character as its own code or as a
// placeholder's byte: the game shows something other than that character.
struct StrayCharacter {
    std::size_t position;  // in the markup text
    unsigned char character;
    std::uint8_t byte;
};

// The codes in front of a string's body: the colour code, then the
// portrait code, each with its argument byte where the string has one.
struct StringHead {
    std::optional<std::uint8_t> colour;
    std::optional<std::uint8_t> portrait;
};

// Markup to body bytes (no head, no terminator). `strays`, when given,
// receives every character that has no glyph of its own. Refuses what it
// cannot encode (EncodeFailed), saying what and where, the text in UTF-8.
Result<std::string> encode_body(std::string_view text,
                                std::vector<StrayCharacter>* strays = nullptr);

// Body bytes with, for each, the position in the markup of what it was
// written for (a character, an escape, the "(" of a tag), in order.
struct PlacedBody {
    std::string bytes;
    std::vector<std::uint32_t> from;
};
Result<PlacedBody> encode_placed_body(std::string_view text,
                                      std::vector<StrayCharacter>* strays = nullptr);

// Head, body and terminator appended to `out`; `out` is left as it was on
// failure.
Status append_encoded_string(std::string& out, const StringHead& head, std::string_view text);

// Head, body and 0xFF.
Result<std::string> encode_string(const StringHead& head, std::string_view text);

}  // namespace mf
