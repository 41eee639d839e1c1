#include "edit/glossary.h"

#include "edit/preview.h"

#include <algorithm>

#include "edit/find.h"

namespace mf {
namespace {

char fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool is_letter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
           (u >= 0xC0 && u != 0xD7 && u != 0xF7);
}

// The text with every tag, "(return)" among them, as a blank: a tag
// between two words parts them, though the game shows nothing for it.
std::string with_tags_as_blanks(std::string_view text) {
    return replace_groups(text, " ");
}

}  // namespace

bool holds_term(std::string_view text, std::string_view term) {
    if (term.empty()) {
        return false;
    }
    const std::string hay = with_tags_as_blanks(text);
    auto same = [](char a, char b) { return fold(a) == fold(b); };
    for (auto at = hay.begin();; ++at) {
        at = std::search(at, hay.end(), term.begin(), term.end(), same);
        if (at == hay.end()) {
            return false;
        }
        if (at == hay.begin() || !is_letter(*(at - 1)) || !is_letter(*at)) {
            return true;
        }
    }
}

bool holds_rendering(std::string_view text, std::string_view rendering) {
    return !rendering.empty() && preview_contains(text, rendering);
}

}  // namespace mf
