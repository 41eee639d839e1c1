/*
 * Checks the search through the rows' texts and the search for the same needle within one preview.
 * The row search starts below the selected row, goes on from the top and tries the selected row
 * last, and its hit records whether it wrapped. Both searches skip tags, read a line break as a
 * blank and ignore case, but the preview search answers with a range of the original markup.
 */
#include <gtest/gtest.h>

#include "edit/find.h"

namespace mf {
namespace {

struct FindCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // The views point into string literals, which outlive the cases.
    std::vector<std::string_view> texts;
    std::optional<std::size_t> selected;
    const char* needle;
    // The row and, as second value, whether the search passed the end to reach it.
    std::optional<RowHit> hit;
};

class FindTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindTest, FindsTheNextRowBelowThenFromTheTop) {
    const auto& c = GetParam();
    EXPECT_EQ(find_next(c.texts, c.selected, c.needle), c.hit);
}

// C3 97 and C3 B7 are the multiplication and division signs: their codes differ by 20 hex like a
// capital and its small letter, yet they must not match. With no selection the search already
// begins at the top, so a miss ends it without a second round.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTest,
    testing::Values(
        FindCase{"IgnoresCase", {"x", "Hello there"}, 0, "hello", RowHit{1}},
        // The texts are UTF-8: the capitals of Latin-1 fold as ASCII's do.
        FindCase{"LatinOneLettersIgnoreCaseToo",
                 {"x", "\xC3\x89T\xC3\x89"},
                 0,
                 "\xC3\xA9t\xC3\xA9",
                 RowHit{1}},
        FindCase{"BeyondLatinOneByTheLetter",
                 {"\xC5\x92uvre", "\xC5\x93uvre"},
                 1,
                 "\xC5\x93u",
                 RowHit{1, true}},
        FindCase{"NoFoldingIntoAnotherLetter", {"x", "\xC3\x97"}, 0, "\xC3\xB7", std::nullopt},
        FindCase{"TagsNeverMatch", {"x", "(Pause:5)Hi", "a Pause b"}, 0, "pause", RowHit{2}},
        FindCase{"LineBreakIsABlank", {"x", "end(return)start"}, 0, "end start", RowHit{1}},
        FindCase{"EscapesMatch", {"x", "a{1A}b"}, 0, "{1a}", RowHit{1}},
        FindCase{"SkipsTheSelectedRow", {"abc", "abc", "x", "abc"}, 1, "abc", RowHit{3}},
        FindCase{"WrapsToTheTop", {"abc", "x", "y"}, 1, "abc", RowHit{0, true}},
        FindCase{"WrapsToTheSelectedRowLast", {"x", "abc", "y"}, 1, "abc", RowHit{1, true}},
        FindCase{"LastRowSelectedWraps", {"abc", "abc"}, 1, "abc", RowHit{0, true}},
        FindCase{"NowhereAtAll", {"abc", "x", "y"}, 1, "zzz", std::nullopt},
        FindCase{"EmptyNeedleFindsNothing", {"x", "y"}, 0, "", std::nullopt},
        FindCase{"NoSelectionStartsAtTheTop", {"abc", "x"}, std::nullopt, "abc", RowHit{0}},
        FindCase{"NoSelectionDoesNotWrap", {"x", "y"}, std::nullopt, "abc", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Find, SearchesTheLastOf512Rows) {
    std::vector<std::string_view> texts(512, "nothing");
    texts[511] = "the end";
    EXPECT_EQ(find_next(texts, 0, "END"), RowHit{511});
}

// With 5 rows and row 2 selected the order is 3, 4, 0, 1, 2. The callback refuses each row, which
// makes the search run its full round.
TEST(NextRow, LooksAtEveryRowOnceFromTheOneAfterTheSelected) {
    std::vector<std::size_t> asked;
    EXPECT_EQ(next_row(5, 2,
                       [&](std::size_t row) {
                           asked.push_back(row);
                           return false;
                       }),
              std::nullopt);
    EXPECT_EQ(asked, (std::vector<std::size_t>{3, 4, 0, 1, 2}));
}

struct HighlightCase {
    const char* text;
    const char* needle;
    // Start and length in bytes of the markup, tags included.
    std::optional<Range> markup;
};

class FindInPreviewTest : public testing::TestWithParam<HighlightCase> {};

TEST_P(FindInPreviewTest, GivesTheHitInTheMarkup) {
    EXPECT_EQ(find_in_preview(GetParam().text, GetParam().needle), GetParam().markup);
}

// "hi there" has 8 characters, but its hit in "Hi(Pause:5) there" spans 2 + 9 + 6 = 17 bytes. A
// needle ending in a blank can match a line break, and the range then covers the whole "(return)":
// 1 + 8 = 9.
INSTANTIATE_TEST_SUITE_P(
    Texts, FindInPreviewTest,
    testing::Values(HighlightCase{"Hello there", "THERE", Range{6, 5}},
                    // a hit across a tag takes the tag with it
                    HighlightCase{"Hi(Pause:5) there", "hi there", Range{0, 17}},
                    HighlightCase{"end(return)start", "d s", Range{2, 10}},
                    HighlightCase{"end(return)", "d ", Range{2, 9}},
                    HighlightCase{"(Pause:5)Hi", "pause", std::nullopt},
                    // Positions are bytes of the UTF-8 markup.
                    HighlightCase{"M\xC3\xBChle M\xC3\x9CHLE", "m\xC3\xBChle", Range{0, 6}},
                    HighlightCase{"Die M\xC3\x9CHLE", "m\xC3\xBChle", Range{4, 6}},
                    HighlightCase{"abc", "", std::nullopt}));

}  // namespace
}  // namespace mf
