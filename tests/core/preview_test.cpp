/*
 * Checks the two plain readings of marked-up text: one line with blanks for line breaks, and the
 * edit preview with real line breaks. The overflow tests run the edit preview first and then ask
 * which of its characters do not fit the window. The mapped variants must give the same texts as
 * the plain ones, plus one markup range for each character shown.
 */
#include <gtest/gtest.h>

#include "edit/preview.h"

namespace mf {
namespace {

// Only the exact "(return)" becomes a blank; "(Return)" is dropped like another group. A group
// ends at its first ")", so "a(b(c)d)e" leaves "ad)e", and a "(" that is never closed stays
// visible.
TEST(VisibleText, DropsTagsAndTurnsLineBreaksIntoBlanks) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"Hello(return)World", "Hello World"},
        {"(Pause:5)Hi(TextSpeed:2) there", "Hi there"},
        {"a)b(c)d", "a)bd"},
        {"(a", "(a"},
        {"a(b(c)d)e", "ad)e"},
        {"", ""},
        {"x(Return)y", "xy"},
        {"{1A}(return)", "{1A} "},
        {"(a)(b)(", "("},
    };
    for (const auto& [text, preview] : cases) {
        EXPECT_EQ(visible_text(text), preview) << text;
    }
}

TEST(EditPreview, StartsANewLineAtEveryReturn) {
    EXPECT_EQ(edit_preview("Hello(return)World"), "Hello\r\nWorld");
    EXPECT_EQ(edit_preview("(Pause:9)a(return)(return)"), "a\r\n\r\n");
}

// The red ranges count characters of the edit preview, not of the markup: tags take no room and
// each "(return)" counts as two, CR and LF.
struct OverflowCase {
    const char* text;
    std::vector<Range> red;
};

class OverflowTest : public testing::TestWithParam<OverflowCase> {};

TEST_P(OverflowTest, MarksWhatTheWindowCannotShow) {
    EXPECT_EQ(overflow_ranges(edit_preview(GetParam().text)), GetParam().red) << GetParam().text;
}

const std::string k20(20, 'a');
const std::string k25(25, 'b');

// A line holds 20 characters and the window two lines, so a third line is red from its first
// character. With two lines of 25, the first is red from 20 for 6, its CR included. The second
// starts at 27, after CR and LF, and is red from 47 for only 5, as no line break follows it.
INSTANTIATE_TEST_SUITE_P(
    Lines, OverflowTest,
    testing::Values(OverflowCase{"Hello(return)World", {}},
                    OverflowCase{"aaaaaaaaaaaaaaaaaaaa", {}},
                    OverflowCase{"aaaaaaaaaaaaaaaaaaaaX", {{20, 1}}},
                    OverflowCase{"(Pause:9)aaaaaaaaaaaaaaaaaaaa", {}},
                    // the 21st character on, and the CR of its line break
                    OverflowCase{"aaaaaaaaaaaaaaaaaaaaXY(return)b", {{20, 3}}},
                    OverflowCase{"abc(return)def(return)ghi", {{10, 3}}},
                    // an empty third line shows no red
                    OverflowCase{"abc(return)def(return)", {{10, 0}}},
                    // a repeated long line is marked where it stands
                    OverflowCase{"bbbbbbbbbbbbbbbbbbbbbbbbb(return)bbbbbbbbbbbbbbbbbbbbbbbbb",
                                 {{20, 6}, {47, 5}}},
                    // a line that is part of an earlier longer line
                    OverflowCase{"xxabc(return)abc(return)abc", {{12, 3}}}, OverflowCase{"", {}}));

// The mapped previews are the plain ones, and each character points at the
// markup it comes from.
struct MappedCase {
    const char* text;
    std::vector<Range> visible_source;
};

class MappedPreviewTest : public testing::TestWithParam<MappedCase> {};

TEST_P(MappedPreviewTest, PointsEachCharacterAtItsMarkup) {
    const std::string_view text = GetParam().text;
    const MappedPreview visible = map_visible_text(text);
    EXPECT_EQ(visible.text, visible_text(text));
    EXPECT_EQ(visible.source, GetParam().visible_source);
    // Both CR and LF of a line break must point at the whole "(return)" they come from, so
    // neighbouring characters can share one source range.
    const MappedPreview edit = map_edit_preview(text);
    EXPECT_EQ(edit.text, edit_preview(text));
    // The loop below indexes `source` by positions in `text`, so a difference in size has to stop
    // the test here.
    ASSERT_EQ(edit.source.size(), edit.text.size());
    for (std::size_t i = 0; i < edit.text.size(); ++i) {
        const Range from = edit.source[i];
        if (edit.text[i] == '\r' || edit.text[i] == '\n') {
            EXPECT_EQ(text.substr(from.start, from.length), "(return)") << i;
        } else {
            EXPECT_EQ(from.length, 1u) << i;
            EXPECT_EQ(text[from.start], edit.text[i]) << i;
        }
    }
}

// The ")" of a "(return)" does not close a group around it: in "x(b(return)c)d" the group runs
// from 1 to the ")" at 12, and only x and d remain. With "(c)" in that place, as in "a(b(c)d)e",
// the first ")" does close it.
INSTANTIATE_TEST_SUITE_P(Texts, MappedPreviewTest,
                         testing::Values(MappedCase{"", {}}, MappedCase{"Hi", {{0, 1}, {1, 1}}},
                                         MappedCase{"a(Pause:5)b", {{0, 1}, {10, 1}}},
                                         MappedCase{"a(return)b", {{0, 1}, {1, 8}, {9, 1}}},
                                         // a line break inside a group goes with it
                                         MappedCase{"x(b(return)c)d", {{0, 1}, {13, 1}}},
                                         MappedCase{"a(b(c)d)e", {{0, 1}, {6, 1}, {7, 1}, {8, 1}}},
                                         MappedCase{"(a", {{0, 1}, {1, 1}}},
                                         MappedCase{"{1A}", {{0, 1}, {1, 1}, {2, 1}, {3, 1}}}));

}  // namespace
}  // namespace mf
