/*
 * Runs the dump command in this process on ROM files built for the purpose and checks exit status,
 * the JSON on standard output and the message on standard error. The row tests share one dump,
 * made once before the first of them, and each compares one entry with its known values. The
 * remaining tests build their own file in a folder of their own.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "script_rom.h"

namespace mf::test {
namespace {

class DumpKnownRom : public testing::TestWithParam<std::size_t> {
  protected:
    // One dump serves all nine rows. A failed run is not reported here; each row asserts the
    // stored status before it parses the output.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        const auto rom = *dir_ / "known.smc";
        write_file(rom, known_rom_image());
        run_ = new Outcome(mftext({"dump", rom.string()}));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete dir_;
    }
    static TempDir* dir_;
    static Outcome* run_;
};

TempDir* DumpKnownRom::dir_ = nullptr;
Outcome* DumpKnownRom::run_ = nullptr;

TEST_P(DumpKnownRom, EntryHoldsTheFiveCellsOfItsRow) {
    ASSERT_EQ(run_->status, 0) << run_->err;
    const auto doc = nlohmann::ordered_json::parse(run_->out);
    const auto& entries = doc.at("entries");
    ASSERT_EQ(entries.size(), known_entries().size());
    const std::size_t i = GetParam();
    const KnownEntry& want = known_entries()[i];
    const auto& got = entries[i];
    EXPECT_EQ(got.at("number"), i + 1);
    // The JSON library compares numbers by value, so 1.0 would pass the line above; this one
    // rejects it.
    EXPECT_TRUE(got.at("number").is_number_integer());
    EXPECT_EQ(got.at("portrait"), want.portrait);
    EXPECT_EQ(got.at("text"), want.text);
    EXPECT_EQ(got.at("coloured"), want.coloured);
    EXPECT_EQ(got.at("pointer_value"), want.pointer_value);
}

// The end is exclusive: rows 0 to 8, numbers 1 to 9. A tenth known entry gets no row of its own
// until the 9 is raised.
INSTANTIATE_TEST_SUITE_P(Rows, DumpKnownRom, testing::Range<std::size_t>(0, 9));

TEST(Dump, WritesTheContractShapeWithFieldsInOrder) {
    TempDir dir;
    const auto rom = RomBuilder().string(letters("Hi")).write(dir / "rom.smc");
    const Outcome run = mftext({"dump", rom.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The ordered type keeps the keys as written; plain json sorts them by name and would hide a
    // wrong order.
    const auto doc = nlohmann::ordered_json::parse(run.out);
    ASSERT_EQ(doc.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : doc.at("entries").at(0).items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"number", "portrait", "text", "coloured",
                                              "pointer_value"}));
}

TEST(Dump, ScriptWithoutTerminatorGivesNoEntries) {
    TempDir dir;
    const auto rom = RomBuilder().raw(letters("Hi")).write(dir / "rom.smc");
    const Outcome run = mftext({"dump", rom.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out), nlohmann::json::parse(R"({"entries":[]})"));
}

struct BadRom {
    const char* name;
    // The largest size used, 0x3083BE, is one byte less than the script's end at 0x3083BF in
    // game_rom.h.
    std::size_t size;  // 0: no file at all
    const char* says;
};

// GoogleTest finds this by argument type and prints the name instead of the struct's raw bytes.
void PrintTo(const BadRom& c, std::ostream* os) {
    *os << c.name;
}

class DumpRefuses : public testing::TestWithParam<BadRom> {};

TEST_P(DumpRefuses, WithOneLineNamingTheFile) {
    TempDir dir;
    const auto rom = dir / "game.smc";
    if (GetParam().size) {
        write_file(rom, Bytes(GetParam().size, 0xFF));
    }
    const Outcome run = mftext({"dump", rom.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("mftext: \"" + rom.string() + "\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Files, DumpRefuses,
                         testing::Values(BadRom{"Missing", 0, "does not exist"},
                                         BadRom{"ShorterThanTheScript", 0x3083BE, "too short"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::test
