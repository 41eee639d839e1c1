/*
 * Checks UTF-8 and turns it into Latin-1, with a sentence for the user when that fails.
 * code_point_at decodes one sequence strictly, and valid_utf8 walks a text with it. latin1_field
 * calls it only after the conversion has failed, to tell broken UTF-8 from a sound character that
 * Latin-1 lacks.
 */
#include "translate/utf8_field.h"

#include <cstdint>
#include <cstdio>

#include "common/latin1.h"

namespace mf {
namespace {

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The code point of the well-formed sequence at `at`, if it is one.
std::optional<std::uint32_t> code_point_at(std::string_view s, std::size_t at) {
    // `at` must lie inside `s`. An ASCII byte gives nothing as well, so valid_utf8 steps over
    // those itself.
    const auto c = static_cast<unsigned char>(s[at]);
    std::size_t length = 0;
    std::uint32_t cp = 0;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    // Starts at C2 because C0 and C1 could only begin overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        cp = c & 0x0F;
        low = c == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = c == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        cp = c & 0x07;
        // After F0 a lower second byte would be an overlong form, and after F4 a higher one would
        // pass U+10FFFF.
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return std::nullopt;
    }
    if (at + length > s.size()) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[at + k]);
        if (!continuation(b) || (k == 1 && (b < low || b > high))) {
            return std::nullopt;
        }
        // Each byte adds six bits: E2 80 99 goes from 2 to 0x80 to 0x2019.
        cp = cp << 6 | (b & 0x3F);
    }
    return cp;
}

// What a translator most likely meant by the look-alikes word processors
// put in.
std::string hint(std::uint32_t cp) {
    if (cp == 0x2018 || cp == 0x2019 || cp == 0x201B || cp == 0x2032) {
        return "; write ' instead";
    }
    if (cp == 0x2026) {
        return "; write ... instead";
    }
    return "";
}

}  // namespace

bool valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (!code_point_at(text, i)) {
            return false;
        }
        // The first byte alone gives the length, as the sequence has just been found well formed.
        i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    }
    return true;
}

std::optional<std::string> latin1_field(std::string_view utf8, std::string_view what,
                                        std::vector<std::string>& faults) {
    // Set by the conversion to the offset of the byte it stopped at.
    std::size_t bad = 0;
    if (auto text = utf8_to_latin1(utf8, &bad)) {
        return text;
    }
    const auto cp = code_point_at(utf8, bad);
    if (!cp) {
        faults.push_back(std::string(what) + " is not valid UTF-8 (byte " +
                         std::to_string(bad + 1) + ")");
        return std::nullopt;
    }
    std::size_t character = 1;
    for (std::size_t i = 0; i < bad; ++i) {
        // Counts the bytes that begin a character. In "né’" the fault is at offset 3, after two
        // such bytes, so it is character 3.
        character += continuation(static_cast<unsigned char>(utf8[i])) ? 0 : 1;
    }
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*cp));
    faults.push_back(std::string(what) + " holds " + code + " at character " +
                     std::to_string(character) +
                     ", which is not a Latin-1 character and cannot be in a text" + hint(*cp));
    return std::nullopt;
}

}  // namespace mf
