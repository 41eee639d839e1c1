/*
 * Checks that --fix-checksum stores the right checksum and complement in the ROM's internal header
 * after insert or import, and that insert changes nothing else outside the script. Each insert
 * test builds a ROM, dumps it, edits one entry of the dump and inserts the result, in place or
 * into a second file. The expected sum is computed here from the saved bytes, independently of the
 * program. A ROM without a header must be refused with no file written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "game_rom.h"

namespace mf::test {
namespace {

// The width comes from the argument: hex(0x7FC0, 6) gives 0x007FC0. Longer values are not cut to
// the width.
std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// A ROM and where its header and the ROM proper (behind any copier header)
// are, with the checksum its bytes give worked out by the test.
struct ChecksumRom {
    const char* name;
    Bytes (*image)();
    // Counted from the start of the file, copier bytes included: 0x200 + 0x7FC0 = 0x81C0 for the
    // copier case.
    std::size_t header;  // file offset of the internal header
    const char* layout;
    // Receives the whole saved file, so each function must itself drop copier bytes or mirror the
    // image before summing.
    std::uint16_t (*expected)(const Bytes& file);
};

void PrintTo(const ChecksumRom& c, std::ostream* os) {
    *os << c.name;
}

GameRom with(bool hirom, std::size_t size) {
    GameRom rom;
    rom.hirom = hirom;
    rom.size = size;
    return rom;
}

// The size 0x310000 is summed as 0x300000 bytes plus the last 0x10000 sixteen times, which makes
// 0x400000.
const ChecksumRom kRoms[] = {
    {"LoRom", [] { return game_rom_image(); }, kLoRomBase, "LoROM",
     [](const Bytes& f) { return summed_checksum(f, kLoRomBase); }},
    {"HiRom", [] { return game_rom_image(with(true, 0x400000)); }, kHiRomBase, "HiROM",
     [](const Bytes& f) { return summed_checksum(f, kHiRomBase); }},
    {"SizeNotAPowerOfTwo", [] { return game_rom_image(with(false, 0x310000)); }, kLoRomBase,
     "LoROM", [](const Bytes& f) { return summed_checksum(mirrored_to_4_mib(f), kLoRomBase); }},
    // The copier's bytes are not the console's: they are not summed.
    {"CopierHeader", [] { return with_copier_header(game_rom_image()); }, kCopier + kLoRomBase,
     "LoROM",
     [](const Bytes& f) {
         // With the copier bytes removed the header is back at the plain LoROM base, so kCopier
         // must not be added here.
         return summed_checksum(Bytes(f.begin() + kCopier, f.end()), kLoRomBase);
     }},
};

// Entry 2 as a translator would change it: the script block changes, and
// with it the sum.
std::string edited_script(const std::filesystem::path& rom) {
    // The ROM must already be on disk. The status is not looked at, but a dump that printed
    // nothing makes the parse throw.
    auto doc = nlohmann::json::parse(mftext({"dump", rom.string()}).out);
    // Index 1 is entry number 2, since the dump numbers from 1.
    doc["entries"][1]["text"] = "Bye(Pause:3)now";
    return doc.dump();
}

// A copier header shows as 512 bytes beyond a multiple of 1024: 0x400200 leaves 512, 0x400000
// leaves 0.
std::size_t script_shift(const Bytes& image) {
    return image.size() % 1024 == kCopier ? kCopier : 0;
}

// Which bytes differ between two images of one size, as (begin, end) runs.
bool differs_only_in(const Bytes& a, const Bytes& b,
                     const std::vector<std::pair<std::size_t, std::size_t>>& allowed) {
    // Equal sizes also keep the index into b within bounds in the loop below.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        bool inside = false;
        // Runs are half-open: begin may change, end may not.
        for (const auto& [begin, end] : allowed) {
            inside = inside || (i >= begin && i < end);
        }
        if (a[i] != b[i] && !inside) {
            // Only the first stray byte is reported, as one wrong offset could otherwise produce a
            // flood of failures.
            ADD_FAILURE() << "byte " << hex(static_cast<unsigned>(i), 6) << " changed";
            return false;
        }
    }
    return true;
}

// The flag in the parameter chooses between writing to a second file with --output and changing
// the ROM in place.
class FixChecksum : public testing::TestWithParam<std::tuple<ChecksumRom, bool>> {
  protected:
    void SetUp() override {
        original_ = std::get<0>(GetParam()).image();
        write_file(rom_, original_);
        // Must follow the write of the ROM, because the script is made by dumping that file.
        write_file(script_, bytes_of(edited_script(rom_)));
    }
    std::vector<std::string> args(bool fix) const {
        std::vector<std::string> a{"insert", rom_.string(), script_.string()};
        if (std::get<1>(GetParam())) {
            a.insert(a.end(), {"--output", out_.string()});
        }
        if (fix) {
            a.push_back("--fix-checksum");
        }
        return a;
    }
    std::filesystem::path target() const { return std::get<1>(GetParam()) ? out_ : rom_; }

    // Declared before the paths: members are initialised in this order and the paths are built
    // from it.
    TempDir dir_;
    std::filesystem::path rom_ = dir_ / "game.smc";
    std::filesystem::path script_ = dir_ / "script.json";
    std::filesystem::path out_ = dir_ / "game Hack.smc";
    Bytes original_;
};

TEST_P(FixChecksum, RecomputesTheChecksumAndItsComplement) {
    const ChecksumRom& c = std::get<0>(GetParam());
    const Outcome run = mftext(args(true));
    ASSERT_EQ(run.status, 0) << run.err;
    const Bytes saved = file_bytes(target());
    // The saved file can be summed as it is, because the two fields count as FF FF 00 00 whatever
    // they hold.
    const std::uint16_t want = c.expected(saved);
    // Were the sum unchanged, a run that left the old checksum in place would pass.
    ASSERT_NE(want, le16(original_, c.header + 0x1E)) << "the edit must change the sum";
    EXPECT_EQ(le16(saved, c.header + 0x1E), want);
    // Flipping all 16 bits gives the complement: 0x1234 pairs with 0xEDCB.
    EXPECT_EQ(le16(saved, c.header + 0x1C), want ^ 0xFFFF);
    EXPECT_EQ(lines_of(run.out),
              (std::vector<std::string>{
                  "Wrote 512 entries into \"" + target().string() + "\"",
                  "Checksum " + hex(want, 4) + ", complement " + hex(want ^ 0xFFFFu, 4) + " (" +
                      c.layout + " header at " + hex(static_cast<unsigned>(c.header), 6) + ")"}));
    // The two regions and the four bytes of the two fields, nothing else.
    const std::size_t shift = script_shift(original_);
    // The script offsets need the copier shift added; c.header already contains it.
    EXPECT_TRUE(
        differs_only_in(saved, original_,
                        {{kTable + shift, kBlockEnd + shift}, {c.header + 0x1C, c.header + 0x20}}));
    EXPECT_EQ(nlohmann::json::parse(mftext({"dump", target().string()}).out)["entries"][1]["text"],
              "Bye(Pause:3)now");
}

TEST_P(FixChecksum, WithoutTheOptionNothingOutsideTheScriptIsWritten) {
    const Outcome run = mftext(args(false));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lines_of(run.out).size(), 1u) << run.out;
    const std::size_t shift = script_shift(original_);
    const Bytes saved = file_bytes(target());
    EXPECT_TRUE(differs_only_in(saved, original_, {{kTable + shift, kBlockEnd + shift}}));
    // Proves that the script was written, since an untouched file would also pass the check above.
    EXPECT_NE(saved, original_);
}

// Four ROMs, each in place and with --output, make eight runs of each test.
INSTANTIATE_TEST_SUITE_P(Roms, FixChecksum,
                         testing::Combine(testing::ValuesIn(kRoms), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Output" : "_InPlace");
                         });

class FixChecksumWithoutHeader : public testing::TestWithParam<bool> {};

TEST_P(FixChecksumWithoutHeader, IsRefusedAndWritesNothing) {
    TempDir dir;
    const auto rom = dir / "game.smc";
    const auto script = dir / "script.json";
    const auto out = dir / "out.smc";
    GameRom plain;
    // The image is returned before any header is put in, so the fill pattern stands where the
    // header would be.
    plain.header = false;
    const Bytes image = game_rom_image(plain);
    write_file(rom, image);
    write_file(script, bytes_of(edited_script(rom)));
    std::vector<std::string> args{"insert", rom.string(), script.string(), "--fix-checksum"};
    if (GetParam()) {
        args.insert(args.end(), {"--output", out.string()});
    }
    const Outcome run = mftext(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("no internal SNES header"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    // The refusal has to come before the first write, or an in-place run would leave a changed
    // ROM.
    EXPECT_EQ(file_bytes(rom), image);
    EXPECT_FALSE(std::filesystem::exists(out));
}

INSTANTIATE_TEST_SUITE_P(Targets, FixChecksumWithoutHeader, testing::Bool());

// The same option on import, without --output, so the ROM itself is rewritten and read back.
TEST(FixChecksumImport, FixesTheChecksumOfTheImportedScript) {
    TempDir dir;
    const auto rom = dir / "game.smc";
    const auto csv = dir / "t.csv";
    write_file(rom, game_rom_image());
    write_file(csv, bytes_of("number,original,translation\r\n3,Hi,Servus\r\n"));
    const Outcome run = mftext({"import", rom.string(), csv.string(), "--fix-checksum"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Bytes saved = file_bytes(rom);
    const std::uint16_t want = summed_checksum(saved, kLoRomBase);
    EXPECT_EQ(le16(saved, kLoRomBase + 0x1E), want);
    EXPECT_EQ(le16(saved, kLoRomBase + 0x1C), want ^ 0xFFFF);
    EXPECT_NE(run.out.find("Checksum " + hex(want, 4)), std::string::npos) << run.out;
}

}  // namespace
}  // namespace mf::test
