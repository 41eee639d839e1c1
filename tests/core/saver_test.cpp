/*
 * Saves edited rows into a ROM file on disk and inspects the bytes that result. The fixture writes
 * a ROM of 512 equal strings, loads it and keeps the rows, the pointer table and the original
 * bytes; each test changes the rows, calls save_rom and reads the file again. A successful save
 * must pack the strings without gaps and point at each one, and a refused save must leave the file
 * as it was. Saving to a copy and naming that copy are covered at the end.
 */
#include <gtest/gtest.h>

#include "rom/layout.h"
#include "rom/loader.h"
#include "rom/saver.h"
#include "rom_builder.h"

namespace mf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies `row` n times and numbers the copies from 1, as the rows of a script are.
std::vector<Entry> rows_of(std::size_t n, const Entry& row) {
    std::vector<Entry> rows(n, row);
    for (std::size_t i = 0; i < n; ++i) {
        rows[i].number = i + 1;
    }
    return rows;
}

// With no text, portrait or colour, this row encodes to the terminator alone.
const Entry kEmpty{};

class SaveTest : public testing::Test {
  protected:
    // Each string takes four bytes, three letters and FF, so string k starts 4 * k bytes into the
    // block. The offsets expected in the tests rest on that. A failed ASSERT in here also keeps
    // the test body from running.
    void SetUp() override {
        test::RomBuilder builder(0x3083BF + 100, 0xA5);
        for (int i = 0; i < 512; ++i) {
            builder.string(Bytes{0x27, 0x48, 0x74});  // "Hi!"
        }
        path_ = builder.write(dir_ / "game.smc").string();
        before_ = test::read_file(path_);
        auto rom = load_rom(path_);
        ASSERT_TRUE(rom);
        pointers_ = rom->pointer_buffer;
        rows_ = rom->entries;
    }

    Bytes after() const { return test::read_file(path_); }

    test::TempDir dir_;
    std::string path_;
    Bytes before_;
    // Passed to save_rom by reference and updated by it, so a second save in the same test starts
    // from the first one's pointers.
    PointerTable pointers_{};
    std::vector<Entry> rows_;
};

TEST_F(SaveTest, EmptyRowsGiveOneTerminatorEachAndConsecutivePointers) {
    std::vector<std::string> texts;
    ASSERT_TRUE(save_rom(path_, rows_of(512, kEmpty), pointers_,
                         [&](std::string_view t) { texts.emplace_back(t); }));
    const Bytes bytes = after();
    ASSERT_EQ(bytes.size(), before_.size());
    for (std::size_t k = 0; k < 512; ++k) {
        EXPECT_EQ(bytes[kScriptBlockOffset + k], 0xFF);
        // Pointers are stored low byte first.
        const unsigned pointer =
            bytes[kPointerTableOffset + 2 * k] | (bytes[kPointerTableOffset + 2 * k + 1] << 8);
        // The first string has pointer 0x400, and an empty string moves the next one on by a
        // single byte.
        EXPECT_EQ(pointer, 0x400 + k);
    }
    // Behind the last string, and outside the two regions, nothing changed.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool in_table = i >= kPointerTableOffset && i < kPointerTableOffset + 1024;
        const bool in_strings = i >= kScriptBlockOffset && i < kScriptBlockOffset + 512;
        if (!in_table && !in_strings) {
            ASSERT_EQ(bytes[i], before_[i]) << i;
        }
    }
    // Bytes 2 and 3 are the second row's pointer, 0x401, in the caller's table: the save updates
    // that as well as the file.
    EXPECT_EQ(pointers_[2], 0x01);
    EXPECT_EQ(pointers_[3], 0x04);
    ASSERT_EQ(texts.size(), 512u);
    // One text is sent per row. The figures follow k * 100 / 511 cut to three characters: row
    // index 6 gives 1.17 and shows 1.1, and 52 gives 10.17 and shows "10." with its bare dot.
    EXPECT_EQ(texts[0], "Saving ROM: 0%");
    EXPECT_EQ(texts[1], "Saving ROM: 0.1%");
    EXPECT_EQ(texts[6], "Saving ROM: 1.1%");
    EXPECT_EQ(texts[52], "Saving ROM: 10.%");
    EXPECT_EQ(texts[256], "Saving ROM: 50.%");
    EXPECT_EQ(texts[511], "Saving ROM: 100%");
}

TEST_F(SaveTest, AStringThatGrowsMovesEveryLaterString) {
    rows_[9].text = "Hi!!!";  // two bytes longer
    ASSERT_TRUE(save_rom(path_, rows_, pointers_));
    const Bytes bytes = after();
    auto pointer = [&](std::size_t k) {
        return bytes[kPointerTableOffset + 2 * k] | (bytes[kPointerTableOffset + 2 * k + 1] << 8);
    };
    // String 9 still starts where it did; only the strings behind it move by the two added bytes.
    EXPECT_EQ(pointer(9), 0x400 + 9 * 4);
    EXPECT_EQ(pointer(10), 0x400 + 10 * 4 + 2);
    EXPECT_EQ(pointer(511), 0x400 + 511 * 4 + 2);
    EXPECT_EQ(bytes[kScriptBlockOffset + 9 * 4 + 5], 0xFF);
}

