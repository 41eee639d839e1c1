// The game's text window as the game counts it: a glyph is one column,
// however the markup writes it; a tag takes none; a line break starts the
// next line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "edit/game_layout.h"
#include "edit/lint.h"

namespace mf {
namespace {

using testing::ElementsAre;

// One markup text with the layout expected of it. The column counts cover the lines of the text,
// the glyphs just its first line.
struct LayoutCase {
    const char* name;
    std::string markup;
    std::vector<std::size_t> columns;  // per line
    std::vector<std::string> shown;    // the glyphs of the first line
};

// GoogleTest finds this overload through the namespace of the type and prints the name instead of
// the object's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class GameLayoutCase : public testing::TestWithParam<LayoutCase> {};

TEST_P(GameLayoutCase, CountsColumnsAsTheGameDoes) {
    const auto layout = game_layout(GetParam().markup);
    ASSERT_TRUE(layout.has_value());
    std::vector<std::size_t> columns;
    for (const GameLine& line : layout->lines) {
        columns.push_back(line.columns());
    }
    EXPECT_EQ(columns, GetParam().columns);
    std::vector<std::string> shown;
    // front() needs a line to be there; even the empty text gives one, with 0 columns.
    for (const GameCell& cell : layout->lines.front().cells) {
        shown.emplace_back(shown_glyph(cell.byte));
    }
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameLayoutCase,
    testing::Values(
        LayoutCase{"Empty", "", {0}, {}}, LayoutCase{"Letters", "Hi!", {3}, {"H", "i", "!"}},
        LayoutCase{"AContractionIsOneGlyph", "It's", {3}, {"I", "t", "'s"}},
        LayoutCase{"TwoDotsAreOneGlyph", "Hm...", {4}, {"H", "m", "..", "."}},
        LayoutCase{"AnEscapeIsOneGlyph", "a{E4}b{80}", {4}, {"a", "{E4}", "b", "{80}"}},
        LayoutCase{"ATextDigit", "12", {2}, {"1", "2"}},
        LayoutCase{"TagsTakeNone", "(Pause:5)a(TextSpeed:{C})b(Animation:1)", {2}, {"a", "b"}},
        LayoutCase{"CodesInTheTextTakeNone", "a(Colour:1)b(Portrait:3)c", {3}, {"a", "b", "c"}},
        LayoutCase{"ALineBreak", "ab(return)cde", {2, 3}, {"a", "b"}},
        LayoutCase{"ALineBreakAtTheEnd", "ab(return)", {2, 0}, {"a", "b"}},
        // What has no glyph still takes its column: the game draws
        // whatever its font holds there.
        LayoutCase{"ACharacterWithoutAGlyph", "caf\xE9", {4}, {"c", "a", "f", "2"}},
        LayoutCase{
            "AMistypedTag", "(Pasue:3)", {9}, {"I", "P", "a", "s", "u", "e", "{3A}", "3", "J"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sources are start and length in the markup. The tag fills positions 3 to 11 and gets no cell, so
// "{80}" starts at 12 and ".." at 16; the line break takes 18 to 25, which puts "b" at 26.
TEST(GameLayout, GivesEachCellThePartOfTheMarkupItWasWrittenFor) {
    const auto layout = game_layout("a's(Pause:5){80}..(return)b");
    ASSERT_TRUE(layout);
    // Both lines are indexed below, so a different count has to stop the test.
    ASSERT_EQ(layout->lines.size(), 2u);
    std::vector<Range> sources;
    for (const GameCell& cell : layout->lines[0].cells) {
        sources.push_back(cell.source);
    }
    EXPECT_THAT(sources, ElementsAre(Range{0, 1}, Range{1, 2}, Range{12, 4}, Range{16, 2}));
    EXPECT_EQ(layout->lines[1].cells.at(0).source, (Range{26, 1}));
}

// One text for each cause: an argument that is no number, a byte that would end the string, and a
// tag left open. The result is then empty instead of a layout of the part before the fault.
TEST(GameLayout, IsNothingWhereTheTextCannotBeEncoded) {
    EXPECT_FALSE(game_layout("(Pause:x)"));
    EXPECT_FALSE(game_layout("a{FF}"));
    EXPECT_FALSE(game_layout("(Pause:"));
}

// Beyond the window: from the 21st column of a line on, and every line
// from the third on.
struct OverflowCase {
    const char* name;
    std::string markup;
    // One range for each cell beyond the window, in markup positions; neighbouring cells are not
    // joined.
    std::vector<Range> overflow;
    // Counts columns, so an escape of four characters adds one.
    std::size_t columns_over;
};

void PrintTo(const OverflowCase& c, std::ostream* os) {
    *os << c.name;
}

class GameOverflow : public testing::TestWithParam<OverflowCase> {};

TEST_P(GameOverflow, IsWhatTheWindowCannotShow) {
    const auto layout = game_layout(GetParam().markup);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->overflow(), GetParam().overflow);
    EXPECT_EQ(layout->columns_over(), GetParam().columns_over);
    // An empty third line leaves this at 0, and such a text still fits.
    EXPECT_EQ(layout->fits(), GetParam().columns_over == 0);
}

// "It's" and the blank take 4 columns and the 32 dots pair up into 16, which makes exactly 20. In
// the case with both kinds, two letters too many sit at 20 and 21; the breaks fill 22 to 29 and 31
// to 38, so the third line's "c" is at 39.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverflow,
    testing::Values(
        OverflowCase{"Fits", "abcdefghijklmnopqrst(return)abcdefghijklmnopqrst", {}, 0},
        OverflowCase{"OneColumnTooMany", std::string(21, 'a'), {Range{20, 1}}, 1},
        // 20 glyphs written in 40 characters fit; a tag between them too.
        OverflowCase{"ContractionsFit", "It's(Pause:5) " + std::string(32, '.'), {}, 0},
        OverflowCase{"EscapesCountOne", std::string(20, 'a') + "{E4}", {Range{20, 4}}, 1},
        OverflowCase{"AThirdLine", "a(return)b(return)cd", {Range{18, 1}, Range{19, 1}}, 2},
        OverflowCase{"BothAtOnce",
                     std::string(22, 'a') + "(return)b(return)c",
                     {Range{20, 1}, Range{21, 1}, Range{39, 1}},
                     3},
        OverflowCase{"AnEmptyThirdLine", "a(return)b(return)", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameLayout, LintCountsColumnsAsTheGameDoes) {
    Entry e;
    e.number = 1;
    e.text = "It's " + std::string(32, '.');  // 20 columns, 37 characters
    EXPECT_TRUE(lint_entry(e).empty());
    // The text filled the line exactly, so this one glyph is the 21st column, and the message
    // quotes it as it stands in the markup.
    e.text += "{E4}";
    const auto problems = lint_entry(e);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, ProblemKind::Overflow);
    EXPECT_EQ(problems[0].message, "line 1 has 21 columns; \"{E4}\" is beyond the 20th");
}

// The codes are decimal here: 64 is 40 hex, the "a", and 98 is 62 hex, the "2". A code without a
// glyph gives its hex escape.
TEST(ShownGlyph, IsTheGlyphOrTheEscape) {
    EXPECT_EQ(shown_glyph(64), "a");
    EXPECT_EQ(shown_glyph(32), "A");
    EXPECT_EQ(shown_glyph(62), "'s");
    EXPECT_EQ(shown_glyph(94), "..");
    EXPECT_EQ(shown_glyph(98), "2");
    EXPECT_EQ(shown_glyph(0x80), "{80}");
}

// What reads like a tag but is none shows as text, parentheses and all.
struct MistypedCase {
    const char* text;
    // Start and length of the parts that look like a tag, parentheses included.
    std::vector<Range> mistyped;
};

void PrintTo(const MistypedCase& c, std::ostream* os) {
    *os << c.text;
}

class MistypedTags : public testing::TestWithParam<MistypedCase> {};

TEST_P(MistypedTags, AreWordsInParenthesesThatAreNoTag) {
    EXPECT_EQ(mistyped_tags(GetParam().text), GetParam().mistyped);
}

// A candidate starts with an ASCII letter right behind the parenthesis, which rules out "(123)",
// "( x)" and the umlaut. Case counts, so "(Return)" is reported. A second "(" starts anew: in
// "(Pa(use:3)" the range begins at 3 and has 7 characters. A blank without a colon before it, as
// in "(a b)", or a missing ")" gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MistypedTags,
    testing::Values(MistypedCase{"Hi(Pasue:3)!", {Range{2, 9}}},
                    MistypedCase{"Hi (pause:5) x", {Range{3, 9}}},
                    MistypedCase{"(Textspeed:2)", {Range{0, 13}}},
                    MistypedCase{"(Oops)", {Range{0, 6}}}, MistypedCase{"(Return)", {Range{0, 8}}},
                    MistypedCase{"(Pause:5)(TextSpeed:{C})(return)", {}},
                    MistypedCase{"(Pause:", {}}, MistypedCase{"(a b)", {}},
                    MistypedCase{"(123)", {}}, MistypedCase{"( x)", {}},
                    MistypedCase{"(\xC3\x84mter)", {}}, MistypedCase{"(Pa(use:3)", {Range{3, 7}}},
                    MistypedCase{"(x:1 (y))", {Range{5, 3}}},
                    MistypedCase{"(Pasue:3)(Pausse:2)", {Range{0, 9}, Range{9, 10}}}));

TEST(MistypedTags, AreNamedByLint) {
    Entry e;
    e.number = 1;
    e.text = "Hi(Pasue:3)!";
    const auto problems = lint_entry(e);
    // The kinds are collected because this text raises other problems too; the test asks just that
    // this one is among them.
    std::vector<ProblemKind> kinds;
    for (const Problem& p : problems) {
        kinds.push_back(p.kind);
    }
    // Its parentheses and colon have no glyph either, as any text.
    EXPECT_THAT(kinds, testing::Contains(ProblemKind::NotATag));
    for (const Problem& p : problems) {
        if (p.kind == ProblemKind::NotATag) {
            EXPECT_THAT(p.message, testing::StartsWith("\"(Pasue:3)\" is no tag the game knows"));
        }
    }
}

}  // namespace
}  // namespace mf
