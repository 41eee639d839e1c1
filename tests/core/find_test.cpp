#include <gtest/gtest.h>

#include "edit/find.h"

namespace mf {
namespace {

struct FindCase {
    const char* name;
    std::vector<std::string_view> texts;
    std::optional<std::size_t> selected;
    const char* needle;
    std::optional<std::size_t> hit;
};

class FindTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindTest, FindsTheNextRowBelow) {
    const auto& c = GetParam();
    EXPECT_EQ(find_next(c.texts, c.selected, c.needle), c.hit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindTest,
    testing::Values(FindCase{"IgnoresCase", {"x", "Hello there"}, 0, "hello", 1},
                    FindCase{"TagsNeverMatch", {"x", "(Pause:5)Hi", "a Pause b"}, 0, "pause", 2},
                    FindCase{"LineBreakIsABlank", {"x", "end(return)start"}, 0, "end start", 1},
                    FindCase{"EscapesMatch", {"x", "a{1A}b"}, 0, "{1a}", 1},
                    FindCase{"SkipsTheSelectedRow", {"abc", "abc", "x", "abc"}, 1, "abc", 3},
                    FindCase{"LastRowSelected", {"abc", "abc"}, 1, "abc", std::nullopt},
                    FindCase{"NeverWraps", {"abc", "x", "y"}, 1, "abc", std::nullopt},
                    FindCase{"EmptyNeedleFindsNothing", {"x", "y"}, 0, "", std::nullopt},
                    FindCase{"NoSelectionStartsAtTheTop", {"abc", "x"}, std::nullopt, "abc", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Find, SearchesTheLastOf512Rows) {
    std::vector<std::string_view> texts(512, "nothing");
    texts[511] = "the end";
    EXPECT_EQ(find_next(texts, 0, "END"), 511u);
}

}  // namespace
}  // namespace mf
