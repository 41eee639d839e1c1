/*
 * Checks how marked-up text is cut into "(...)" groups and "{...}" escapes, and how a group is
 * found from a caret position. One table feeds the same text to the group, escape and whole-part
 * searches, so their results can be compared side by side. The second table asks for the group
 * that ends at a caret and the one that starts there.
 */
#include <gtest/gtest.h>

#include "edit/markup_parts.h"

namespace mf {
namespace {

// A Range is a start and a length, not a start and an end: in "Hi(Pause:5)yo(return)" the second
// group starts at 13 and is 8 long, so it is {13, 8}.
struct PartsCase {
    const char* text;
    std::vector<Range> groups;
    std::vector<Range> escapes;
    std::vector<Range> whole;
};

class MarkupPartsTest : public testing::TestWithParam<PartsCase> {};

TEST_P(MarkupPartsTest, FindsGroupsAndEscapesAsThePreviewAndTheEncoderRead) {
    const auto& c = GetParam();
    EXPECT_EQ(group_ranges(c.text), c.groups);
    EXPECT_EQ(escape_ranges(c.text), c.escapes);
    EXPECT_EQ(whole_parts(c.text), c.whole);
}

// `whole` is not simply both lists joined: in "(Pause:{5})x{1}" the escape {7, 3} lies inside the
// group {0, 11} and is left out, while {12, 3} stands alone and is kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, MarkupPartsTest,
    testing::Values(PartsCase{"", {}, {}, {}}, PartsCase{"Hello", {}, {}, {}},
                    PartsCase{"Hi(Pause:5)yo(return)", {{2, 9}, {13, 8}}, {}, {{2, 9}, {13, 8}}},
                    PartsCase{"a{3A}b{7}", {}, {{1, 4}, {6, 3}}, {{1, 4}, {6, 3}}},
                    // an escape in a tag is part of it
                    PartsCase{"(Pause:{5})x{1}", {{0, 11}}, {{7, 3}, {12, 3}}, {{0, 11}, {12, 3}}},
                    // "(" through the first ")"; a "(" never closed is plain
                    PartsCase{"a(b(c)d)e(f", {{1, 5}}, {}, {{1, 5}}},
                    // a "{" that another "{" follows before any "}" is plain
                    PartsCase{"{a{B}", {}, {{2, 3}}, {{2, 3}}}, PartsCase{"}{", {}, {}, {}}));

struct CaretCase {
    const char* text;
    std::size_t caret;
    std::optional<Range> behind;
    std::optional<Range> in_front;
};

class TagAtCaretTest : public testing::TestWithParam<CaretCase> {};

TEST_P(TagAtCaretTest, FindsTheTagBehindAndInFront) {
    const auto& c = GetParam();
    EXPECT_EQ(group_ending_at(c.text, c.caret), c.behind);
    EXPECT_EQ(group_starting_at(c.text, c.caret), c.in_front);
}

// Looking back from a caret pairs the ")" with the nearest "(" before it: in "(a(b)c)" caret 5
// gives {2, 3}, not a range from the outer "(" at 0.
INSTANTIATE_TEST_SUITE_P(
    Carets, TagAtCaretTest,
    testing::Values(CaretCase{"Hi(Pause:5)there", 11, Range{2, 9}, std::nullopt},
                    CaretCase{"Hi(Pause:5)there", 2, std::nullopt, Range{2, 9}},
                    CaretCase{"(a)(b)", 3, Range{0, 3}, Range{3, 3}},
                    CaretCase{"Hi(Pause:5)there", 12, std::nullopt, std::nullopt},
                    CaretCase{"a)b", 2, std::nullopt, std::nullopt},
                    // a ")" between: no tag ends here
                    CaretCase{"(a)b)", 5, std::nullopt, std::nullopt},
                    CaretCase{"(a(b)c)", 5, Range{2, 3}, std::nullopt},
                    CaretCase{"(abc", 0, std::nullopt, std::nullopt},
                    CaretCase{"", 0, std::nullopt, std::nullopt},
                    CaretCase{"()", 2, Range{0, 2}, std::nullopt}));

}  // namespace
}  // namespace mf
