#include <gtest/gtest.h>

#include "edit/glyph_marks.h"

namespace mf {
namespace {

struct MarkCase {
    const char* text;
    std::vector<std::size_t> positions;
    std::vector<std::string> shown;
};

class GlyphMarksTest : public testing::TestWithParam<MarkCase> {};

TEST_P(GlyphMarksTest, MarksWhatTheGameShowsOtherwise) {
    const auto marks = glyph_marks(GetParam().text);
    std::vector<std::size_t> positions;
    std::vector<std::string> shown;
    for (const auto& mark : marks) {
        positions.push_back(mark.position);
        shown.push_back(mark.shown);
    }
    EXPECT_EQ(positions, GetParam().positions);
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GlyphMarksTest,
    testing::Values(MarkCase{"Hello, world!", {}, {}},
                    // characters 231 to 254 stand for glyphs: é a digit, ü ".."
                    MarkCase{"Caf\xE9 \xFC", {3, 5}, {"2", ".."}},
                    // positions are the markup's, behind a tag and an escape
                    MarkCase{"(Pause:5){3A}$", {13}, {"E"}}, MarkCase{"a~", {1}, {""}},
                    // a text that cannot be encoded has no marks, only a refusal
                    MarkCase{"(Pause:x)\xE9", {}, {}}));

TEST(GlyphMarkReason, SaysWhatIsWrittenAndShown) {
    EXPECT_EQ(glyph_mark_reason({3, 0xE9, 98, "2"}),
              "\"\xC3\xA9\" has no glyph in the game; it is written as byte 62, which the game "
              "shows as \"2\"");
    EXPECT_EQ(glyph_mark_reason({0, '~', 126, ""}),
              "\"~\" has no glyph in the game; it is written as byte 7E, which is no glyph "
              "either");
}

}  // namespace
}  // namespace mf
