#pragma once

// Letters of the 8-bit texts: ASCII and the Latin-1 letters above 0xBF.

namespace mf {

// The small letter of a capital one, anything else as it is.
constexpr char fold_case(char c) {
    const auto u = static_cast<unsigned char>(c);
    const bool capital = (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
    return capital ? static_cast<char>(u + 32) : c;
}

// Letters, digits, the apostrophe and the underscore: what a whole word is
// made of.
constexpr bool is_word_character(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
           u == '\'' || u == '_' || (u >= 0xC0 && u != 0xD7 && u != 0xF7);
}

}  // namespace mf
