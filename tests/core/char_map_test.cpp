// A translation's character map: what it takes, what it refuses, which of
// its mappings wins, and what a translation becomes through it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "codec/char_map.h"

namespace mf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Builds a mapping to replacement text. The nullopt marks that no byte is set, which is what tells
// it from a drawn one.
CharMapping spelt(std::string from, std::string to) {
    return {std::move(from), {std::move(to), std::nullopt}};
}

// Builds a mapping to a single game byte, with the text left empty as the map itself stores it.
CharMapping drawn(std::string from, std::uint8_t byte) {
    return {std::move(from), {"", byte}};
}

// Lists the mapped characters in the order in which the map holds them, so that tests can check
// order and duplicates in one comparison.
std::vector<std::string> froms(const CharMap& map) {
    std::vector<std::string> out;
    for (const CharMapping& m : map.mappings()) {
        out.push_back(m.from);
    }
    return out;
}

// Setting a character again replaces its target instead of adding a second entry. The expected
// order is that of the UTF-8 bytes, C3 A4, C3 BC, E2 80 A6, although C3 BC was set first.
TEST(CharMap, KeepsEachCharacterOnceInOrderAndTakesANewTarget) {
    CharMap map;
    EXPECT_TRUE(map.empty());
    ASSERT_TRUE(map.set(spelt("\xC3\xBC", "ue")).ok());       // ü
    ASSERT_TRUE(map.set(spelt("\xC3\xA4", "ae")).ok());       // ä
    ASSERT_TRUE(map.set(spelt("\xE2\x80\xA6", "...")).ok());  // …
    ASSERT_TRUE(map.set(drawn("\xC3\xBC", 0x80)).ok());       // ü again: now a byte
    EXPECT_THAT(froms(map), ElementsAre("\xC3\xA4", "\xC3\xBC", "\xE2\x80\xA6"));
    ASSERT_NE(map.find("\xC3\xBC"), nullptr);
    EXPECT_EQ(map.find("\xC3\xBC")->to, (CharTarget{"", 0x80}));
    EXPECT_EQ(map.find("x"), nullptr);
    // A byte target keeps no text beside it.
    ASSERT_TRUE(map.set({"\xC3\xB6", {"oe", 0x81}}).ok());
    EXPECT_EQ(map.find("\xC3\xB6")->to, (CharTarget{"", 0x81}));
    // The same mappings given in another order make the same map.
    EXPECT_EQ(CharMap({drawn("\xC3\xB6", 0x81), spelt("\xE2\x80\xA6", "..."),
                       drawn("\xC3\xBC", 0x80), spelt("\xC3\xA4", "ae")}),
              map);
}

// The six-byte mapping is the longest at the start. Once it is gone, lookups must still find the
// two-byte "ae" before "a", and after that "a" alone.
TEST(CharMap, RemovesAndForgetsTheLongestWithIt) {
    CharMap map({spelt("ae", "x"), spelt("a", "y"), spelt("\xE2\x80\xA6\xE2\x80\xA6", "....")});
    EXPECT_TRUE(map.remove("\xE2\x80\xA6\xE2\x80\xA6"));
    // The result tells whether anything was removed, so a second call for the same character
    // returns false.
    EXPECT_FALSE(map.remove("\xE2\x80\xA6\xE2\x80\xA6"));
    EXPECT_FALSE(map.remove("b"));
    EXPECT_THAT(froms(map), ElementsAre("a", "ae"));
    ASSERT_NE(map.match("aeb", 0), nullptr);
    EXPECT_EQ(map.match("aeb", 0)->from, "ae");
    EXPECT_TRUE(map.remove("ae"));
    EXPECT_EQ(map.match("aeb", 0)->from, "a");
    // Position 1 starts at "eb", and no mapping begins with "e".
    EXPECT_EQ(map.match("aeb", 1), nullptr);
}

// The longest mapping that matches at a place wins, whatever order the
// mappings were made in.
struct MatchCase {
    const char* name;
    std::string text;
    // Counted in bytes, not characters, so it can point into the middle of a UTF-8 sequence.
    std::size_t at;
    const char* from;  // nullptr: none
};

