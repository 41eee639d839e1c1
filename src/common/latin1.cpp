#include "common/latin1.h"

namespace mf {

void append_latin1_as_utf8(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out.resize(start + 2 * text.size());
    char* at = out.data() + start;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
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
        out += static_cast<char>(((c & 0x03) << 6) | (next & 0x3F));
        ++i;
    }
    return out;
}

}  // namespace mf
