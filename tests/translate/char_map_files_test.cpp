// Where a character map comes from and goes to: the language's starting
// map, the suggestion check makes for a character, and Thingy tables, the
// form ROM hackers' tools share.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "translate/project_check.h"
#include "translate/starting_char_map.h"
#include "translate/thingy_table.h"

namespace mf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Tells a character with no mapping (nullopt) from one that is mapped to nothing (an empty
// string). A mapping to a byte fails the calling test here, as a starting map is expected to give
// spellings alone.
std::optional<std::string> spelling(const CharMap& map, std::string_view character) {
    const CharMapping* m = map.find(character);
    if (!m) {
        return std::nullopt;
    }
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and so does not
    // compile in a function that returns one.
    EXPECT_FALSE(m->to.byte) << character;
    return m->to.text;
}

struct StartCase {
    const char* language;
    const char* character;
    // nullopt demands that the map has no mapping at all; "" demands a mapping that drops the
    // character.
    std::optional<std::string> spelt;
};

// GoogleTest finds this overload by the argument's type and names the case with it in a failure,
// instead of dumping the struct's bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.language << " " << c.character;
}

class StartingCharMap : public testing::TestWithParam<StartCase> {};

TEST_P(StartingCharMap, SpellsTheLanguagesLettersInTheGamesCharacters) {
    EXPECT_EQ(spelling(starting_char_map(GetParam().language), GetParam().character),
              GetParam().spelt);
}

// The same character may differ by language: C3 BC is \"ue\" for German in the suggestions below
// but \"u\" for French here. The region in de_AT does not keep the German letters from applying,
// and ja, which has no mapping for C3 A4, still gets the typography. C2 AD maps to an empty
// spelling, which is not the same as the nullopt cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartingCharMap,
    testing::Values(StartCase{"de", "\xC3\xA4", "ae"}, StartCase{"de", "\xC3\x9C", "Ue"},
                    StartCase{"de", "\xC3\x9F", "ss"}, StartCase{"de", "\xE1\xBA\x9E", "SS"},
                    StartCase{"de_AT", "\xC3\xB6", "oe"},
                    // German has no é of its own: check suggests one.
                    StartCase{"de", "\xC3\xA9", std::nullopt}, StartCase{"fr", "\xC3\xA9", "e"},
                    StartCase{"fr", "\xC5\x93", "oe"}, StartCase{"fr", "\xC3\x87", "C"},
                    StartCase{"fr", "\xC3\xBC", "u"}, StartCase{"fr", "\xC3\x9F", std::nullopt},
                    // Typography, for every language.
                    StartCase{"de", "\xE2\x80\x9E", "'"}, StartCase{"fr", "\xC2\xAB", "'"},
                    StartCase{"ja", "\xE2\x80\xA6", "..."}, StartCase{"pt_BR", "\xE2\x80\x93", " "},
                    StartCase{"de", "\xC2\xA0", " "}, StartCase{"de", "\xC2\xAD", ""},
                    StartCase{"ja", "\xC3\xA4", std::nullopt}));

// refuse_mapping answers nullopt for a mapping it accepts. Checking the built-in maps with it
// keeps them to the rules that hold for other mappings, so a new language or letter should be
// covered by this list too.
TEST(StartingCharMap, EveryMappingOfEveryLanguageIsOneTheMapTakes) {
    for (const char* language : {"de", "fr", "es", "it", "pt_BR", "nl", "ja", "fi"}) {
        const CharMap map = starting_char_map(language);
        EXPECT_FALSE(map.empty()) << language;
        for (const CharMapping& m : map.mappings()) {
            EXPECT_EQ(refuse_mapping(m), std::nullopt) << language << " " << m.from;
        }
    }
}

struct SuggestCase {
    const char* language;
    const char* character;
    // nullopt means that no suggestion may be made; an empty string is itself a suggestion, namely
    // to leave the character out.
    std::optional<std::string> suggested;
};

void PrintTo(const SuggestCase& c, std::ostream* os) {
    *os << c.language << " " << c.character;
}

