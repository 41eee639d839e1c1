/*
 * Converts between text of one byte a character and UTF-8, and decodes single multi-byte
 * sequences. Latin-1 codes equal the first 256 code points, so both conversions only move bits and
 * need no table.
 */
#include "common/latin1.h"

namespace mf {

void append_latin1_as_utf8(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    // Two bytes a character is the most the result can take, so the loop writes through a plain
    // pointer and the last resize cuts off the rest. `text` must not point into `out`, whose
    // buffer may move here.
    out.resize(start + 2 * text.size());
    char* at = out.data() + start;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // For 0xE9 the two bytes are 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
        if (c < 0x80) {
            *at++ = ch;
        } else {
            *at++ = static_cast<char>(0xC0 | (c >> 6));
            *at++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

std::string latin1_to_utf8(std::string_view text) {
    std::string out;
    append_latin1_as_utf8(out, text);
    return out;
}

std::optional<std::string> utf8_to_latin1(std::string_view text, size_t* bad_offset) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // Two-byte sequences C2..C3 cover exactly U+0080..U+00FF; anything
        // else is either above U+00FF or not UTF-8 at all.
        const bool two_byte = (c == 0xC2 || c == 0xC3) && i + 1 < text.size() &&
                              (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
        if (!two_byte) {
            if (bad_offset) {
                *bad_offset = i;
            }
            return std::nullopt;
        }
        const auto next = static_cast<unsigned char>(text[i + 1]);
        // The way back: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        out += static_cast<char>(((c & 0x03) << 6) | (next & 0x3F));
        ++i;
    }
    return out;
}

// `at` must lie below text.size(), as the lead byte is read without a check.
std::optional<Utf8Char> utf8_char_at(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    long cp = 0;
    long min = 0;
    // C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF, so no
    // branch takes them. `min` is the smallest code point that needs the given length.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if ((c & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    // E0 80 80 decodes to 0, which is below its minimum of 0x800, and is refused as overlong.
    if (cp < min || cp > 0x10FFFF || surrogate) {
        return std::nullopt;
    }
    return Utf8Char{cp, length};
}

}  // namespace mf
