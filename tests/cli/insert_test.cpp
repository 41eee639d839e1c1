#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "rom/demo_rom.h"
#include "script_rom.h"

namespace mf::test {
namespace {

constexpr std::size_t kRegionsBegin = 0x301200;
constexpr std::size_t kRegionsEnd = 0x3083BF;
constexpr std::size_t kBlock = 0x301600;

// Bytes before and behind the pointer table and the script block.
bool same_outside_regions(const Bytes& a, const Bytes& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.begin() + kRegionsBegin, b.begin()) &&
           std::equal(a.begin() + kRegionsEnd, a.end(), b.begin() + kRegionsEnd);
}

nlohmann::json dump_of(const std::filesystem::path& rom) {
    const Outcome run = mftext({"dump", rom.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

void edit_entry_2(nlohmann::json& doc) {
    auto& e = doc["entries"][1];
    e["portrait"] = "Veska";
    e["text"] = "Bye(Pause:3)now";
    e["coloured"] = "Yes";
}

// colour 1, portrait 5, "Bye", pause 3, "now", terminator
const Bytes kEditedEntry2{0x05, 0x01, 0x04, 0x05, 0x21, 0x58, 0x44,
                          0x01, 0x03, 0x4D, 0x4E, 0x56, 0xFF};

class Insert : public testing::Test {
  protected:
    void SetUp() override {
        // Full, as a game's script is: a shorter one would show the old
        // bytes behind its new end as further strings.
        write_file(rom_, known_rom_image(true));
        original_ = file_bytes(rom_);
        auto doc = dump_of(rom_);
        edit_entry_2(doc);
        write_file(script_, bytes_of(doc.dump(2)));
    }
    TempDir dir_;
    std::filesystem::path rom_ = dir_ / "game.smc";
    std::filesystem::path script_ = dir_ / "script.json";
    Bytes original_;
};

TEST_F(Insert, EditedEntryComesBackFromDumpAndOnlyTheRegionsChange) {
    const Outcome run = mftext({"insert", rom_.string(), script_.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Wrote 512 entries into \"" + rom_.string() + "\"\n");

    const auto after = dump_of(rom_);
    ASSERT_EQ(after["entries"].size(), 512u);
    EXPECT_EQ(after["entries"][1]["portrait"], "Veska");
    EXPECT_EQ(after["entries"][1]["text"], "Bye(Pause:3)now");
    EXPECT_EQ(after["entries"][1]["coloured"], "Yes");
    // Entry 2 shrank by 10 bytes; every later pointer moves with it.
    EXPECT_EQ(after["entries"][2]["pointer_value"], "1F04");
    for (std::size_t i : {0u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        EXPECT_EQ(after["entries"][i]["text"], known_entries()[i].text) << "entry " << i + 1;
    }
    for (std::size_t i : {0u, 2u, 3u, 4u, 7u, 8u}) {
        EXPECT_EQ(after["entries"][i]["portrait"], known_entries()[i].portrait);
        EXPECT_EQ(after["entries"][i]["coloured"], known_entries()[i].coloured);
    }
    // As Save ROM does: an empty flag is written as colour 0, and "?" (a
    // portrait outside the catalogue) as no portrait code.
    EXPECT_EQ(after["entries"][5]["coloured"], "No");
    EXPECT_EQ(after["entries"][6]["portrait"], "None");

    const Bytes image = file_bytes(rom_);
    EXPECT_TRUE(same_outside_regions(image, original_));
    EXPECT_EQ(Bytes(image.begin() + kBlock + 18, image.begin() + kBlock + 18 + 13), kEditedEntry2);
    EXPECT_EQ(image[kRegionsBegin + 2], 0x12);  // pointer 2 = 0x0412
    EXPECT_EQ(image[kRegionsBegin + 3], 0x04);
}

TEST_F(Insert, OutputGetsTheEditAndRomStaysUntouched) {
    const auto out = dir_ / "game Hack.smc";
    const Outcome run =
        mftext({"insert", rom_.string(), script_.string(), "--output", out.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(file_bytes(rom_), original_);
    const Bytes copy = file_bytes(out);
    EXPECT_TRUE(same_outside_regions(copy, original_));
    EXPECT_EQ(dump_of(out)["entries"][1]["text"], "Bye(Pause:3)now");
}

// A copier's 512 bytes in front of the ROM move the script; the save must
// follow it there.
TEST_F(Insert, WritesWhereTheLoadFoundAShiftedScript) {
    Bytes shifted(512, 0x00);
    shifted.insert(shifted.end(), original_.begin(), original_.end());
    write_file(rom_, shifted);
    const Outcome run = mftext({"insert", rom_.string(), script_.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Bytes image = file_bytes(rom_);
    const std::size_t block = kBlock + 512;
    EXPECT_EQ(Bytes(image.begin() + block + 18, image.begin() + block + 18 + 13), kEditedEntry2);
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + kRegionsBegin + 512, shifted.begin()));
    EXPECT_TRUE(std::equal(image.begin() + kRegionsEnd + 512, image.end(),
                           shifted.begin() + kRegionsEnd + 512));
    EXPECT_EQ(dump_of(rom_)["entries"][1]["text"], "Bye(Pause:3)now");
}

TEST(InsertDemo, DumpAndInsertOfTheDemoRomIsByteForByte) {
    TempDir dir;
    const auto rom = dir / "demo.smc";
    const auto script = dir / "demo.json";
    ASSERT_EQ(mftext({"make-demo", rom.string()}).status, 0);
    const Outcome dump = mftext({"dump", rom.string()});
    ASSERT_EQ(dump.status, 0);
    write_file(script, bytes_of(dump.out));
    const Outcome insert = mftext({"insert", rom.string(), script.string()});
    ASSERT_EQ(insert.status, 0) << insert.err;
    EXPECT_EQ(file_bytes(rom), demo_rom_image());
}

// U+0080..U+00FF in JSON stand for the 8-bit codes 128..255.
TEST(InsertLatin1, CharactersUpToU00FFBecomeTheirByte) {
    TempDir dir;
    const auto rom = RomBuilder().string(letters("Hi")).write(dir / "rom.smc");
    const auto script = dir / "s.json";
    write_file(script, bytes_of(script_of({entry("None", "\xC3\x80\xC2\xA0", "?")})));  // "À", NBSP
    const Outcome run = mftext({"insert", rom.string(), script.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Bytes image = file_bytes(rom);
    EXPECT_EQ(Bytes(image.begin() + kBlock, image.begin() + kBlock + 3), (Bytes{0xC0, 0xA0, 0xFF}));
    EXPECT_EQ(dump_of(rom)["entries"][0]["text"], "{C0}{A0}");
}

TEST(InsertFewer, SavesTheEntriesItHas) {
    TempDir dir;
    const auto rom = RomBuilder().string(letters("Hi")).string(letters("Yo")).write(dir / "r.smc");
    const auto script = dir / "s.json";
    write_file(script, bytes_of(script_of({entry("Ysa", "Ok", "No")})));
    ASSERT_EQ(mftext({"insert", rom.string(), script.string()}).status, 0);
    const Bytes image = file_bytes(rom);
    // colour 0, portrait 4, "Ok", terminator
    EXPECT_EQ(Bytes(image.begin() + kBlock, image.begin() + kBlock + 7),
              (Bytes{0x05, 0x00, 0x04, 0x04, 0x2E, 0x4A, 0xFF}));
}

}  // namespace
}  // namespace mf::test
