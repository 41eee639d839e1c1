#include "edit/text_letters.h"

#include "common/latin1.h"

namespace mf {
namespace {

bool word_code_point(long cp) {
    if (cp < 0x80) {
        return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') ||
               cp == '\'' || cp == '_';
    }
    if (cp < 0x100) {
        return cp >= 0xC0 && cp != 0xD7 && cp != 0xF7;
    }
    // Punctuation, blanks and symbols of the general blocks part words; the
    // letters of every script beyond them join them.
    const bool punctuation = (cp >= 0x2000 && cp <= 0x206F) || (cp >= 0x2190 && cp <= 0x2BFF) ||
                             (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
                             (cp >= 0xFF00 && cp <= 0xFF0F);
    return !punctuation;
}

}  // namespace

std::string folded_letters(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00C0..U+00DE but the multiplication sign: C3 80..9E.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                out[i + 1] = static_cast<char>(next + 0x20);
            }
            ++i;
        }
    }
    return out;
}

bool word_character_at(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return false;
    }
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
        return word_code_point(c);
    }
    const auto u = utf8_char_at(text, at);
    return u && word_code_point(u->code_point);
}

bool word_character_before(std::string_view text, std::size_t at) {
    if (at == 0 || at > text.size()) {
        return false;
    }
    std::size_t start = at - 1;
    // Back over the continuation bytes to the start of the character.
    while (start > 0 && at - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    return word_character_at(text, start);
}

}  // namespace mf
