#include <gtest/gtest.h>

#include "edit/preview.h"

namespace mf {
namespace {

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

}  // namespace
}  // namespace mf
