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

// Bytes the strings take in the block, terminators included.
std::size_t block_used(const std::vector<Bytes>& strings) {
    std::size_t used = 0;
    for (const auto& s : strings) {
        used += s.size() + 1;
    }
    return used;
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
    // Every other entry is as it was, the codes its cells cannot hold too.
    for (std::size_t i = 0; i < known_entries().size(); ++i) {
        if (i == 1) {
            continue;
        }
        EXPECT_EQ(after["entries"][i]["text"], known_entries()[i].text) << "entry " << i + 1;
        EXPECT_EQ(after["entries"][i]["portrait"], known_entries()[i].portrait)
            << "entry " << i + 1;
        EXPECT_EQ(after["entries"][i]["coloured"], known_entries()[i].coloured)
            << "entry " << i + 1;
    }

    const Bytes image = file_bytes(rom_);
    EXPECT_TRUE(same_outside_regions(image, original_));
    // The table and the strings are the known ones with entry 2 edited;
    // behind the shorter script the block keeps what it held.
    auto strings = known_strings(true);
    strings[1] = Bytes(kEditedEntry2.begin(), kEditedEntry2.end() - 1);
    const Bytes want = rom_image_of(strings);
    const std::size_t end = kBlock + block_used(strings);
    EXPECT_TRUE(std::equal(image.begin() + kRegionsBegin, image.begin() + end,
                           want.begin() + kRegionsBegin))
        << "the strings and the pointers are not the known ones with entry 2 edited";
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

// Dump, then insert the dump unedited: every byte of the file stays.
struct Unedited {
    const char* name;
    Bytes (*image)();
};

void PrintTo(const Unedited& c, std::ostream* os) {
    *os << c.name;
}

// A portrait and a colour code with every argument but the terminator, each
// at the head of a string: most are no cell, and stay in the text.
Bytes every_head_code_image() {
    std::vector<Bytes> strings;
    for (int argument = 0; argument < 0xFF; ++argument) {
        for (const std::uint8_t code : {std::uint8_t{0x04}, std::uint8_t{0x05}}) {
            strings.push_back(Bytes{code, static_cast<std::uint8_t>(argument), 0x27});
        }
    }
    strings.resize(512);
    return rom_image_of(strings);
}

class DumpThenInsert : public testing::TestWithParam<Unedited> {};

TEST_P(DumpThenInsert, LeavesTheRomByteForByte) {
    TempDir dir;
    const auto rom = dir / "game.smc";
    const auto script = dir / "script.json";
    const Bytes image = GetParam().image();
    write_file(rom, image);
    const Outcome dump = mftext({"dump", rom.string()});
    ASSERT_EQ(dump.status, 0) << dump.err;
    write_file(script, bytes_of(dump.out));
    const Outcome insert = mftext({"insert", rom.string(), script.string()});
    ASSERT_EQ(insert.status, 0) << insert.err;
    EXPECT_EQ(insert.err, "");
    EXPECT_TRUE(file_bytes(rom) == image) << "the file changed";
}

INSTANTIATE_TEST_SUITE_P(
    Roms, DumpThenInsert,
    testing::Values(Unedited{"Demo", [] { return demo_rom_image(); }},
                    // Codes the cells cannot hold go back as the same bytes.
                    Unedited{"KnownEntries", [] { return known_rom_image(true); }},
                    // Nine strings: the table's entries behind them stay.
                    Unedited{"KnownEntriesOnly", [] { return known_rom_image(false); }},
                    Unedited{"EveryCodeAtTheHead", every_head_code_image}),
    [](const auto& info) { return std::string(info.param.name); });

// The entries a file holds go where their numbers say, in any order; every
// other entry keeps its bytes, and the later strings and their pointers
// move by the difference.
struct ByNumber {
    const char* name;
    std::vector<nlohmann::json> entries;
    std::vector<std::pair<std::size_t, Bytes>> strings;  // by number, without terminator
};

void PrintTo(const ByNumber& c, std::ostream* os) {
    *os << c.name;
}

class InsertByNumber : public testing::TestWithParam<ByNumber> {};

TEST_P(InsertByNumber, ChangesOnlyTheEntriesTheFileHolds) {
    const ByNumber& c = GetParam();
    TempDir dir;
    const auto rom = dir / "game.smc";
    const auto script = dir / "script.json";
    write_file(rom, known_rom_image(true));
    write_file(script, bytes_of(script_of(c.entries)));

    const Outcome run = mftext({"insert", rom.string(), script.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::size_t n = c.entries.size();
    EXPECT_EQ(run.out, "Wrote " + std::to_string(n) + (n == 1 ? " entry" : " entries") +
                           " into \"" + rom.string() + "\"\n");

    auto strings = known_strings(true);
    for (const auto& [number, bytes] : c.strings) {
        strings[number - 1] = bytes;
    }
    // Everything but the block behind the last string, which keeps what it
    // held when the script got shorter.
    const Bytes image = file_bytes(rom);
    const Bytes want = rom_image_of(strings);
    ASSERT_EQ(image.size(), want.size());
    const std::size_t end = kBlock + block_used(strings);
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + end, want.begin()))
        << "the ROM is not the known one with only these entries changed";
    EXPECT_TRUE(std::equal(image.begin() + kRegionsEnd, image.end(), want.begin() + kRegionsEnd));

    // The table fits the strings again: neither command warns.
    const Outcome info = mftext({"info", rom.string()});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.err, "");
    EXPECT_NE(info.out.find("Pointer table: matches the strings (512 entries)"), std::string::npos)
        << info.out;
    const Outcome lint = mftext({"lint", rom.string()});
    EXPECT_EQ(lint.err, "");
    EXPECT_EQ(lint.out.find("pointer"), std::string::npos) << lint.out;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, InsertByNumber,
    testing::Values(
        ByNumber{"OnlyEntry5",
                 {entry(5, "Tamsel", "Yo", "Yes")},
                 {{5, Bytes{0x05, 0x01, 0x04, 0x03} + letters("Yo")}}},
        ByNumber{"OnlyEntry5AsItWas", {entry(5, "None", "", "?")}, {}},
        ByNumber{"LongerEntry1ShiftsTheRest",
                 {entry(1, "Tamsel", "Hello(Pause:5)world and more.", "Yes")},
                 {{1, Bytes{0x05, 0x01, 0x04, 0x03} + letters("Hello") + Bytes{0x01, 0x05} +
                          letters("world and more") + Bytes{0x5C}}}},
        ByNumber{"ShorterEntry1", {entry(1, "None", "Hi", "?")}, {{1, letters("Hi")}}},
        ByNumber{"TwoOutOfOrder",
                 {entry(9, "None", "Bye", "?"), entry(2, "Ysa", "Ok", "No")},
                 {{9, letters("Bye")}, {2, Bytes{0x05, 0x00, 0x04, 0x04} + letters("Ok")}}},
        ByNumber{"BehindTheKnownOnes",
                 {entry(300, "Veska", "Late", "?")},
                 {{300, Bytes{0x04, 0x05} + letters("Late")}}},
        ByNumber{"TheLastEntry", {entry(512, "None", "End", "?")}, {{512, letters("End")}}}),
    [](const auto& info) { return std::string(info.param.name); });

