#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace mf {

// True exactly for the coloured flag "Yes".
bool YN(std::string_view text);

// Where the encoder wrote a text character as its own code or as a
// placeholder's byte: the game shows something other than that character.
struct StrayCharacter {
    std::size_t position;  // in the markup text
    unsigned char character;
    std::uint8_t byte;
};

// Markup to body bytes (no head, no terminator). `strays`, when given,
// receives every character that has no token of its own.
Result<std::string> encode_body(std::string_view text,
                                std::vector<StrayCharacter>* strays = nullptr);

// One entry to its encoded string: colour code, portrait code, body, 0xFF.
// Refuses what it cannot encode, naming the text and the fault.
Result<std::string> StringtoMF(std::int16_t portrait, std::string_view coloured,
                               std::string_view text);

}  // namespace mf