class SuggestedMapping : public testing::TestWithParam<SuggestCase> {};

TEST_P(SuggestedMapping, IsTheStartingMapsOrTheLetterWithoutItsAccent) {
    const auto s = suggested_mapping(GetParam().character, GetParam().language);
    if (!GetParam().suggested) {
        // The streamed text is evaluated only when the expectation fails, and then s holds a
        // value, so reading it is fine. The early return keeps the checks below from reading the
        // missing expected text.
        EXPECT_FALSE(s) << s->text;
        return;
    }
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text, *GetParam().suggested);
    EXPECT_FALSE(s->byte);
}

// These cases show the order of the two sources. German C3 BC gives \"ue\" from the starting map,
// not the bare \"u\"; German C3 A9 has no mapping there, as the cases above show, and falls back
// to \"e\". The last two have neither source and get no suggestion.
INSTANTIATE_TEST_SUITE_P(
    Cases, SuggestedMapping,
    testing::Values(SuggestCase{"de", "\xC3\xBC", "ue"}, SuggestCase{"fr", "\xC3\xBC", "u"},
                    SuggestCase{"de", "\xC3\xA9", "e"}, SuggestCase{"ja", "\xC3\xB1", "n"},
                    SuggestCase{"es", "\xC2\xBF", ""}, SuggestCase{"de", "\xE2\x80\x99", "'"},
                    SuggestCase{"de", "\xE2\x82\xAC", std::nullopt},
                    SuggestCase{"de", "\xE6\x97\xA5", std::nullopt}));

// What check says of a character the game has no glyph for and the map
// does not map: each character once, what the game shows, and the mapping
// that would spell it.
TEST(UnmappedCharacters, AreNamedOnceWithWhatTheGameShowsAndAMapping) {
    ProjectEntry e;
    e.original.number = 1;
    // The literal is split before the \"e\" because a hex escape takes in every hex digit that
    // follows: \\x9Fe would be read as one escape. C3 BC stands in the text twice, at characters 3
    // and 9, to show that it is reported once.
    e.translation =
        "Gr\xC3\xBC\xC3\x9F"
        "e, M\xC3\xBChle! caf\xC3\xA9 \xC2\xA4 (Pasue:3)";
    e.status = EntryStatus::Translated;
    // The map is empty, so the spellings proposed in the messages can come only from the language.
    const auto problems = unmapped_character_problems(e, CharMap{}, "de");
    std::vector<std::string> messages;
    for (const Problem& p : problems) {
        EXPECT_EQ(p.kind, ProblemKind::NoGlyph);
        messages.push_back(p.message);
    }
    ASSERT_EQ(messages.size(), 4u) << testing::PrintToString(messages);
    // The order of the messages is left open. Positions count characters from 1, not bytes: é is
    // character 18, though the three two-byte characters before it put it at byte 21. The misspelt
    // tag at the end of the text adds no message of this kind.
    EXPECT_THAT(messages,
                testing::UnorderedElementsAre(
                    HasSubstr("\"\xC3\xBC\" (first at character 3) has no glyph in the game and "
                              "no mapping; the game shows \"..\" for it; a mapping \"\xC3\xBC\" "
                              "\xE2\x86\x92 \"ue\" in the character map spells it in the game's "
                              "characters"),
                    HasSubstr("\"\xC3\x9F\" (first at character 4)"),
                    HasSubstr("\"\xC3\xA9\" (first at character 18) has no glyph in the game and "
                              "no mapping; the game shows \"2\" for it; a mapping \"\xC3\xA9\" "
                              "\xE2\x86\x92 \"e\""),
                    HasSubstr("\"\xC2\xA4\" (first at character 20) has no glyph in the game and "
                              "no mapping; the game has no glyph at all for the byte written")));
    // This character has no suggested spelling, so its message has to name both ways out, a
    // spelling or a drawn byte. It is picked by its start because the order is not fixed.
    for (const std::string& m : messages) {
        if (m.starts_with("\"\xC2\xA4\"")) {
            EXPECT_THAT(m, HasSubstr("a mapping of \"\xC2\xA4\" in the character map (to a "
                                     "spelling, or to a byte with a glyph drawn for it) fixes it"));
        }
    }
    // Mapped, a character is none of check's business; an untranslated
    // entry has none.
    CharMap map({{"\xC3\xBC", {"ue", {}}}, {"\xC3\x9F", {"", 0x80}}});
    // Both forms of mapping settle a character, the spelling as well as the byte, so two of the
    // four problems remain.
    EXPECT_EQ(unmapped_character_problems(e, map, "de").size(), 2u);
    // The status still says Translated; the missing text alone is what leaves nothing to report.
    e.translation.reset();
    EXPECT_THAT(unmapped_character_problems(e, CharMap{}, "de"), IsEmpty());
}