void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

class CharMapMatch : public testing::TestWithParam<MatchCase> {};

// The map holds overlapping mappings, "..." with "." and a two-character one with its own first
// character, so several can match at one place.
TEST_P(CharMapMatch, IsTheLongest) {
    const CharMap map({spelt("...", ".."), spelt(".", "."), spelt("\xC3\xBC", "ue"),
                       spelt("\xC3\xBC\xC3\x9F", "uess"), spelt("\xE2\x80\x9E", "'")});
    const CharMapping* m = map.match(GetParam().text, GetParam().at);
    // A row without an expected mapping ends here, before the pointer is dereferenced below. The
    // m->from in the message is evaluated only when the check fails, and then m is not null.
    if (!GetParam().from) {
        EXPECT_EQ(m, nullptr) << m->from;
        return;
    }
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->from, GetParam().from);
}

// In TwoDotsAreOne only two dots are left from position 1, so "..." does not fit and "." wins.
// InsideACharacter starts at the second byte of a two-byte character, BC, with which no mapping
// begins.
INSTANTIATE_TEST_SUITE_P(Cases, CharMapMatch,
                         testing::Values(MatchCase{"ThreeDots", "a...", 1, "..."},
                                         MatchCase{"TwoDotsAreOne", "a..", 1, "."},
                                         MatchCase{"TwoCharacters", "\xC3\xBC\xC3\x9F", 0,
                                                   "\xC3\xBC\xC3\x9F"},
                                         MatchCase{"OneOfThem", "\xC3\xBCx", 0, "\xC3\xBC"},
                                         MatchCase{"AtTheEnd", "x\xE2\x80\x9E", 1, "\xE2\x80\x9E"},
                                         MatchCase{"NoneHere", "abc", 1, nullptr},
                                         MatchCase{"InsideACharacter", "\xC3\xBC", 1, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    CharMapping mapping;
    // A part of the message, not the whole of it.
    std::string says;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class CharMapRefusal : public testing::TestWithParam<RefusalCase> {};

// Checks that refuse_mapping and set agree: what the first reports, the second must fail with,
// word for word. A caller can therefore ask beforehand and show the same reason.
TEST_P(CharMapRefusal, SaysWhyAndChangesNothing) {
    // The map already holds the character that many rows try to map, so a refused call that still
    // replaced its target would show in the comparison with the copy.
    CharMap map({spelt("\xC3\xBC", "ue")});
    const CharMap before = map;
    const auto refused = refuse_mapping(GetParam().mapping);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->kind, ErrorKind::BadInput);
    EXPECT_THAT(refused->message, HasSubstr(GetParam().says));
    const Status set = map.set(GetParam().mapping);
    ASSERT_FALSE(set.ok());
    EXPECT_EQ(set.error().message, refused->message);
    EXPECT_EQ(map, before);
}

// The mapped character is UTF-8, while the replacement is the game's 8-bit markup; that is why a
// lone FC is "not UTF-8" on one side and a character without a glyph on the other. Replacements
// may not bring in tags, line breaks, codes or the terminator, neither typed out nor as escapes:
// {D} is refused like the byte 0D. NineCharacters is one past the limit of 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharMapRefusal,
    testing::Values(
        RefusalCase{"NothingToMap", spelt("", "x"), "a mapping needs the character it maps"},
        RefusalCase{"NotUtf8", spelt("\xFC", "ue"), "the mapped character is not UTF-8"},
        RefusalCase{"ControlCharacter", spelt("a\tb", "x"), "holds a control character"},
        RefusalCase{"Delete", spelt("\x7F", "x"), "holds a control character"},
        RefusalCase{"C1Control", spelt("\xC2\x85", "x"), "holds a control character"},
        RefusalCase{"Parenthesis", spelt("(", "x"), "holds a parenthesis or a brace"},
        RefusalCase{"Brace", spelt("x}", "x"), "holds a parenthesis or a brace"},
        RefusalCase{"NineCharacters",
                    spelt("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3"
                          "\xA4\xC3\xA4\xC3\xA4",
                          "x"),
                    "is longer than 8 characters"},
        RefusalCase{"ByteEndsTheString", drawn("\xC3\xBC", 0xFF), "it is the end of a string"},
        RefusalCase{"ByteBreaksTheLine", drawn("\xC3\xBC", 0x0D), "it is the line break"},
        RefusalCase{"ByteIsACode", drawn("\xC3\xBC", 0x01), "a control code"},
        RefusalCase{"ByteIsTheColourCode", drawn("\xC3\xBC", 0x05), "a control code"},
        RefusalCase{"ReplacementATag", spelt("\xC3\xBC", "(Pause:5)"), "holds a parenthesis"},
        RefusalCase{"ReplacementAReturn", spelt("\xC3\xBC", "(return)"), "holds a parenthesis"},
        RefusalCase{"ReplacementWithoutAGlyph", spelt("\xC3\xBC", "\xFC"),
                    "which has no glyph in the game either"},
        RefusalCase{"ReplacementALineBreakByte", spelt("\xC3\xBC", "{D}"), "holds a control byte"},
        RefusalCase{"ReplacementACode", spelt("\xC3\xBC", "{3}"), "holds a control byte"},
        RefusalCase{"ReplacementEndsTheString", spelt("\xC3\xBC", "u{FF}"),
                    "the replacement of \"\xC3\xBC\": cannot encode"}),
    [](const auto& info) { return std::string(info.param.name); });

// The accepted side of the same limits. Eight two-byte characters pass, 16 bytes in all, so the
// limit counts characters and not bytes. An empty replacement is valid and leaves the character
// out, an escape such as {80} may stand in a replacement, and a byte target may be 0 or a byte
// that already has a glyph, such as 62.
TEST(CharMap, TakesEveryOtherKindOfMapping) {
    for (const CharMapping& m :
         {spelt("\xC3\xBC", "ue"), spelt("\xC2\xAD", ""), spelt("...", ".."),
          spelt("\xC3\x9F", "ss"), spelt("\xE2\x80\x9E", "'"), spelt("\xC5\x93", "{80}e"),
          drawn("\xC3\xBC", 0x80), drawn("\xC3\xA9", 0x62), drawn("\xF0\x9F\x99\x82", 0x00),
          spelt("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", "x")}) {
        // The message after the check is evaluated only on failure, when refuse_mapping does
        // return an error to dereference.
        EXPECT_EQ(refuse_mapping(m), std::nullopt) << m.from << ": " << refuse_mapping(m)->message;
    }
}

TEST(CharMap, TargetMarkupIsTheTextOrTheEscapeOfTheByte) {
    EXPECT_EQ(target_markup({"ue", std::nullopt}), "ue");
    EXPECT_EQ(target_markup({"", 0x80}), "{80}");
    // Escapes have no leading zero: {7}, not {07}.
    EXPECT_EQ(target_markup({"", 0x07}), "{7}");
}

// A translation through the map: tags and escapes as they stand, mapped
// characters as their targets, the rest of Latin-1 as its 8-bit self.
struct MapCase {
    const char* name;
    std::string translation;
    std::string text;  // 8-bit markup
    // Byte ranges in the translation, end excluded, of the characters that went through the map.
    // Latin-1 characters that pass as themselves are not listed.
    std::vector<std::pair<std::size_t, std::size_t>> mapped;
};

void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.name;
}

