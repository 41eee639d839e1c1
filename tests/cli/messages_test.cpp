#include <gtest/gtest.h>

#include "cli/json_script.h"
#include "cli/messages.h"
#include "script_rom.h"

namespace mf::cli {
namespace {

struct NonLatin1 {
    std::string text;
    std::size_t offset;
    std::string says;
};

void PrintTo(const NonLatin1& c, std::ostream* os) {
    *os << c.says;
}

class DescribeNonLatin1 : public testing::TestWithParam<NonLatin1> {};

TEST_P(DescribeNonLatin1, NamesTheCharacterAndItsPosition) {
    EXPECT_EQ(describe_non_latin1(GetParam().text, GetParam().offset), GetParam().says);
}

// Positions count characters, not bytes: "é" before the fault is one.
INSTANTIATE_TEST_SUITE_P(
    Texts, DescribeNonLatin1,
    testing::Values(
        NonLatin1{"\xC3\xA9\xE2\x82\xAC", 2,
                  "character U+20AC \"\xE2\x82\xAC\" at position 2 is above U+00FF, beyond "
                  "the game's 8-bit codes"},
        NonLatin1{"\xF0\x9F\x90\x9F", 0,
                  "character U+1F41F \"\xF0\x9F\x90\x9F\" at position 1 is above U+00FF, "
                  "beyond the game's 8-bit codes"},
        NonLatin1{"a\xE9z", 1, "byte E9 at position 2 is not UTF-8"},
        NonLatin1{"\xE0\x80\x80", 0, "byte E0 at position 1 is not UTF-8"},  // overlong
        NonLatin1{"\xED\xA0\x80", 0, "byte ED at position 1 is not UTF-8"},  // surrogate
        NonLatin1{"ab\xE2\x82", 2, "byte E2 at position 3 is not UTF-8"}));  // cut short

TEST(PrintableUtf8, KeepsGoodSequencesAndSpellsOutBrokenBytes) {
    EXPECT_EQ(printable_utf8("a\xC3\xA9\xE9\xE2\x82\xAC\x80z"), "a\xC3\xA9\\xE9\xE2\x82\xAC\\x80z");
}

TEST(JsonScript, EveryEightBitCharacterSurvivesTheJson) {
    std::string all;
    for (int c = 1; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    const std::vector<Row> rows{{"1", "Tamsel", all, "Yes", "0004"}, {"2", "?", "", "", "1204"}};
    auto back = parse_script_json(script_to_json(rows), "s.json");
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_TRUE(back->faults.empty());
    ASSERT_EQ(back->rows.size(), 2u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(back->rows[i].portrait, rows[i].portrait);
        EXPECT_EQ(back->rows[i].text, rows[i].text);
        EXPECT_EQ(back->rows[i].coloured, rows[i].coloured);
    }
}

}  // namespace
}  // namespace mf::cli
