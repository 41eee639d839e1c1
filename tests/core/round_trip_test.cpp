/*
 * Checks that script bytes nobody edited survive a load and a save. Short strings go through
 * decode_script and pack_entries in memory, and the decoded entries are also compared as table
 * cells. Random blocks then make the same trip, and finally whole ROM files pass through load_rom
 * and save_rom. The one allowed difference is text that can be spelled two ways, such as two
 * single dots or one double dot, which a save writes in one form only. Cases list strings without
 * their FF, so the tests append it before decoding.
 */
#include <gtest/gtest.h>

#include "rom/layout.h"
#include "rom/loader.h"
#include "rom/saver.h"
#include "rom_builder.h"
#include "script_gen.h"
#include "table/entry_cells.h"
#include "unedited_save.h"

namespace mf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// GoogleTest builds the test's name from `name`, so it must be unique within its suite and made of
// letters and digits.
struct RoundTripCase {
    const char* name;
    Bytes string;  // without its terminator
    Bytes saved;   // what an unedited save writes back
};

// One string loaded and saved unedited, alone in its block.
Bytes saved_alone(const Bytes& string) {
    Bytes block = string;
    block.push_back(0xFF);
    const auto entries = decode_script(block);
    // An all-zero pointer table is enough here because only the packed block is compared. If
    // packing fails, the empty result fails the comparison as well, since no case expects an empty
    // string.
    auto packed = pack_entries(entries, PointerTable{});
    if (!packed) {
        ADD_FAILURE() << error_text(packed.error());
        return {};
    }
    // The packed block ends with the string's own FF, which is cut off again to match `saved`.
    return Bytes(packed->block.begin(), packed->block.end() - 1);
}

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, ComesBackAsItWas) {
    EXPECT_EQ(saved_alone(GetParam().string), GetParam().saved);
}

