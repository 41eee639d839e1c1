#include "edit/glossary.h"

#include "edit/preview.h"

#include "edit/find.h"
#include "edit/text_letters.h"

namespace mf {
namespace {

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
    const std::string hay = folded_letters(with_tags_as_blanks(text));
    const std::string find = folded_letters(term);
    for (std::size_t at = hay.find(find); at != std::string::npos; at = hay.find(find, at + 1)) {
        // At the start of a word, or where the term itself does not start
        // with a letter.
        if (!word_character_before(hay, at) || !word_character_at(hay, at)) {
            return true;
        }
    }
    return false;
}

bool holds_rendering(std::string_view text, std::string_view rendering) {
    return !rendering.empty() && preview_contains(text, rendering);
}

}  // namespace mf