TEST_F(SaveTest, SavingTwiceWritesTheSameBytes) {
    rows_[0].text = "Changed";
    ASSERT_TRUE(save_rom(path_, rows_, pointers_));
    const Bytes once = after();
    ASSERT_TRUE(save_rom(path_, rows_, pointers_));
    EXPECT_EQ(after(), once);
}

TEST_F(SaveTest, EntriesThatCannotBeEncodedAreNamedAndNothingIsWritten) {
    rows_[3].text = "(Pause:abc)";
    rows_[99].text = "{100}";
    auto saved = save_rom(path_, rows_, pointers_);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, ErrorKind::EncodeFailed);
    // Encoding goes on past the first bad row so that all of them can be reported. Index 3 is
    // entry 4, because entries count from 1.
    ASSERT_EQ(saved.error().details.size(), 2u);
    EXPECT_EQ(saved.error().details[0].entry, 4u);
    EXPECT_EQ(saved.error().details[1].entry, 100u);
    EXPECT_EQ(after(), before_);

    rows_[99].text = "Hi";  // one alone is the error itself
    saved = save_rom(path_, rows_, pointers_);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().entry, 4u);
    EXPECT_TRUE(saved.error().details.empty());
}

TEST_F(SaveTest, AScriptThatDoesNotFitIsRefusedWithTheExcess) {
    // The 511 other rows take 2,044 bytes. This one gets 26,051 letters and a terminator, which
    // makes 28,096 in a block of 28,095.
    rows_[0].text = std::string(28095 - 511 * 4, 'a');  // 1 + rest: exactly one byte too many
    auto saved = save_rom(path_, rows_, pointers_);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, ErrorKind::ScriptTooLong);
    EXPECT_NE(saved.error().message.find(" 1 more than the 28,095"), std::string::npos)
        << saved.error().message;
    EXPECT_EQ(after(), before_);

    rows_[0].text.pop_back();  // now it fills the block exactly
    ASSERT_TRUE(save_rom(path_, rows_, pointers_));
    // kScriptEnd is exclusive: the last terminator sits just before it, and the byte at it is not
    // touched.
    EXPECT_EQ(after()[kScriptEnd - 1], 0xFF);
    EXPECT_EQ(after()[kScriptEnd], before_[kScriptEnd]);
}

TEST_F(SaveTest, FewerRowsKeepTheLaterPointerEntries) {
    rows_.resize(3);
    rows_[0].text = "Hello";
    ASSERT_TRUE(save_rom(path_, rows_, pointers_));
    const Bytes bytes = after();
    EXPECT_EQ(bytes[kPointerTableOffset + 2], 0x06);  // row 2 starts behind "Hello" and its FF
    // Three rows use the first six bytes of the table; everything from there on must stay.
    for (std::size_t i = 6; i < 1024; ++i) {
        EXPECT_EQ(bytes[kPointerTableOffset + i], before_[kPointerTableOffset + i]) << i;
    }
}

TEST_F(SaveTest, MoreThan512RowsAreRefused) {
    auto saved = save_rom(path_, rows_of(513, kEmpty), pointers_);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, ErrorKind::TooManyRows);
    EXPECT_EQ(after(), before_);
}

TEST_F(SaveTest, AFileThatShrankSinceLoadingIsLeftAlone) {
    // The rows were loaded from the full file, so the save has to check the size of the file as it
    // is now.
    test::write_file(path_, Bytes(1000, 0));
    auto saved = save_rom(path_, rows_, pointers_);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, ErrorKind::FileTooShort);
    EXPECT_EQ(saved.error().path, path_);
    EXPECT_EQ(test::read_file(path_).size(), 1000u);
}

TEST_F(SaveTest, SaveAsCopyWritesTheCopyAndLeavesTheRomAlone) {
    rows_[0].text = "Copy";
    const std::string copy = copy_name(path_);
    EXPECT_EQ(copy, (dir_ / "game Hack.smc").string());
    ASSERT_TRUE(save_rom_copy(path_, copy, rows_, pointers_));
    EXPECT_EQ(after(), before_);
    auto reloaded = load_rom(copy);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->entries[0].text, "Copy");
    EXPECT_EQ(test::read_file(copy).size(), before_.size());
}

TEST(CopyName, LooksForTheDotInTheFileNameOnly) {
    // Only the last dot of the file name starts an extension. A name without one gets .smc, and a
    // name already ending in Hack gets a second one.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"/roms/game.smc", "/roms/game Hack.smc"},
        {"/roms/game Hack.smc", "/roms/game Hack Hack.smc"},
        {"/roms/my.folder/game", "/roms/my.folder/game Hack.smc"},
        {"game", "game Hack.smc"},
        {"a.b.smc", "a.b Hack.smc"},
    };
    for (const auto& [path, copy] : cases) {
        EXPECT_EQ(copy_name(path), copy);
    }
}

}  // namespace
}  // namespace mf
