#pragma once

#include <string>
#include <string_view>

namespace mf {

// A term of a translation's glossary: wherever an original holds `term`,
// its translation must hold `rendering`. Both are 8-bit texts, as entries
// hold them; `note` is the translator's own UTF-8.
struct GlossaryTerm {
    std::string term;
    std::string rendering;
    std::string note;

    bool operator==(const GlossaryTerm&) const = default;
};

// Whether `text` holds `term` at the start of a word (so that "lantern"
// is found in "lanterns" but "fen" not in "Marrowfen"), letters compared
// without regard to case; a tag parts the words around it.
bool holds_term(std::string_view text, std::string_view term);

// Whether the visible text of `text` holds `rendering` anywhere, letters
// compared without regard to case: a rendering may stand inside a compound.
bool holds_rendering(std::string_view text, std::string_view rendering);

}  // namespace mf
