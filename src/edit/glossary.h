#pragma once

#include <string>
#include <string_view>

namespace mf {

// A term of a translation's glossary: wherever an original holds `term`,
// its translation must hold `rendering`. All three are UTF-8: the term as the
// originals spell it, the rendering as translators write it.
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
