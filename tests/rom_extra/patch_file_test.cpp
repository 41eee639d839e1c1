/*
 * Checks the trip from two ROM images to an IPS or BPS patch and back. The fixture makes a real
 * edit: it loads the demo ROM, saves changed entries over it and keeps the bytes from before and
 * after, so its tests can apply a patch and compare whole images. The extension of the output
 * chooses the format, which is why those tests run once per extension. The other tests cover
 * telling the formats apart and the refusals, where leaving no file behind matters as much as the
 * error kind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "patch/bps.h"
#include "patch/ips.h"
#include "patch/patch_file.h"
#include "rom/demo_rom.h"
#include "rom/loader.h"
#include "rom/saver.h"
#include "rom_images.h"

namespace mf {
namespace {

using test::Bytes;

TEST(PatchFormat, IsToldByTheNameAndByTheFirstBytes) {
    EXPECT_EQ(patch_format_for_path("hack.ips"), PatchFormat::Ips);
    EXPECT_EQ(patch_format_for_path("/a/b/Hack.BPS"), PatchFormat::Bps);
    EXPECT_FALSE(patch_format_for_path("hack.smc"));
    EXPECT_FALSE(patch_format_for_path("/a/.ips"));  // a hidden file, no name
    EXPECT_FALSE(patch_format_for_path("ips"));

    EXPECT_EQ(detect_patch_format(Bytes{'P', 'A', 'T', 'C', 'H'}), PatchFormat::Ips);
    EXPECT_EQ(detect_patch_format(Bytes{'B', 'P', 'S', '1'}), PatchFormat::Bps);
    EXPECT_FALSE(detect_patch_format(Bytes{'U', 'P', 'S', '1'}));
    EXPECT_EQ(patch_format_name(PatchFormat::Bps), "BPS");

    // There is no file name here, so the signature alone decides; an unknown one ends in BadPatch.
    auto neither = apply_patch(Bytes{'U', 'P', 'S', '1'}, Bytes{});
    ASSERT_FALSE(neither);
    EXPECT_EQ(neither.error().kind, ErrorKind::BadPatch);
}

// Export a patch of an edited demo ROM, apply it to the original: the
// result is the saved ROM, byte for byte.
class PatchFileTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        rom_path_ = (dir_ / "demo.smc").string();
        ASSERT_TRUE(write_demo_rom(rom_path_));
        auto rom = load_rom(rom_path_);
        ASSERT_TRUE(rom);
        // Kept from the load, because the save below overwrites the file.
        original_ = rom->original;
        auto entries = rom->entries;
        entries[3].text = "The fen is quiet(return)tonight.";
        entries[500].text = "";
        PointerTable pointers = rom->pointer_buffer;
        ASSERT_TRUE(save_rom(rom_path_, entries, pointers, {}, SaveOptions{.fix_checksum = true}));
        saved_ = test::read_file(rom_path_);
        // If the save changed nothing, a patch without content would pass the tests below.
        ASSERT_NE(saved_, original_);
    }

    test::TempDir dir_;
    std::string rom_path_;
    Bytes original_;
    Bytes saved_;
};

TEST_P(PatchFileTest, ExportedPatchTurnsTheOriginalIntoTheSavedRom) {
    const std::string patch_path = (dir_ / (std::string("hack.") + GetParam())).string();
    // The original comes from memory, the modified side from the file that SetUp has saved over.
    auto report = export_patch(original_, rom_path_, patch_path);
    ASSERT_TRUE(report) << report.error().message;
    EXPECT_EQ(report->patch_size, std::filesystem::file_size(patch_path));
    EXPECT_EQ(report->result_size, saved_.size());
    // A string that changes length moves the ones behind it and their pointers, so two edits can
    // touch many bytes; the bound still catches a patch that copies far more than the differences.
    EXPECT_LT(report->patch_size, 40'000u);

    const std::string clean = (dir_ / "clean.smc").string();
    test::write_file(clean, original_);
    const std::string out = (dir_ / "patched.smc").string();
    auto applied = apply_patch_file(patch_path, clean, out);
    ASSERT_TRUE(applied) << applied.error().message;
    EXPECT_EQ(applied->format, report->format);
    EXPECT_EQ(test::read_file(out), saved_);
    EXPECT_EQ(test::read_file(clean), original_);

    // Over the ROM itself, when OUT names it.
    ASSERT_TRUE(apply_patch_file(patch_path, clean, clean));
    // Source and output are one file here, so the old contents must have been read before the new
    // ones replaced them.
    EXPECT_EQ(test::read_file(clean), saved_);
}

// Both images are read from files, then the patch is applied in memory, where its own bytes have
// to tell the format.
TEST_P(PatchFileTest, FromTwoFiles) {
    const std::string original = (dir_ / "original.smc").string();
    test::write_file(original, original_);
    const std::string patch_path = (dir_ / (std::string("two.") + GetParam())).string();
    ASSERT_TRUE(create_patch_file(original, rom_path_, patch_path));
    auto again = apply_patch(test::read_file(patch_path), original_);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, saved_);
}

INSTANTIATE_TEST_SUITE_P(Formats, PatchFileTest, testing::Values("ips", "bps"));

TEST(PatchFile, AnUnknownExtensionWritesNothing) {
    test::TempDir dir;
    const auto out = dir / "hack.txt";
    auto report = write_patch_file(out.string(), Bytes{1, 2}, Bytes{1, 3});
    ASSERT_FALSE(report);
    EXPECT_EQ(report.error().kind, ErrorKind::BadInput);
    EXPECT_NE(report.error().message.find(".ips or .bps"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(create_patch_file((dir / "missing.smc").string(), (dir / "missing.smc").string(),
                                   out.string()));
}

// What applying would refuse is refused when making the patch, and the
// folder is left as it was.
struct RefusalCase {
    const char* name;
    const char* out;
    // The original is 1024 bytes in every case, so this value alone drives the size refusals.
    std::size_t modified_size;
    ErrorKind kind;
    const char* says;
};

class PatchFileRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(PatchFileRefusalTest, WritesNothing) {
    const RefusalCase& c = GetParam();
    test::TempDir dir;
    const Bytes original(1024, 0x11);
    Bytes modified(c.modified_size, 0x22);
    auto report = write_patch_file((dir / c.out).string(), original, modified);
    ASSERT_FALSE(report);
    EXPECT_EQ(report.error().kind, c.kind);
    EXPECT_NE(report.error().message.find(c.says), std::string::npos) << report.error().message;
    // Asking for an empty folder also rules out a leftover temporary file under another name.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Both size cases sit one byte past their limit, the smallest size that has to be refused. The
// first case has an ordinary size, so only its name can be at fault.
INSTANTIATE_TEST_SUITE_P(
    Refusals, PatchFileRefusalTest,
    testing::Values(RefusalCase{"UnknownExtension", "hack.txt", 1024, ErrorKind::BadInput,
                                ".ips or .bps"},
                    RefusalCase{"BpsBeyondWhatApplyTakes", "hack.bps", kBpsMaxTarget + 1,
                                ErrorKind::TooLarge, "larger than any ROM"},
                    RefusalCase{"IpsBeyond16MiB", "hack.ips", kIpsMaxTarget + 1,
                                ErrorKind::TooLarge, "Make a BPS patch instead"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PatchFile, APatchForAnotherRomLeavesNoOutput) {
    test::TempDir dir;
    const auto patch = dir / "hack.bps";
    ASSERT_TRUE(write_patch_file(patch.string(), Bytes{1, 2, 3}, Bytes{1, 9, 3}));
    // The same length as the image the patch was made from, so a size check cannot tell the two
    // apart. BPS stores a CRC32 of its source, and that is what differs.
    test::write_file(dir / "other.smc", Bytes{4, 5, 6});
    const auto out = dir / "out.smc";
    auto applied = apply_patch_file(patch.string(), (dir / "other.smc").string(), out.string());
    ASSERT_FALSE(applied);
    EXPECT_EQ(applied.error().kind, ErrorKind::WrongSource);
    EXPECT_EQ(applied.error().path, patch.string());
    EXPECT_NE(applied.error().message.find("this patch is for a different ROM"), std::string::npos)
        << applied.error().message;
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace mf
