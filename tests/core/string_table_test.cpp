/*
 * Turns decoded string records into the rows of the string table. A record is a number, a colon
 * and the decoded text, in which codes still appear as digits or {X} escapes; UpdateStringtable
 * and make_row move the colour and portrait codes into their own cells and write the remaining
 * ones as tags. The helpers for pointer text and portrait names are tested on their own below.
 */
#include <gtest/gtest.h>

#include "table/hex.h"
#include "table/portraits.h"
#include "table/string_table.h"

namespace mf {
namespace {

struct RowCase {
    const char* record;
    Row row;
};

// Rows built from the records of one script block, in order.
TEST(StringTable, BuildsTheRowsOfAScriptBlock) {
    // The number before the colon is where the previous string's terminator stands, so each
    // pointer but the first is 0x400 plus that number plus one. The first string takes bytes 0 to
    // 16 with its FF at 17, and the next begins at 18: 0x412, written 1204.
    const std::vector<RowCase> cases{
        {"0:5143Hello15world.", {"1", "Tamsel", "Hello(Pause:5)world.", "Yes", "0004"}},
        {"17:5040I have &2 keys(return)3{A}Ok",
         {"2", "Irvela", "I have 2 keys(return)(Animation:{A})Ok", "No", "1204"}},
        {"40:514{A}Hi", {"3", "Mad Ms. Odrun", "Hi", "Yes", "2904"}},
        {"47:51", {"4", "None", "", "Yes", "3004"}},
        {"50:", {"5", "None", "", "?", "3304"}},
        {"51:57Hi", {"6", "None", "Hi", "", "3404"}},
        {"56:48Hi", {"7", "?", "Hi", "?", "3904"}},
        {"61:4140Hi", {"8", "Ms. Odrun", "Hi", "?", "3E04"}},
        {"68:Hi51yo", {"9", "None", "Hiyo", "Yes", "4504"}},
    };
    // Element 0 is a placeholder that yields no row, so record i + 1 belongs to rows[i].
    std::vector<std::string> records{""};
    for (const auto& c : cases) {
        records.emplace_back(c.record);
    }
    std::vector<std::string> texts;
    const auto rows =
        UpdateStringtable(records, [&](std::string_view t) { texts.emplace_back(t); });
    ASSERT_EQ(rows.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(rows[i], cases[i].row) << cases[i].record;
    }
    // The records now hold their marked texts.
    EXPECT_EQ(records[1], "0:^1%3Hello@5world.");
    // This record has no codes to mark, so it stays as it was.
    EXPECT_EQ(records[5], "50:");
    ASSERT_EQ(texts.size(), cases.size());
    for (const auto& t : texts) {
        EXPECT_TRUE(t == "Parsing ROM Strings And Adding to String Table" ||
                    t == "Parsing ROM Strings And Adding to String Table." ||
                    t == "Parsing ROM Strings And Adding to String Table..")
            << t;
    }
}

struct HeadCase {
    const char* decoded;
    const char* portrait;
    const char* coloured;
    const char* text;
};

class HeadEscapeTest : public testing::TestWithParam<HeadCase> {};

// A head code whose argument is an escape goes whole, escape and all.
TEST_P(HeadEscapeTest, LeavesNoPieceOfTheEscape) {
    std::string record = std::string("0:") + GetParam().decoded;
    const Row row = make_row(1, record);
    EXPECT_EQ(row.portrait, GetParam().portrait);
    EXPECT_EQ(row.coloured, GetParam().coloured);
    EXPECT_EQ(row.text, GetParam().text);
}

// An empty coloured cell means a colour code with an argument other than 0 or 1, while "?" means
// no colour code. The first code of a kind decides the cell, and later ones are still removed from
// the text.
INSTANTIATE_TEST_SUITE_P(Heads, HeadEscapeTest,
                         testing::Values(HeadCase{"5{A}Hi", "None", "", "Hi"},
                                         HeadCase{"5{F}4{B}Hi", "?", "", "Hi"},
                                         HeadCase{"4{C}Hi", "?", "?", "Hi"},
                                         HeadCase{"4{A}4{B}Hi", "Mad Ms. Odrun", "?", "Hi"},
                                         HeadCase{"51Hi5{E}", "None", "Yes", "Hi"}));

TEST(GetHex, WritesTheLowByteFirst) {
    // Four digits are always written, and -1 shows its 16-bit two's complement form.
    const std::vector<std::pair<std::int16_t, const char*>> cases{
        {0, "0000"},      {5, "0500"},    {0x4A, "4A00"}, {0x4AB, "AB04"},
        {0x1234, "3412"}, {1024, "0004"}, {-1, "FFFF"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(GetHex(value), text) << value;
    }
}

TEST(Portraits, NamesAndIndicesConvertBothWays) {
    for (std::int16_t i = -1; i <= 7; ++i) {
        EXPECT_EQ(GetPortraitNumber(GetPortraitName(i)), i);
    }
    EXPECT_EQ(GetPortraitName(8), "");
    EXPECT_EQ(GetPortraitName(-2), "");
    // Unknown names fall back to index 0, and the comparison is case-sensitive, as "none" shows.
    EXPECT_EQ(GetPortraitNumber(""), 0);
    EXPECT_EQ(GetPortraitNumber("none"), 0);
    EXPECT_EQ(GetPortraitNumber("Mad Ms. Odrun"), 7);
    EXPECT_EQ(GetPortraitNumber("?"), 6);
    // An index is not the byte stored in the ROM: 7 is stored as 0x0A, and 6, the "?" portrait,
    // has no byte at all.
    EXPECT_EQ(portrait_rom_byte(7), 0x0A);
    EXPECT_EQ(portrait_rom_byte(6), -1);
}

}  // namespace
}  // namespace mf
