/*
 * Checks how a block of bytes is cut into strings, decoded into entries and loaded from a file.
 * The cutting tests work on blocks in memory and compare offset and length of each string, along
 * with the progress texts. The loading tests write files into a temporary folder and check the
 * entries, the reasons for refusal and how much of the file is read. A string counts once its
 * terminator is found, so bytes behind the last one are dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "rom/loader.h"
#include "rom_builder.h"

namespace mf {
namespace {

using Bytes = std::vector<std::uint8_t>;

using Spans = std::vector<StringSpan>;

TEST(Cut, StringsEndAtTheirTerminators) {
    // Spans are offset and length without the terminator: the first FF is at 6, so the second
    // string starts at 7.
    const Bytes block{0x27, 0x44, 0x4B, 0x4B, 0x4E, 0x74, 0xFF, 0x0D, 0x60, 0xFF, 0x20};
    // The trailing "A" belongs to no string.
    EXPECT_EQ(cut_strings(block), (Spans{{0, 6}, {7, 2}}));
    const auto entries = decode_script(block);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "Hello!");
    EXPECT_EQ(entries[1].text, "(return)0");
    EXPECT_EQ(entries[1].offset, 7u);
    EXPECT_EQ(entries[1].pointer, 0x0407);
}

// A terminator directly behind another, or at the very start, still makes a string, of length 0.
// Dropping it would shift the numbers of the strings after it.
TEST(Cut, EmptyStringsAndLeadingTerminators) {
    EXPECT_EQ(cut_strings(Bytes{0xFF, 0xFF, 0x20, 0xFF}), (Spans{{0, 0}, {1, 0}, {2, 1}}));
}

// The percentage is 100 * i / 28094 for the byte at i, cut to three characters. Byte 14047 gives
// exactly 50; the next gives 50.003, which is cut to "50.", so both texts appear.
TEST(Cut, ABlockWithoutTerminatorsGivesNoStringsAndRunsTo100Percent) {
    std::vector<std::string> texts;
    const auto strings =
        cut_strings(Bytes(28095, 0x20), [&](std::string_view t) { texts.emplace_back(t); });
    EXPECT_TRUE(strings.empty());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Isolating ROM Strings: 0%");
    EXPECT_EQ(texts.back(), "Isolating ROM Strings: 100%");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Isolating ROM Strings: 50%"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Isolating ROM Strings: 50.%"), texts.end());
    // Each text is reported once, when it changes.
    EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end());
}

TEST(Cut, StopsAtThe512thTerminator) {
    Bytes block(28095, 0x20);
    for (std::size_t i = 0; i < 600; ++i) {
        block[i * 2 + 1] = 0xFF;  // terminators at 1, 3, 5, ...
    }
    std::vector<std::string> texts;
    const auto strings = cut_strings(block, [&](std::string_view t) { texts.emplace_back(t); });
    // The 512th terminator is at 2 * 511 + 1 = 1023, and the 88 behind it are not looked at.
    ASSERT_EQ(strings.size(), 512u);
    EXPECT_EQ(strings[511], (StringSpan{1022, 1}));
    EXPECT_EQ(strings[1], (StringSpan{2, 1}));
    // 100 * 1023 / 28094 = 3.64...
    EXPECT_EQ(texts.back(), "Isolating ROM Strings: 3.6%");
}

TEST(Cut, AStringMayEndAtTheBlocksLastByte) {
    Bytes block(28095, 0x20);
    block[7] = 0xFF;
    block[28094] = 0xFF;
    // The second string runs from 8 up to the terminator at 28094, which is 28086 bytes.
    EXPECT_EQ(cut_strings(block), (Spans{{0, 7}, {8, 28086}}));
}

TEST(Load, ReadsBothRegionsAndReportsTheSteps) {
    test::TempDir dir;
    test::RomBuilder builder;
    builder.string(Bytes{0x27, 0x48}).string(Bytes{});
    const auto path = builder.write(dir / "game.smc");
    std::vector<std::string> texts;
    auto rom = load_rom(path.string(), [&](std::string_view t) { texts.emplace_back(t); });
    ASSERT_TRUE(rom) << error_text(rom.error());
    // Pointers are stored low byte first. The first string is at 0x0400, hence 00 04; "Hi" and its
    // terminator take 3 bytes, so the second pointer starts with 03.
    EXPECT_EQ(rom->pointer_buffer[0], 0x00);
    EXPECT_EQ(rom->pointer_buffer[1], 0x04);
    EXPECT_EQ(rom->pointer_buffer[2], 0x03);
    ASSERT_EQ(rom->entries.size(), 2u);
    EXPECT_EQ(rom->entries[0].text, "Hi");
    EXPECT_EQ(rom->entries[1].number, 2u);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Reading ROM Pointers");
    EXPECT_EQ(texts[1], "Reading ROM Strings");
}

struct BadFileCase {
    const char* name;
    // Prepares the file, if the case needs one, and returns the path to load.
    std::function<std::string(const test::TempDir&)> make;
    ErrorKind kind;
};

class BadFileTest : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadFileTest, IsRefusedWithTheReason) {
    test::TempDir dir;
    const std::string path = GetParam().make(dir);
    auto rom = load_rom(path);
    ASSERT_FALSE(rom);
    EXPECT_EQ(rom.error().kind, GetParam().kind);
    // The error carries the path as it was given, even when that is empty.
    EXPECT_EQ(rom.error().path, path);
    EXPECT_FALSE(std::filesystem::exists(dir / "nothing.smc"));  // nothing is created
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    testing::Values(
        BadFileCase{"Missing", [](const test::TempDir& d) { return (d / "nothing.smc").string(); },
                    ErrorKind::FileMissing},
        BadFileCase{"Empty", [](const test::TempDir&) { return std::string(); },
                    ErrorKind::FileMissing},
        BadFileCase{"Folder", [](const test::TempDir& d) { return d.path().string(); },
                    ErrorKind::NotAFile},
        BadFileCase{"OneByteShort",
                    [](const test::TempDir& d) {
                        // One byte below 0x3083BF, the size that the exact-fit test expects to
                        // load.
                        return test::RomBuilder(0x3083BE).write(d / "short.smc").string();
                    },
                    ErrorKind::FileTooShort},
        BadFileCase{"EmptyFile",
                    [](const test::TempDir& d) {
                        test::write_file(d / "empty.smc", {});
                        return (d / "empty.smc").string();
                    },
                    ErrorKind::FileTooShort}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Load, AcceptsAFileThatEndsWithTheBlock) {
    test::TempDir dir;
    const auto path = test::RomBuilder(0x3083BF).string(Bytes{0x20}).write(dir / "exact.smc");
    EXPECT_TRUE(load_rom(path.string()));
}

// Bytes this process has read through system calls so far.
std::size_t bytes_read_so_far() {
    // Linux keeps this count for the process, and it covers reads answered from the cache too, so
    // an earlier access to the file does not hide anything.
    std::ifstream io("/proc/self/io");
    std::string key;
    std::size_t value = 0;
    while (io >> key >> value) {
        // The stream splits at blanks, so the colon stays with the key.
        if (key == "rchar:") {
            return value;
        }
    }
    ADD_FAILURE() << "/proc/self/io has no rchar";
    return 0;
}

// A load reads the regions it needs, not a whole 4 MiB file; asked for the
// whole file (a patch's source, the header's checksum), it reads it once.
TEST(Load, ReadsOnlyTheScriptsRegionsUnlessAskedForTheWholeFile) {
    test::TempDir dir;
    test::RomBuilder builder(4 * 1024 * 1024);
    // The padding brings the script to 512 strings, the number at which cutting stops.
    const auto path = builder.string(Bytes{0x27, 0x48}).pad_to_512().write(dir / "big.smc");
    for (const bool whole : {false, true}) {
        const std::size_t before = bytes_read_so_far();
        auto rom = load_rom(path.string(), {}, {.whole_file = whole});
        // Reading the counter adds its own bytes to the count, so the difference is slightly more
        // than the load read. The limits below are therefore ranges, not exact sizes.
        const std::size_t read = bytes_read_so_far() - before;
        ASSERT_TRUE(rom) << error_text(rom.error());
        EXPECT_EQ(rom->entries.size(), 512u);
        if (whole) {
            EXPECT_GE(read, 4u * 1024 * 1024);
            EXPECT_LT(read, 4u * 1024 * 1024 + 4096);
            EXPECT_EQ(rom->original.size(), 4u * 1024 * 1024);
        } else {
            // 32768 bytes leave 4673 beyond the block of 28095 for the pointers and the counter's
            // own read.
            EXPECT_LT(read, 32u * 1024) << "read " << read << " bytes";
            EXPECT_TRUE(rom->original.empty());
        }
    }
}

}  // namespace
}  // namespace mf
