/*
 * Checks how the bytes of a script block become table rows and how single cell values convert to
 * text and back. The first test joins several strings into one block, decodes it with a progress
 * callback and compares the cells of the resulting entries. The others take pointer, colour and
 * portrait conversions through both directions, so a value written to a cell must be read back as
 * the same value.
 */
#include <gtest/gtest.h>

#include "rom/loader.h"
#include "table/entry_cells.h"
#include "table/portraits.h"

namespace mf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Entries made from the strings of one script block, in order, with the
// progress texts of building them.
TEST(EntryTable, BuildsTheEntriesOfAScriptBlock) {
    // The last cell is the string's address, low byte first. The first string has 17 bytes and its
    // terminator, so the second starts at offset 18, or 12 hex, and its cell reads "1204". A
    // string without a colour code gives "?", and one without a portrait code gives "None".
    const std::vector<std::pair<Bytes, EntryCells>> cases{
        {{5, 1, 4, 3, 0x27, 0x44, 0x4B, 0x4B, 0x4E, 1, 5, 0x56, 0x4E, 0x51, 0x4B, 0x43, 0x5C},
         {"1", "Tamsel", "Hello(Pause:5)world.", "Yes", "0004"}},
        {{5,    0,    4,    0,    0x28, 0x5F, 0x47, 0x40, 0x55, 0x44, 0x5F,
          0x62, 0x5F, 0x4A, 0x44, 0x58, 0x52, 0x0D, 3,    0x0A, 0x2E, 0x4A},
         {"2", "Irvela", "I have 2 keys(return)(Animation:{A})Ok", "No", "1204"}},
        {{5, 1, 4, 0x0A, 0x27, 0x48}, {"3", "Mad Ms. Odrun", "Hi", "Yes", "2904"}},
        {{5, 1}, {"4", "None", "", "Yes", "3004"}},
        {{}, {"5", "None", "", "?", "3304"}},
    };
    Bytes block;
    for (const auto& [string, cells] : cases) {
        block.insert(block.end(), string.begin(), string.end());
        // The cases leave out the terminator; without it the strings would run together into one.
        block.push_back(0xFF);
    }
    std::vector<std::string> texts;
    const auto entries = decode_script(block, [&](std::string_view t) { texts.emplace_back(t); });
    // The checks below index entries by case, so a wrong count has to end the test here.
    ASSERT_EQ(entries.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(entry_cells(entries[i]), cases[i].second) << i;
    }
    EXPECT_EQ(entries[1].offset, 18u);
    // 0x0400 plus the offset 18.
    EXPECT_EQ(entries[1].pointer, 0x0412);
    std::size_t parsing = 0;
    for (const auto& t : texts) {
        if (t.starts_with("Isolating ROM Strings: ")) {
            continue;
        }
        ++parsing;
        EXPECT_TRUE(t == "Parsing ROM Strings And Adding to String Table" ||
                    t == "Parsing ROM Strings And Adding to String Table." ||
                    t == "Parsing ROM Strings And Adding to String Table..")
            << t;
    }
    // One parsing text is reported for each entry, whichever number of dots it carries.
    EXPECT_EQ(parsing, cases.size());
}

// 0x4AB is written as AB and then 04. Reading back needs four hex digits: "004" is too short and G
// is no digit.
TEST(EntryCells, PointerValueWritesTheLowByteFirst) {
    const std::vector<std::pair<std::uint16_t, const char*>> cases{
        {0, "0000"},      {5, "0500"},    {0x4A, "4A00"},   {0x4AB, "AB04"},
        {0x1234, "3412"}, {1024, "0004"}, {0xFFFF, "FFFF"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(pointer_cell(value), text) << value;
        EXPECT_EQ(pointer_of_cell(text), value) << text;
    }
    EXPECT_FALSE(pointer_of_cell("004"));
    EXPECT_FALSE(pointer_of_cell("00G4"));
}

TEST(EntryCells, ColouredCellsNameEachColourOnce) {
    const std::vector<std::pair<Colour, const char*>> cases{
        {Colour::Yes, "Yes"}, {Colour::No, "No"}, {Colour::Absent, "?"}, {Colour::Unspecified, ""}};
    for (const auto& [colour, cell] : cases) {
        EXPECT_EQ(colour_cell(colour), cell);
        EXPECT_EQ(colour_named(cell), colour) << cell;
    }
    // Reading a colour cell is exact about case and blanks; an unknown word gives no colour
    // instead of falling back to No.
    for (const char* other : {"yes", "YES", "Yes ", "maybe"}) {
        EXPECT_FALSE(colour_named(other)) << other;
    }
}

TEST(Portraits, NamesIndicesAndArgumentsConvertBothWays) {
    for (int i = -1; i <= 7; ++i) {
        const auto portrait = portrait_at(i);
        ASSERT_TRUE(portrait) << i;
        EXPECT_EQ(portrait_index(*portrait), i);
        EXPECT_EQ(portrait_named(portrait_name(*portrait)), portrait);
    }
    EXPECT_FALSE(portrait_at(8));
    EXPECT_FALSE(portrait_at(-2));
    for (const char* other : {"", "none", "tamsel", "Mad Ms Odrun"}) {
        EXPECT_FALSE(portrait_named(other)) << other;
    }
    EXPECT_EQ(portrait_argument(Portrait::MadMsOdrun), 0x0A);
    EXPECT_EQ(portrait_argument(Portrait::Tamsel), 0x03);
    EXPECT_FALSE(portrait_argument(Portrait::Unknown));
    EXPECT_FALSE(portrait_argument(Portrait::None));
    for (int a = 0; a < 256; ++a) {
        const auto portrait = portrait_of_argument(static_cast<std::uint8_t>(a));
        // Arguments 0 to 5 and 0A name a portrait, and those seven must lead back to the same
        // byte.
        EXPECT_EQ(portrait.has_value(), a <= 5 || a == 0x0A) << a;
        if (portrait) {
            EXPECT_EQ(portrait_argument(*portrait), a);
        }
    }
}

}  // namespace
}  // namespace mf
