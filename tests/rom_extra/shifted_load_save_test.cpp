/*
 * Runs whole loads and saves on files in a temporary folder, first with the script at its usual
 * place and 512 bytes to either side, then with the checksum option on the demo ROM. The tests
 * share one pattern: keep the bytes from before, save, read the file back and compare, so a stray
 * write shows up as well as a missing one. Where a save is refused, the file has to be the same as
 * it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rom/demo_rom.h"
#include "rom/layout.h"
#include "rom/loader.h"
#include "rom/rom_identity.h"
#include "rom/saver.h"
#include "rom/snes_header.h"
#include "rom_images.h"

namespace mf {
namespace {

using test::Bytes;
using test::kMiB;

struct ShiftCase {
    const char* name;
    std::function<Bytes()> make;
    std::ptrdiff_t shift;
};

class ShiftedRomTest : public testing::TestWithParam<ShiftCase> {
  protected:
    void SetUp() override {
        file_ = GetParam().make();
        path_ = (dir_ / "game.smc").string();
        test::write_file(path_, file_);
    }

    test::TempDir dir_;
    Bytes file_;
    std::string path_;
};

TEST_P(ShiftedRomTest, LoadsFromAndSavesToTheShiftedPlace) {
    const std::ptrdiff_t shift = GetParam().shift;
    auto rom = load_rom(path_, {}, {.whole_file = true});
    ASSERT_TRUE(rom) << rom.error().message;
    EXPECT_EQ(rom->identity.shift, shift);
    EXPECT_TRUE(rom->identity.pointers.consistent());
    EXPECT_EQ(rom->original, file_);
    ASSERT_EQ(rom->entries.size(), 512u);
    // The last two numbers are the string's offset in the block and that offset plus 1024, which
    // is the pointer value. Each string takes its length plus one terminator, hence 0, 1 and 3.
    EXPECT_EQ(rom->entries[0], (Entry{1, Portrait::None, Colour::Absent, "", 0, 1024}));  // empty
    EXPECT_EQ(rom->entries[1], (Entry{2, Portrait::None, Colour::Absent, "B", 1, 1025}));
    EXPECT_EQ(rom->entries[2], (Entry{3, Portrait::None, Colour::Absent, "CC", 3, 1027}));
    // Low byte first: 00 04 is 0x0400, the 1024 of the first entry.
    EXPECT_EQ(rom->pointer_buffer[0], 0x00);
    EXPECT_EQ(rom->pointer_buffer[1], 0x04);

    const auto& entries = rom->entries;
    // Told where the script is, and left to find it as loading does.
    for (const auto& options : {SaveOptions{.shift = shift}, SaveOptions{}}) {
        // Puts the unedited image back, since the pass before has saved over it and the second way
        // of saving would otherwise start from an edited ROM.
        test::write_file(path_, file_);
        auto edited = entries;
        // The first string was empty, so three more bytes move all the strings behind it. The
        // table that is consistent after the reload must therefore have been rebuilt, not just
        // left in place.
        edited[0].text = "Fen";
        PointerTable pointers = rom->pointer_buffer;
        ASSERT_TRUE(save_rom(path_, edited, pointers, {}, options));

        const Bytes after = test::read_file(path_);
        ASSERT_EQ(after.size(), file_.size());
        const std::size_t table = pointer_table_offset(shift);
        const std::size_t end = script_end(shift);
        for (std::size_t i = 0; i < after.size(); ++i) {
            // The window runs in one piece from the start of the table to the end of the script,
            // so bytes between table and block, if there are any, are not compared. ASSERT stops
            // at the first stray byte; EXPECT could report millions.
            if (i < table || i >= end) {
                ASSERT_EQ(after[i], file_[i]) << "outside the script at " << i;
            }
        }
        auto reloaded = load_rom(path_);
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(reloaded->identity.shift, shift);
        EXPECT_TRUE(reloaded->identity.pointers.consistent());
        EXPECT_EQ(reloaded->entries[0].text, "Fen");
    }
}

// The strings are the same in each file and only their place moves, which lets one test body
// expect the same entries for all three.
INSTANTIATE_TEST_SUITE_P(
    Files, ShiftedRomTest,
    testing::Values(
        ShiftCase{"Usual", [] { return test::consistent_image(4 * kMiB); }, 0},
        ShiftCase{"CopierHeader",
                  [] { return test::with_copier_header(test::consistent_image(4 * kMiB)); }, 512},
        ShiftCase{"HeaderStripped",
                  [] { return test::stripped(test::consistent_image(4 * kMiB + 512)); }, -512}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that is not recognised is no load error: the entries are decoded all the same, and the
// doubt is carried by identity and the warning made from it.
TEST(ShiftedLoad, AFileOfAnotherGameStillLoadsAndSaysSo) {
    test::TempDir dir;
    const auto path = dir / "other.smc";
    const Bytes file = test::noise(4 * kMiB, 5);
    test::write_file(path, file);
    auto rom = load_rom(path.string());
    ASSERT_TRUE(rom) << rom.error().message;
    EXPECT_FALSE(rom->identity.recognised);
    EXPECT_EQ(rom->identity.shift, 0);
    // The whole block at the usual place is taken as the script.
    EXPECT_EQ(rom->entries,
              decode_script(std::span(file).subspan(kScriptBlockOffset, kScriptBlockSize)));
    EXPECT_NE(pointer_warning(rom->identity).find("very likely not a ROM of this game"),
              std::string::npos);
}

TEST(ShiftedLoad, TellsTheInternalHeader) {
    test::TempDir dir;
    const auto path = dir / "demo.smc";
    ASSERT_TRUE(write_demo_rom(path.string()));
    // The header is asked for through the load options and its presence is asserted before it is
    // read.
    auto rom = load_rom(path.string(), {}, {.whole_file = true, .header = true});
    ASSERT_TRUE(rom);
    ASSERT_TRUE(rom->snes_header);
    EXPECT_EQ(rom->snes_header->title, "MARROWFEN DEMO");
    EXPECT_TRUE(rom->snes_header->valid());
    EXPECT_TRUE(rom->identity.pointers.consistent());
}

class ChecksumSaveTest : public testing::Test {
  protected:
    // The edit is made in entries_ alone and the file stays as written, so each test decides how
    // it is saved and before_ remains the state to compare with.
    void SetUp() override {
        path_ = (dir_ / "demo.smc").string();
        ASSERT_TRUE(write_demo_rom(path_));
        before_ = test::read_file(path_);
        auto rom = load_rom(path_);
        ASSERT_TRUE(rom);
        pointers_ = rom->pointer_buffer;
        entries_ = rom->entries;
        entries_[0].text = "A new first line";
    }

    // Offsets outside the two script regions whose bytes differ from before.
    std::vector<std::size_t> changed_outside() const {
        const Bytes after = test::read_file(path_);
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < after.size(); ++i) {
            // These are the unshifted offsets, which fit because the demo ROM has its script at
            // the usual place. The loop also relies on a save keeping the file size, as before_ is
            // indexed up to the new length.
            const bool script = i >= kPointerTableOffset && i < kScriptEnd;
            if (!script && after[i] != before_[i]) {
                out.push_back(i);
            }
        }
        return out;
    }

    test::TempDir dir_;
    std::string path_;
    Bytes before_;
    PointerTable pointers_{};
    std::vector<Entry> entries_;
};

TEST_F(ChecksumSaveTest, WithoutTheOptionOnlyTheScriptIsWritten) {
    ASSERT_TRUE(save_rom(path_, entries_, pointers_));
    EXPECT_TRUE(changed_outside().empty());
    // The script bytes have changed but the stored checksum has not, so the pair no longer fits
    // the contents.
    EXPECT_FALSE(find_snes_header(test::read_file(path_))->valid());
}

TEST_F(ChecksumSaveTest, WithTheOptionTheChecksumIsMadeRight) {
    ASSERT_TRUE(save_rom(path_, entries_, pointers_, {}, SaveOptions{.fix_checksum = true}));
    const auto changed = changed_outside();
    for (std::size_t i : changed) {
        // The header begins at 0x7FC0 and the pair at 0x1C within it: 0x7FDC to 0x7FDF, four
        // bytes.
        EXPECT_GE(i, 0x7FDCu);  // the complement and the checksum, nothing else
        EXPECT_LT(i, 0x7FE0u);
    }
    // Without this an empty list would pass the loop above unnoticed.
    EXPECT_FALSE(changed.empty());
    EXPECT_TRUE(find_snes_header(test::read_file(path_))->valid());
}

TEST_F(ChecksumSaveTest, FixChecksumOnItsOwn) {
    ASSERT_TRUE(save_rom(path_, entries_, pointers_));
    auto fixed = fix_rom_checksum(path_);
    ASSERT_TRUE(fixed) << fixed.error().message;
    EXPECT_TRUE(fixed->valid());
    const Bytes once = test::read_file(path_);
    EXPECT_TRUE(find_snes_header(once)->valid());
    ASSERT_TRUE(fix_rom_checksum(path_));  // already right: the same bytes
    EXPECT_EQ(test::read_file(path_), once);
}

TEST_F(ChecksumSaveTest, AFileWithoutAHeaderIsLeftAlone) {
    Bytes headerless = before_;
    // Clears 0x7FC0 to 0x7FFF, the header together with the vectors behind it.
    std::fill_n(headerless.begin() + 0x7FC0, 0x40, 0x00);
    test::write_file(path_, headerless);
    auto saved = save_rom(path_, entries_, pointers_, {}, SaveOptions{.fix_checksum = true});
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, ErrorKind::NoHeader);
    EXPECT_NE(saved.error().message.find("nothing was written"), std::string::npos);
    // The script alone could have been written, but a save that cannot do the checksum part must
    // not leave a half-done file.
    EXPECT_EQ(test::read_file(path_), headerless);
    EXPECT_EQ(fix_rom_checksum(path_).error().kind, ErrorKind::NoHeader);
    EXPECT_EQ(test::read_file(path_), headerless);
}

TEST_F(ChecksumSaveTest, InMemoryWritesWhatASaveWrites) {
    Bytes image = before_;
    // Both tables start out equal, so comparing them at the end shows that the two ways of writing
    // leave the caller the same table.
    PointerTable in_memory = pointers_;
    ASSERT_TRUE(write_script(image, entries_, in_memory, SaveOptions{.fix_checksum = true}));
    ASSERT_TRUE(save_rom(path_, entries_, pointers_, {}, SaveOptions{.fix_checksum = true}));
    EXPECT_EQ(image, test::read_file(path_));
    EXPECT_EQ(in_memory, pointers_);

    Bytes too_short(1000, 0);
    // The checksum option is off here, so the refusal comes from the length and not from a header
    // that cannot be found.
    auto refused = write_script(too_short, entries_, in_memory);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ErrorKind::FileTooShort);
    // The buffer belongs to the caller and has to come back unchanged after a refusal.
    EXPECT_EQ(too_short, Bytes(1000, 0));
}

}  // namespace
}  // namespace mf