// Built once and shared by the tests below, which only read it. Mapping "a" to "A" makes it
// visible where the map was applied: an "a" inside a valid tag or escape must stay small.
const CharMap& german() {
    static const CharMap map({spelt("\xC3\xBC", "ue"), spelt("a", "A"),
                              spelt("\xE2\x80\xA6", "..."), drawn("\xE2\x82\xAC", 0x80),
                              spelt("\xC2\xAD", "")});
    return map;
}

class MapTranslation : public testing::TestWithParam<MapCase> {};

// Runs rows in which everything can be encoded, so mapped_markup has to succeed and give the same
// text as map_translation.
TEST_P(MapTranslation, KeepsTagsAndEscapesAndMapsTheRest) {
    const MapCase& c = GetParam();
    const MappedText out = map_translation(c.translation, german());
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(out.text, c.text);
    EXPECT_EQ(out.mapped, c.mapped);
    // There is one source range for each byte of the output, so the two sizes must match before
    // the loop indexes them.
    ASSERT_EQ(out.source.size(), out.text.size());
    // Each byte comes from a place of the translation, in order.
    for (std::size_t k = 0; k < out.source.size(); ++k) {
        const auto [from, to] = out.source[k];
        EXPECT_LT(from, to);
        EXPECT_LE(to, c.translation.size());
        if (k > 0) {
            // Starts may repeat but never go back: a character spelt with two letters gives two
            // bytes with the same range.
            EXPECT_LE(out.source[k - 1].first, from);
        }
    }
    auto markup = mapped_markup(c.translation, german());
    ASSERT_TRUE(markup.ok()) << error_text(markup.error());
    EXPECT_EQ(*markup, c.text);
}

