// The letters of the texts a person edits, in UTF-8: Latin-1's capitals
// fold as ASCII's do, byte for byte, and a word is letters and digits of
// any script, "'" and "_".

#include <gtest/gtest.h>

#include "edit/glossary.h"
#include "edit/text_letters.h"

namespace mf {
namespace {

struct FoldCase {
    const char* name;
    std::string text;
    std::string folded;
};

void PrintTo(const FoldCase& c, std::ostream* os) {
    *os << c.name;
}

class FoldedLetters : public testing::TestWithParam<FoldCase> {};

TEST_P(FoldedLetters, MakesCapitalsSmallByteForByte) {
    const std::string folded = folded_letters(GetParam().text);
    EXPECT_EQ(folded, GetParam().folded);
    EXPECT_EQ(folded.size(), GetParam().text.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoldedLetters,
    testing::Values(FoldCase{"Ascii", "Hello, WORLD 42!", "hello, world 42!"},
                    FoldCase{"Latin1Capitals", "\xC3\x80\xC3\x89\xC3\x8E\xC3\x95\xC3\x9C\xC3\x9E",
                             "\xC3\xA0\xC3\xA9\xC3\xAE\xC3\xB5\xC3\xBC\xC3\xBE"},
                    // The multiplication sign is no letter; ß has no capital here.
                    FoldCase{"NotLetters", "\xC3\x97\xC3\x9F", "\xC3\x97\xC3\x9F"},
                    FoldCase{"SmallStaySmall", "\xC3\xA4\xC3\xB6", "\xC3\xA4\xC3\xB6"},
                    // Beyond Latin-1 nothing is folded.
                    FoldCase{"BeyondLatin1", "\xC5\x92\xC5\xB8\xE1\xBA\x9E",
                             "\xC5\x92\xC5\xB8\xE1\xBA\x9E"},
                    FoldCase{"TagsAndEscapesToo", "(Pause:5){E4}", "(pause:5){e4}"},
                    // A lone lead byte at the end is left as it is.
                    FoldCase{"BrokenAtTheEnd", "A\xC3", "a\xC3"}),
    [](const auto& info) { return std::string(info.param.name); });

struct WordCase {
    const char* name;
    std::string text;
    std::size_t at;  // the character beginning here, and the one ending here
    bool at_word;
    bool before_word;
};

void PrintTo(const WordCase& c, std::ostream* os) {
    *os << c.name;
}

class WordCharacter : public testing::TestWithParam<WordCase> {};

TEST_P(WordCharacter, IsALetterADigitAnApostropheOrAnUnderscore) {
    EXPECT_EQ(word_character_at(GetParam().text, GetParam().at), GetParam().at_word);
    EXPECT_EQ(word_character_before(GetParam().text, GetParam().at), GetParam().before_word);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordCharacter,
    testing::Values(
        WordCase{"AsciiLetters", "ab", 1, true, true}, WordCase{"Blank", "a b", 1, false, true},
        WordCase{"ApostropheAndUnderscore", "'_", 1, true, true},
        WordCase{"Digits", "4 2", 2, true, false},
        WordCase{"LatinLetterBefore", "caf\xC3\xA9!", 5, false, true},
        WordCase{"LatinLetterAt", "x\xC3\xA9", 1, true, true},
        WordCase{"MultiplicationSign", "\xC3\x97x", 0, false, false},
        WordCase{"Guillemet",
                 "\xC2\xAB"
                 "a",
                 2, true, false},
        WordCase{"LetterBeyondLatin1", "\xC5\x93uf", 2, true, true},
        WordCase{"Ellipsis", "a\xE2\x80\xA6", 1, false, true},
        WordCase{"AfterAnEllipsis",
                 "\xE2\x80\xA6"
                 "b",
                 3, true, false},
        WordCase{"Cjk", "\xE6\x97\xA5", 0, true, false}, WordCase{"TheStart", "ab", 0, true, false},
        WordCase{"TheEnd", "ab", 2, false, true}, WordCase{"Broken", "\xC3", 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The glossary in UTF-8: a term at the start of a word of the original, a
// rendering anywhere in the translation's visible text, letters of Latin-1
// folded.
struct GlossaryCase {
    const char* name;
    std::string text;
    std::string term;
    bool holds_term;
    bool holds_rendering;
};

void PrintTo(const GlossaryCase& c, std::ostream* os) {
    *os << c.name;
}

class GlossaryUtf8 : public testing::TestWithParam<GlossaryCase> {};

TEST_P(GlossaryUtf8, FindsTermsAndRenderings) {
    EXPECT_EQ(holds_term(GetParam().text, GetParam().term), GetParam().holds_term);
    EXPECT_EQ(holds_rendering(GetParam().text, GetParam().term), GetParam().holds_rendering);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlossaryUtf8,
    testing::Values(
        GlossaryCase{"Plain", "Die M\xC3\xBChle", "m\xC3\xBChle", true, true},
        GlossaryCase{"Capitals", "DIE M\xC3\x9CHLE", "M\xC3\xBChle", true, true},
        GlossaryCase{"AtTheStartOfAWord", "M\xC3\xBChlen", "m\xC3\xBChle", true, true},
        GlossaryCase{"InsideACompound", "Windm\xC3\xBChle", "m\xC3\xBChle", false, true},
        GlossaryCase{"AfterALetterBeyondAscii",
                     "\xC3\xA9"
                     "caf\xC3\xA9",
                     "caf\xC3\xA9", false, true},
        GlossaryCase{"AfterPunctuationBeyondAscii",
                     "\xE2\x80\x9E"
                     "Caf\xC3\xA9\xE2\x80\x9C",
                     "caf\xC3\xA9", true, true},
        GlossaryCase{"BehindATag", "Hi(Pause:5)m\xC3\xBChle", "M\xC3\xBChle", true, true},
        GlossaryCase{"AcrossALineBreak", "alte(return)M\xC3\xBChle", "alte m\xC3\xBChle", true,
                     true},
        GlossaryCase{"AnotherLetter", "Muehle", "m\xC3\xBChle", false, false},
        GlossaryCase{"EmptyTerm", "abc", "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