// U+0080..U+00FF in JSON stand for the 8-bit codes 128..255.
TEST(InsertLatin1, CharactersUpToU00FFBecomeTheirByte) {
    TempDir dir;
    const auto rom = RomBuilder().string(letters("Hi")).write(dir / "rom.smc");
    const auto script = dir / "s.json";
    write_file(script,
               bytes_of(script_of({entry(1, "None", "\xC3\x80\xC2\xA0", "?")})));  // "À", NBSP
    const Outcome run = mftext({"insert", rom.string(), script.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Bytes image = file_bytes(rom);
    EXPECT_EQ(Bytes(image.begin() + kBlock, image.begin() + kBlock + 3), (Bytes{0xC0, 0xA0, 0xFF}));
    EXPECT_EQ(dump_of(rom)["entries"][0]["text"], "{C0}{A0}");
}

// A file with fewer entries than the ROM changes those and keeps the rest.
TEST(InsertFewer, KeepsTheRomsEntriesForTheNumbersItLacks) {
    TempDir dir;
    const auto rom = RomBuilder().string(letters("Hi")).string(letters("Yo")).write(dir / "r.smc");
    const auto script = dir / "s.json";
    write_file(script, bytes_of(script_of({entry(1, "Ysa", "Ok", "No")})));
    const Outcome run = mftext({"insert", rom.string(), script.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote 1 entry into \"" + rom.string() + "\"\n");
    const Bytes image = file_bytes(rom);
    // colour 0, portrait 4, "Ok", terminator; then entry 2 as it was
    EXPECT_EQ(Bytes(image.begin() + kBlock, image.begin() + kBlock + 10),
              (Bytes{0x05, 0x00, 0x04, 0x04, 0x2E, 0x4A, 0xFF, 0x38, 0x4E, 0xFF}));
    const auto after = dump_of(rom)["entries"];
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1]["text"], "Yo");
    EXPECT_EQ(after[1]["pointer_value"], "0704");
}

}  // namespace
}  // namespace mf::test