TEST(ThingyTable, IsTheGamesTableWithTheDrawnBytesIn) {
    // A mapping holds either a spelling or a byte. The third one is a spelling, which a table of
    // single bytes has no line for, so it must not show up in the output.
    const CharMap map({{"\xC3\xBC", {"", 0x80}},
                       {"\xC3\xA9", {"", 0x62}},  // the team drew é over the 2
                       {"\xC3\xA4", {"ae", {}}}});
    const std::string table = thingy_table(map);
    EXPECT_THAT(table, HasSubstr("\n/FF\n*0D\n"));
    // The line breaks around each entry make the search match whole lines, so that 20=A is not
    // found inside a longer entry.
    for (const char* line : {"\n20=A\n", "\n40=a\n", "\n3E='s\n", "\n5E=..\n", "\n5F= \n",
                             "\n60=0\n", "\n69=9\n", "\n80=\xC3\xBC\n", "\n62=\xC3\xA9\n"}) {
        EXPECT_THAT(table, HasSubstr(line)) << line;
    }
    // Byte 62 now stands for é. If the digit's own line were written as well, the table would give
    // one byte two meanings.
    EXPECT_THAT(table, testing::Not(HasSubstr("=2\n")));
    EXPECT_THAT(table, testing::Not(HasSubstr("=ae")));
    // Read back, it gives the bytes and nothing else.
    auto read = read_thingy_table(table, CharMap{});
    ASSERT_TRUE(read.ok()) << error_text(read.error());
    EXPECT_EQ(read->map, CharMap({{"\xC3\xBC", {"", 0x80}}, {"\xC3\xA9", {"", 0x62}}}));
    EXPECT_THAT(read->added, testing::UnorderedElementsAre("\"\xC3\xBC\" \xE2\x86\x92 {80}",
                                                           "\"\xC3\xA9\" \xE2\x86\x92 {62}"));
    EXPECT_THAT(read->ignored, IsEmpty());
    // Into the map it came from, it changes nothing.
    auto again = read_thingy_table(table, map);
    ASSERT_TRUE(again.ok());
    // The map still has its spelling of C3 A4, although the table does not mention it: reading
    // merges into the given map and does not replace it.
    EXPECT_EQ(again->map, map);
    EXPECT_THAT(again->added, IsEmpty());
}

struct TableLineCase {
    const char* name;
    std::string line;
    std::vector<std::string> added;
    // When `added` is empty too, the line must be passed over without a word.
    std::string ignored;  // empty: nothing ignored
};

void PrintTo(const TableLineCase& c, std::ostream* os) {
    *os << c.name;
}

class ThingyLine : public testing::TestWithParam<TableLineCase> {};

TEST_P(ThingyLine, IsTakenOrSaidWhyNot) {
    // The map starts with a spelling so that one case, 81=, can show a byte taking its place, and
    // so that the refused lines have something they could wrongly change.
    const CharMap start({{"\xC3\xB6", {"oe", {}}}});
    auto read = read_thingy_table("; a table\r\n/FF\r\n" + GetParam().line + "\r\n", start);
    ASSERT_TRUE(read.ok()) << error_text(read.error());
    EXPECT_EQ(read->added, GetParam().added);
    if (GetParam().ignored.empty()) {
        EXPECT_THAT(read->ignored, IsEmpty());
    } else {
        EXPECT_THAT(read->ignored, ElementsAre(GetParam().ignored));
    }
    if (GetParam().added.empty()) {
        EXPECT_EQ(read->map, start);
    }
}