// In TagsUntouched the first tag takes bytes 0 to 8 and the second 10 to 24, which leaves the two
// mapped letters at 9 and 25. Only complete, known tags and closed escapes are protected: {a}
// stays, while in "{a" the letter is mapped. The literal in LeftOut is split because a hex escape
// takes in every hex digit that follows, and the "e" of "ends" is one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapTranslation,
    testing::Values(MapCase{"Nothing", "", "", {}}, MapCase{"PlainText", "Hello", "Hello", {}},
                    MapCase{"Spelling", "M\xC3\xBChle", "Muehle", {{1, 3}}},
                    MapCase{"Byte", "5\xE2\x82\xAC", "5{80}", {{1, 4}}},
                    MapCase{"LeftOut",
                            "Ab\xC2\xAD"
                            "ends",
                            "Abends",
                            {{2, 4}}},
                    MapCase{"TagsUntouched",
                            "(Pause:5)a(Animation:{A})a",
                            "(Pause:5)A(Animation:{A})A",
                            {{9, 10}, {25, 26}}},
                    MapCase{"ReturnUntouched", "a(return)a", "A(return)A", {{0, 1}, {9, 10}}},
                    MapCase{"EscapesUntouched", "{a}{FF}a", "{a}{FF}A", {{7, 8}}},
                    MapCase{"Latin1AsItself", "Ol\xC3\xA9", "Ol\xE9", {}},
                    MapCase{"AMistypedTagIsText", "(Pasue:3)", "(PAsue:3)", {{2, 3}}},
                    MapCase{"AnUnclosedTagIsText", "(Pause:", "(PAuse:", {{2, 3}}},
                    MapCase{"AnUnclosedEscapeIsText", "{a", "{A", {{1, 2}}},
                    MapCase{"SeveralAtOnce",
                            "\xE2\x80\xA6\xC3\xBC\xE2\x82\xAC",
                            "...ue{80}",
                            {{0, 3}, {3, 5}, {5, 8}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapTranslation, GivesEachByteTheCharacterItCameFrom) {
    const MappedText out = map_translation("M\xC3\xBC\xC3\xA9(return)", german());
    using Source = std::pair<std::uint32_t, std::uint32_t>;
    // Both letters of "ue" point to bytes 1 to 3, the accented e becomes one byte but covers two
    // of the source, and the eight bytes of the tag map one to one from 5 on.
    EXPECT_THAT(out.source,
                ElementsAre(Source{0, 1}, Source{1, 3}, Source{1, 3}, Source{3, 5}, Source{5, 6},
                            Source{6, 7}, Source{7, 8}, Source{8, 9}, Source{9, 10}, Source{10, 11},
                            Source{11, 12}, Source{12, 13}));
}

// Characters without a target are collected, not stopped at, so one call finds them all. Positions
// and lengths are in bytes: the euro sign starts at 5 because the first character takes two.
TEST(MapTranslation, ListsWhatHasNowhereToGo) {
    const MappedText out = map_translation("\xC5\x93uf \xE2\x82\xAC \xFF!", CharMap{});
    EXPECT_FALSE(out.ok());
    ASSERT_EQ(out.unmapped.size(), 3u);
    EXPECT_EQ(out.unmapped[0].position, 0u);
    EXPECT_EQ(out.unmapped[0].length, 2u);
    EXPECT_EQ(out.unmapped[0].code_point, 0x153);
    EXPECT_EQ(out.unmapped[1].position, 5u);
    EXPECT_EQ(out.unmapped[1].length, 3u);
    EXPECT_EQ(out.unmapped[1].code_point, 0x20AC);
    EXPECT_EQ(out.unmapped[2].position, 9u);  // a byte that is no UTF-8
    EXPECT_EQ(out.unmapped[2].code_point, -1);
    EXPECT_EQ(out.text, "uf  !");
    // A preview shows a stand-in where each stands.
    const MappedText shown = map_translation("\xC5\x93uf \xE2\x82\xAC", CharMap{}, '?');
    EXPECT_EQ(shown.text, "?uf ?");
    EXPECT_EQ(shown.unmapped.size(), 2u);
    ASSERT_EQ(shown.source.size(), 5u);
    EXPECT_EQ(shown.source[4], (std::pair<std::uint32_t, std::uint32_t>{5, 8}));
}

struct MarkupRefusal {
    const char* name;
    std::string translation;
    // Compared in full, so any change to the wording has to be made here too.
    std::string message;
};

void PrintTo(const MarkupRefusal& c, std::ostream* os) {
    *os << c.name;
}

class MappedMarkupRefusal : public testing::TestWithParam<MarkupRefusal> {};

// Unlike map_translation, mapped_markup gives no text at all when something cannot be mapped, and
// names only the first such character.
TEST_P(MappedMarkupRefusal, NamesTheFirstCharacterAndWhereItStands) {
    auto markup = mapped_markup(GetParam().translation, german());
    ASSERT_FALSE(markup.ok());
    EXPECT_EQ(markup.error().kind, ErrorKind::EncodeFailed);
    EXPECT_EQ(markup.error().message, GetParam().message);
}

// Characters are counted from 1 and in the translation, not in the output: in OnePastLatin1 the
// five letters and the space before it make the culprit number 7, although one of them is mapped
// to two letters. The trademark sign after it goes unmentioned. Text that is not UTF-8 cannot be
// counted in characters, so that message gives the byte, also from 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MappedMarkupRefusal,
    testing::Values(
        MarkupRefusal{"OnePastLatin1", "M\xC3\xBChle \xC5\x93uvre \xE2\x84\xA2",
                      "U+0153 \"\xC5\x93\" at character 7 has no glyph in the game and no "
                      "mapping in the character map; map it to the game's characters or to a "
                      "byte with a glyph drawn for it"},
        MarkupRefusal{"BeyondTheBasicPlane", "Hi \xF0\x9F\x99\x82",
                      "U+1F642 \"\xF0\x9F\x99\x82\" at character 4 has no glyph in the game and "
                      "no mapping in the character map; map it to the game's characters or to a "
                      "byte with a glyph drawn for it"},
        MarkupRefusal{"NotUtf8", "ab\xE9", "the text is not UTF-8 (byte 3)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The code has at least four hex digits, padded with zeros, and more where needed, as in U+1F642.
TEST(DescribeCharacter, GivesTheCodeAndThePrintableCharacter) {
    EXPECT_EQ(describe_character(0xE4), "U+00E4 \"\xC3\xA4\"");
    EXPECT_EQ(describe_character('a'), "U+0061 \"a\"");
    EXPECT_EQ(describe_character(0x20AC), "U+20AC \"\xE2\x82\xAC\"");
    EXPECT_EQ(describe_character(0x1F642), "U+1F642 \"\xF0\x9F\x99\x82\"");
    // Control characters only by their code.
    EXPECT_EQ(describe_character(0x07), "U+0007");
    EXPECT_EQ(describe_character(0x7F), "U+007F");
    EXPECT_EQ(describe_character(0x85), "U+0085");
}

}  // namespace
}  // namespace mf
