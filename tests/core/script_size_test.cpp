/*
 * Checks how many bytes a row takes once encoded, and the running total kept for a whole script.
 * encoded_size measures one row, or gives no value if it cannot be encoded. ScriptSize keeps those
 * sizes per row, so one edit can be added to the tally as a difference, and the tests compare that
 * with a full recount.
 */
#include <gtest/gtest.h>

#include "edit/script_size.h"

namespace mf {
namespace {

// Without further arguments the row has neither head code, so its size is that of the text plus
// one for the terminator.
Entry entry(std::string text, Portrait portrait = Portrait::None, Colour colour = Colour::Absent) {
    Entry e;
    e.number = 1;
    e.portrait = portrait;
    e.colour = colour;
    e.text = std::move(text);
    return e;
}

struct SizeCase {
    const char* name;
    Entry row;
    std::optional<std::size_t> size;
};

class EncodedSize : public testing::TestWithParam<SizeCase> {};

TEST_P(EncodedSize, CountsTheHeadCodesTheBodyAndTheTerminator) {
    EXPECT_EQ(encoded_size(GetParam().row), GetParam().size);
}

// Each head code costs two bytes, so "Hi" with both takes 2 + 2 + 2 + 1 = 7. Colour::No still
// writes a code; only Colour::Absent leaves it out.
INSTANTIATE_TEST_SUITE_P(
    Rows, EncodedSize,
    testing::Values(SizeCase{"Empty", entry(""), 1},        // FF
                    SizeCase{"PlainText", entry("Hi"), 3},  // 27 48 FF
                    SizeCase{"ColourCode", entry("Hi", Portrait::None, Colour::No),
                             5},                                                 // 05 00 ...
                    SizeCase{"PortraitCode", entry("Hi", Portrait::Tamsel), 5},  // 04 03 ...
                    SizeCase{"BothCodes", entry("Hi", Portrait::Tamsel, Colour::Yes), 7},
                    SizeCase{"Tag", entry("(Pause:5)"), 3},         // 01 05 FF
                    SizeCase{"LineBreak", entry("a(return)b"), 4},  // 3A 0D 3B FF
                    SizeCase{"BadTag", entry("(Pause:abc)"), std::nullopt},
                    // "?" writes no portrait code.
                    SizeCase{"UnknownPortrait", entry("Hi", Portrait::Unknown), 3},
                    SizeCase{"PortraitTagInTheText", entry("(Portrait:7)Hi"), 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The rows take 6, none, 7 and 1 bytes, the second being impossible to encode.
std::vector<Entry> script() {
    return {entry("Hello"), entry("(Pause:abc)"), entry("Hi", Portrait::Tamsel, Colour::Yes),
            entry("")};
}

TEST(ScriptSize, TalliesTheRowsThatEncodeAndCountsTheOthers) {
    ScriptSize size;
    size.assign(script());
    EXPECT_EQ(size.entries(), 4u);
    // The tally is the sum of the sizes, 14, followed by the number of rows left out of it.
    EXPECT_EQ(size.tally(), (ScriptTally{6 + 7 + 1, 1}));
    EXPECT_EQ(size.size(1), std::nullopt);
    EXPECT_EQ(size.size(2), 7u);
}

struct Edit {
    const char* name;
    std::size_t index;
    Entry row;
};

class ScriptSizeEdit : public testing::TestWithParam<Edit> {};

// An update by difference must end where a count from scratch does.
TEST_P(ScriptSizeEdit, EndsWhereAFreshCountDoes) {
    std::vector<Entry> rows = script();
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

// The edits cross between encodable and not in both directions. Starting from 14 bytes and one bad
// row, BecomesUnencodable leaves 8 and two, and BecomesEncodable gives 17 and none.
INSTANTIATE_TEST_SUITE_P(
    Edits, ScriptSizeEdit,
    testing::Values(Edit{"Longer", 0, entry("Hello there")}, Edit{"Shorter", 2, entry("")},
                    Edit{"BecomesUnencodable", 0, entry("(TextSpeed:zz)")},
                    Edit{"BecomesEncodable", 1, entry("(Pause:5)")},
                    Edit{"StaysUnencodable", 1, entry("(Animation:q)")},
                    Edit{"LastRow", 3, entry("x", Portrait::Veska, Colour::No)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