// A line that repeats the game's own glyph is passed over, in lower-case hex too, while a known
// glyph at a different byte is reported, since it points to another game's table. Digits may be
// drawn over, as 62= shows. The case names become part of the test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThingyLine,
    testing::Values(
        TableLineCase{"TheGamesOwnGlyph", "20=A", {}, ""},
        TableLineCase{"TheGamesOwnContraction", "3e='s", {}, ""},
        TableLineCase{"ADrawnByte", "80=\xC3\xBC", {"\"\xC3\xBC\" \xE2\x86\x92 {80}"}, ""},
        TableLineCase{
            "ADrawnByteOverADigit", "62=\xC3\xA9", {"\"\xC3\xA9\" \xE2\x86\x92 {62}"}, ""},
        TableLineCase{
            "ASpellingBecomesAByte", "81=\xC3\xB6", {"\"\xC3\xB6\" \xE2\x86\x92 {81}"}, ""},
        TableLineCase{"ASequenceOfCharacters",
                      "82=\xE2\x80\xA6\xE2\x80\xA6",
                      {"\"\xE2\x80\xA6\xE2\x80\xA6\" \xE2\x86\x92 {82}"},
                      ""},
        TableLineCase{"AGlyphAtAnotherByte",
                      "21=A",
                      {},
                      "line 3: \"A\" is the game's byte 20, not 21; most likely a table of "
                      "another game"},
        TableLineCase{"SeveralBytes",
                      "8081=\xC3\xBC",
                      {},
                      "line 3: 8081 is a sequence of bytes, which a character map cannot give"},
        TableLineCase{
            "NotHexadecimal", "G0=\xC3\xBC", {}, "line 3: \"G0\" is not a byte in hexadecimal"},
        TableLineCase{"NoEquals", "80", {}, "line 3: no \"=\""},
        TableLineCase{"TheTerminator",
                      "FF=\xC3\xBC",
                      {},
                      "line 3: byte {FF} cannot stand for \"\xC3\xBC\": it is the end of a string"},
        TableLineCase{"AControlCode",
                      "01=\xC3\xBC",
                      {},
                      "line 3: byte {1} cannot stand for \"\xC3\xBC\": it is a control code, "
                      "which takes the byte after it as its argument"},
        TableLineCase{"ATag",
                      "83=(",
                      {},
                      "line 3: the mapped text \"(\" holds a parenthesis or a brace, which belong "
                      "to tags and escapes"},
        TableLineCase{"NothingAfterTheEquals", "84=", {}, ""},
        TableLineCase{"AComment", "# 85=x", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThingyTable, RefusesWhatIsNoTable) {
    // The first text is not valid UTF-8, as FC cannot stand alone. The other two have no entry of
    // any kind; the comment case above is accepted with no mapping either, but it has a /FF line.
    for (const std::string& text :
         {std::string("80=\xFC\n"), std::string("; nothing\n\n# here\n"), std::string("")}) {
        auto read = read_thingy_table(text, CharMap{});
        ASSERT_FALSE(read.ok()) << text;
        EXPECT_EQ(read.error().kind, ErrorKind::BadInput);
    }
    // The literal is split so that the digits of 80 do not run into the escape before them. Unless
    // the mark is skipped, it would stick to the first byte number and the line would be lost.
    auto bom = read_thingy_table(
        "\xEF\xBB\xBF"
        "80=\xC3\xBC\n",
        CharMap{});
    ASSERT_TRUE(bom.ok());
    EXPECT_EQ(bom->added.size(), 1u);
}

}  // namespace
}  // namespace mf
