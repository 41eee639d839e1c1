/*
 * Builds the character map a translation starts with from constant tables of UTF-8 spellings. The
 * typography table goes in for every language, then at most one more table, chosen by the language
 * code without its region. A suggestion for one character builds the same map afresh, looks there
 * first and falls back to the accent table. Nothing is kept between calls, and every target made
 * here is text with no byte.
 */
#include "translate/starting_char_map.h"

#include <array>
#include <utility>

namespace mf {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// For every language: what typing and word processors put in for the
// game's apostrophe, quotes, dots and blank.
constexpr std::array kTypography{
    Pair{"\u2018", "'"}, Pair{"\u2019", "'"}, Pair{"\u201A", "'"}, Pair{"\u201B", "'"},
    Pair{"\u02BC", "'"}, Pair{"\u00B4", "'"}, Pair{"`", "'"},      Pair{"\"", "'"},
    Pair{"\u201C", "'"}, Pair{"\u201D", "'"}, Pair{"\u201E", "'"}, Pair{"\u00AB", "'"},
    Pair{"\u00BB", "'"}, Pair{"\u2039", "'"}, Pair{"\u203A", "'"}, Pair{"\u2026", "..."},
    Pair{"\u2013", " "}, Pair{"\u2014", " "}, Pair{"\u2012", " "}, Pair{"\u2015", " "},
    Pair{"\u2010", " "}, Pair{"\u2011", " "}, Pair{"-", " "},      Pair{"\u00A0", " "},
    Pair{"\u202F", " "}, Pair{"\u2009", " "}, Pair{"\u2007", " "}, Pair{"\u00AD", ""},
};

// Umlauts become two letters here, while the other tables keep the bare vowel: ü is "ue" for
// German and "u" in kFrench and kAccents. A capital umlaut gives a capital and a small letter, so
// only U+1E9E turns into two capitals.
constexpr std::array kGerman{
    Pair{"\u00E4", "ae"}, Pair{"\u00F6", "oe"}, Pair{"\u00FC", "ue"}, Pair{"\u00C4", "Ae"},
    Pair{"\u00D6", "Oe"}, Pair{"\u00DC", "Ue"}, Pair{"\u00DF", "ss"}, Pair{"\u1E9E", "SS"},
};

// ü is here as "u", so French must not get kGerman as well. Ÿ (U+0178) is in this table and not in
// kAccents.
constexpr std::array kFrench{
    Pair{"\u00E9", "e"},  Pair{"\u00E8", "e"},  Pair{"\u00EA", "e"},  Pair{"\u00EB", "e"},
    Pair{"\u00C9", "E"},  Pair{"\u00C8", "E"},  Pair{"\u00CA", "E"},  Pair{"\u00CB", "E"},
    Pair{"\u00E0", "a"},  Pair{"\u00E2", "a"},  Pair{"\u00C0", "A"},  Pair{"\u00C2", "A"},
    Pair{"\u00E7", "c"},  Pair{"\u00C7", "C"},  Pair{"\u0153", "oe"}, Pair{"\u0152", "Oe"},
    Pair{"\u00E6", "ae"}, Pair{"\u00C6", "Ae"}, Pair{"\u00EE", "i"},  Pair{"\u00EF", "i"},
    Pair{"\u00CE", "I"},  Pair{"\u00CF", "I"},  Pair{"\u00F4", "o"},  Pair{"\u00D4", "O"},
    Pair{"\u00F9", "u"},  Pair{"\u00FB", "u"},  Pair{"\u00FC", "u"},  Pair{"\u00D9", "U"},
    Pair{"\u00DB", "U"},  Pair{"\u00DC", "U"},  Pair{"\u00FF", "y"},  Pair{"\u0178", "Y"},
};

// Accented letters as their base letter, for a suggestion in any language.
constexpr std::array kAccents{
    Pair{"\u00E0", "a"},  Pair{"\u00E1", "a"},  Pair{"\u00E2", "a"},  Pair{"\u00E3", "a"},
    Pair{"\u00E4", "a"},  Pair{"\u00E5", "a"},  Pair{"\u00C0", "A"},  Pair{"\u00C1", "A"},
    Pair{"\u00C2", "A"},  Pair{"\u00C3", "A"},  Pair{"\u00C4", "A"},  Pair{"\u00C5", "A"},
    Pair{"\u00E7", "c"},  Pair{"\u00C7", "C"},  Pair{"\u00E8", "e"},  Pair{"\u00E9", "e"},
    Pair{"\u00EA", "e"},  Pair{"\u00EB", "e"},  Pair{"\u00C8", "E"},  Pair{"\u00C9", "E"},
    Pair{"\u00CA", "E"},  Pair{"\u00CB", "E"},  Pair{"\u00EC", "i"},  Pair{"\u00ED", "i"},
    Pair{"\u00EE", "i"},  Pair{"\u00EF", "i"},  Pair{"\u00CC", "I"},  Pair{"\u00CD", "I"},
    Pair{"\u00CE", "I"},  Pair{"\u00CF", "I"},  Pair{"\u00F1", "n"},  Pair{"\u00D1", "N"},
    Pair{"\u00F2", "o"},  Pair{"\u00F3", "o"},  Pair{"\u00F4", "o"},  Pair{"\u00F5", "o"},
    Pair{"\u00F6", "o"},  Pair{"\u00F8", "o"},  Pair{"\u00D2", "O"},  Pair{"\u00D3", "O"},
    Pair{"\u00D4", "O"},  Pair{"\u00D5", "O"},  Pair{"\u00D6", "O"},  Pair{"\u00D8", "O"},
    Pair{"\u00F9", "u"},  Pair{"\u00FA", "u"},  Pair{"\u00FB", "u"},  Pair{"\u00FC", "u"},
    Pair{"\u00D9", "U"},  Pair{"\u00DA", "U"},  Pair{"\u00DB", "U"},  Pair{"\u00DC", "U"},
    Pair{"\u00FD", "y"},  Pair{"\u00FF", "y"},  Pair{"\u00DD", "Y"},  Pair{"\u00DF", "ss"},
    Pair{"\u00E6", "ae"}, Pair{"\u00C6", "Ae"}, Pair{"\u0153", "oe"}, Pair{"\u0152", "Oe"},
    Pair{"\u00A1", ""},   Pair{"\u00BF", ""},
};

// Cuts at the first "_" or "@": "de_AT" gives "de". With neither, find_first_of gives npos and
// substr takes the whole code. Letter case is kept, and the result is a view into `code`.
std::string_view main_language(std::string_view code) {
    return code.substr(0, code.find_first_of("_@"));
}

// A template because each table is a std::array of its own length and so of its own type.
template <class Pairs>
void add(CharMap& map, const Pairs& pairs) {
    for (const auto& [from, to] : pairs) {
        [[maybe_unused]] const auto set =
            map.set({std::string(from), CharTarget{std::string(to), std::nullopt}});
    }
}

// Compares the whole UTF-8 sequence and takes the first match. The tables hold precomposed
// letters, so a base letter followed by a combining accent finds nothing.
template <class Pairs>
std::optional<CharTarget> look_up(const Pairs& pairs, std::string_view character) {
    for (const auto& [from, to] : pairs) {
        if (from == character) {
            return CharTarget{std::string(to), std::nullopt};
        }
    }
    return std::nullopt;
}

}  // namespace

// The typography table shares no character with the language tables, so the order of the two steps
// decides no target.
CharMap starting_char_map(std::string_view language) {
    CharMap map;
    add(map, kTypography);
    const std::string_view main = main_language(language);
    if (main == "de") {
        add(map, kGerman);
    } else if (main == "fr") {
        add(map, kFrench);
    } else if (main == "es" || main == "it" || main == "pt" || main == "ca" || main == "nl") {
        // kAccents also gives ¡ and ¿ an empty text, which matters most for Spanish.
        add(map, kAccents);
    }
    return map;
}

// The language's own spelling wins over the plain letter: "ü" gives "ue" for "de" from the
// starting map, but "u" for "pl", which has typography only and so falls through to kAccents. The
// map a project has since changed plays no part.
std::optional<CharTarget> suggested_mapping(std::string_view character, std::string_view language) {
    const CharMap start = starting_char_map(language);
    // `m` points into the local map, so the target is returned as a copy.
    if (const CharMapping* m = start.find(character)) {
        return m->to;
    }
    return look_up(kAccents, character);
}

}  // namespace mf