// In these cases `string` and `saved` are equal: a code without a cell is kept in the text and
// encoded from there. 04 07 27 48, for example, reads as (Portrait:7)Hi and must save as the same
// four bytes.
INSTANTIATE_TEST_SUITE_P(
    CodesTheCellsCannotHold, RoundTripTest,
    testing::Values(
        RoundTripCase{
            "PortraitOutsideTheCatalogue", {0x04, 0x07, 0x27, 0x48}, {0x04, 0x07, 0x27, 0x48}},
        RoundTripCase{
            "PortraitWithAnEscapeArgument", {0x04, 0x0B, 0x27, 0x48}, {0x04, 0x0B, 0x27, 0x48}},
        RoundTripCase{
            "ColourWithArgumentSeven", {0x05, 0x07, 0x27, 0x48}, {0x05, 0x07, 0x27, 0x48}},
        RoundTripCase{
            "ASecondColourCode", {0x05, 0x01, 0x05, 0x00, 0x27}, {0x05, 0x01, 0x05, 0x00, 0x27}},
        RoundTripCase{
            "APortraitChangeInsideTheText", {0x27, 0x04, 0x03, 0x48}, {0x27, 0x04, 0x03, 0x48}},
        RoundTripCase{
            "PortraitBeforeColour", {0x04, 0x03, 0x05, 0x01, 0x27}, {0x04, 0x03, 0x05, 0x01, 0x27}},
        RoundTripCase{
            "OddColourBeforeAPortrait", {0x05, 0x07, 0x04, 0x03}, {0x05, 0x07, 0x04, 0x03}},
        RoundTripCase{
            "ASecondPortraitCode", {0x04, 0x01, 0x04, 0x00, 0x27}, {0x04, 0x01, 0x04, 0x00, 0x27}},
        RoundTripCase{"ACodeWithoutItsArgument", {0x20, 0x01}, {0x20, 0x01}},
        RoundTripCase{"ACodeWhoseArgumentIsALineBreak", {0x01, 0x0D, 0x27}, {0x01, 0x0D, 0x27}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the save shortens the string to the one-byte spelling. Pairs join from the left, so three
// dots held as 92, 94 come back as 94, 92. In the last case the byte 01 does not take the 92
// behind it as its argument, and the two dots still join.
INSTANTIATE_TEST_SUITE_P(
    TwoSpellingsComeBackAsOne, RoundTripTest,
    testing::Values(RoundTripCase{"TwoDots", {92, 92}, {94}},
                    RoundTripCase{"DotThenTwoDots", {92, 94}, {94, 92}},
                    RoundTripCase{"ApostropheAndL", {90, 75}, {59}},
                    RoundTripCase{"ApostropheAndV", {90, 85}, {93}},
                    RoundTripCase{"TwoContractions", {90, 83, 90, 82}, {63, 62}},
                    RoundTripCase{"DotsBehindACodeByte", {0x01, 92, 92}, {0x01, 94}}),
    [](const auto& info) { return std::string(info.param.name); });

// `cells` holds number, portrait, text, coloured and pointer, in that order. A coloured cell of
// "?" stands for a string with no colour code at its head.
struct CellsCase {
    const char* name;
    Bytes string;
    EntryCells cells;  // number 1, pointer 0004
};

class HeadCellsTest : public testing::TestWithParam<CellsCase> {};

// Codes the cells cannot hold stay in the text, where they stand.
TEST_P(HeadCellsTest, FillsTheCellsItCanHold) {
    const auto entries = decode_script([&] {
        Bytes block = GetParam().string;
        block.push_back(0xFF);
        return block;
    }());
    // Asserted before indexing, because entries[0] would be out of bounds if nothing was decoded.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entry_cells(entries[0]), GetParam().cells);
}

// The head gives up at most one colour code and then one portrait code. 05 01 04 03 fills both
// cells, while in 04 03 05 01 the colour comes too late and stays in the text as (Colour:1). A
// second colour code stays there too, and so does a portrait code whose argument names no known
// portrait.
INSTANTIATE_TEST_SUITE_P(
    Heads, HeadCellsTest,
    testing::Values(
        CellsCase{"ColourAndPortrait",
                  {0x05, 0x01, 0x04, 0x03, 0x27},
                  {"1", "Tamsel", "H", "Yes", "0004"}},
        CellsCase{"PortraitAlone", {0x04, 0x0A, 0x27}, {"1", "Mad Ms. Odrun", "H", "?", "0004"}},
        CellsCase{"PortraitOutsideTheCatalogue",
                  {0x04, 0x07, 0x27, 0x48},
                  {"1", "None", "(Portrait:7)Hi", "?", "0004"}},
        CellsCase{"PortraitWithAnEscape",
                  {0x04, 0x0B, 0x27, 0x48},
                  {"1", "None", "(Portrait:{B})Hi", "?", "0004"}},
        CellsCase{
            "ColourSeven", {0x05, 0x07, 0x27, 0x48}, {"1", "None", "(Colour:7)Hi", "?", "0004"}},
        CellsCase{"SecondColour",
                  {0x05, 0x01, 0x05, 0x00, 0x27},
                  {"1", "None", "(Colour:0)H", "Yes", "0004"}},
        CellsCase{"PortraitInTheText",
                  {0x27, 0x04, 0x03, 0x48},
                  {"1", "None", "H(Portrait:3)i", "?", "0004"}},
        CellsCase{"ColourInTheText",
                  {0x27, 0x48, 0x05, 0x01, 0x58, 0x4E},
                  {"1", "None", "Hi(Colour:1)yo", "?", "0004"}},
        CellsCase{"PortraitBeforeColour",
                  {0x04, 0x03, 0x05, 0x01},
                  {"1", "Tamsel", "(Colour:1)", "?", "0004"}},
        CellsCase{"CodeWithALetterArgument", {0x04, 0x27}, {"1", "None", "{4}H", "?", "0004"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the bytes of the block: an unedited save writes the block and
// the table back as they were, but for the runs spelled two ways.
TEST(RoundTrip, AnyBlockSavedUneditedComesBackByteForByte) {
    // The fixed seed repeats the same blocks on each run, so the round number in a failure message
    // is enough to find the block again.
    test::ScriptGen gen(9);
    for (int round = 0; round < 400; ++round) {
        // Every fourth round fills the whole script block; the others grow with the round, from
        // 101 bytes in round 1 to 14,827 in round 399.
        const Bytes block = gen.any_block(round % 4 == 0 ? kScriptBlockSize : 64 + round * 37);
        const std::string mismatch =
            test::unedited_save_mismatch(block, test::matching_pointers(block));
        ASSERT_EQ(mismatch, "") << "round " << round;
    }
}

// The same through the files: a ROM whose runs are spelled as a save
// spells them comes back byte-identical, outside the regions and in them.
TEST(RoundTrip, ARomSavedUneditedIsByteIdentical) {
    test::ScriptGen gen(3);
    for (const std::size_t strings : {std::size_t{512}, std::size_t{37}}) {
        const Bytes any = gen.any_block(kScriptBlockSize);
        test::RomBuilder builder(0x3083BF + 4096, 0x5A);
        std::size_t start = 0;
        for (std::size_t i = 0; i < any.size() && builder.strings() < strings; ++i) {
            if (any[i] != 0xFF) {
                continue;
            }
            // The slice leaves out the FF at `i`. Respelling comes first because the save would
            // otherwise change the doubly spelled runs, and the files could not match.
            const Bytes s = test::respelled(std::span(any).subspan(start, i - start));
            start = i + 1;
            // Room for the rest of the strings, two bytes each.
            if (builder.block_used() + s.size() + 1 + 2 * (strings - builder.strings()) <=
                kScriptBlockSize) {
                builder.string(s);
            }
        }
        // The random block may hold too few strings, or some too long to accept. The gap is filled
        // with strings of one byte plus terminator, exactly the two bytes reserved for each above.
        while (builder.strings() < strings) {
            builder.string(Bytes{0x01});
        }
        builder.raw({1, 2, 3});  // bytes behind the last string belong to no string
        test::TempDir dir;
        const auto path = builder.write(dir / "game.smc");
        const Bytes before = test::read_file(path);

        auto rom = load_rom(path.string());
        ASSERT_TRUE(rom) << error_text(rom.error());
        ASSERT_EQ(rom->entries.size(), strings);
        ASSERT_TRUE(save_rom(path.string(), rom->entries, rom->pointer_buffer));
        EXPECT_EQ(test::read_file(path), before) << strings << " strings";
    }
}

}  // namespace
}  // namespace mf
