#include <gtest/gtest.h>

#include "edit/script_size.h"

namespace mf {
namespace {

Row entry(std::string text, std::string portrait = "None", std::string coloured = "?") {
    return {"1", std::move(portrait), std::move(text), std::move(coloured), ""};
}

struct SizeCase {
    const char* name;
    Row row;
    std::optional<std::size_t> size;
};

class EncodedSize : public testing::TestWithParam<SizeCase> {};

TEST_P(EncodedSize, CountsTheHeadCodesTheBodyAndTheTerminator) {
    EXPECT_EQ(encoded_size(GetParam().row), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EncodedSize,
    testing::Values(SizeCase{"Empty", entry(""), 1},                       // FF
                    SizeCase{"PlainText", entry("Hi"), 3},                 // 27 48 FF
                    SizeCase{"ColourCode", entry("Hi", "None", "No"), 5},  // 05 00 ...
                    SizeCase{"PortraitCode", entry("Hi", "Tamsel"), 5},    // 04 03 ...
                    SizeCase{"BothCodes", entry("Hi", "Tamsel", "Yes"), 7},
                    SizeCase{"Tag", entry("(Pause:5)"), 3},         // 01 05 FF
                    SizeCase{"LineBreak", entry("a(return)b"), 4},  // 3A 0D 3B FF
                    SizeCase{"BadTag", entry("(Pause:abc)"), std::nullopt},
                    // A save reads a name it does not know as portrait 0: 04 00.
                    SizeCase{"UnknownPortrait", entry("Hi", "Nobody"), 5}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<Row> script() {
    return {entry("Hello"), entry("(Pause:abc)"), entry("Hi", "Tamsel", "Yes"), entry("")};
}

TEST(ScriptSize, TalliesTheRowsThatEncodeAndCountsTheOthers) {
    ScriptSize size;
    size.assign(script());
    EXPECT_EQ(size.rows(), 4u);
    EXPECT_EQ(size.tally(), (ScriptTally{6 + 7 + 1, 1}));
    EXPECT_EQ(size.size(1), std::nullopt);
    EXPECT_EQ(size.size(2), 7u);
}

struct Edit {
    const char* name;
    std::size_t index;
    Row row;
};

class ScriptSizeEdit : public testing::TestWithParam<Edit> {};

// An update by difference must end where a count from scratch does.
TEST_P(ScriptSizeEdit, EndsWhereAFreshCountDoes) {
    std::vector<Row> rows = script();
    ScriptSize size;
    size.assign(rows);
    const Edit& edit = GetParam();
    const ScriptTally with = size.tally_with(edit.index, encoded_size(edit.row));
    const ScriptTally before = size.tally();

    rows[edit.index] = edit.row;
    ScriptSize fresh;
    fresh.assign(rows);
    EXPECT_EQ(with, fresh.tally());
    EXPECT_EQ(size.tally(), before);  // tally_with changes nothing

    size.set(edit.index, encoded_size(edit.row));
    EXPECT_EQ(size.tally(), fresh.tally());
}

INSTANTIATE_TEST_SUITE_P(Edits, ScriptSizeEdit,
                         testing::Values(Edit{"Longer", 0, entry("Hello there")},
                                         Edit{"Shorter", 2, entry("")},
                                         Edit{"BecomesUnencodable", 0, entry("(TextSpeed:zz)")},
                                         Edit{"BecomesEncodable", 1, entry("(Pause:5)")},
                                         Edit{"StaysUnencodable", 1, entry("(Animation:q)")},
                                         Edit{"LastRow", 3, entry("x", "Veska", "No")}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
