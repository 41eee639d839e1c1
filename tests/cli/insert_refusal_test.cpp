#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "script_rom.h"

namespace mf::test {
namespace {

std::string many_entries(std::size_t n) {
    std::vector<nlohmann::json> entries(n, entry("None", "", "?"));
    return script_of(entries);
}

struct Refusal {
    const char* name;
    std::string script;
    std::vector<std::string> says;  // each must be in the message
    std::size_t lines = 1;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class InsertRefuses : public testing::TestWithParam<std::tuple<Refusal, bool>> {
  protected:
    void SetUp() override {
        write_file(rom_, known_rom_image());
        original_ = file_bytes(rom_);
        write_file(script_, bytes_of(std::get<0>(GetParam()).script));
    }
    TempDir dir_;
    std::filesystem::path rom_ = dir_ / "game.smc";
    std::filesystem::path script_ = dir_ / "script.json";
    std::filesystem::path out_ = dir_ / "out.smc";
    Bytes original_;
};

TEST_P(InsertRefuses, ExitsOneNamingTheCauseAndWritesNothing) {
    const auto& [refusal, to_copy] = GetParam();
    std::vector<std::string> args{"insert", rom_.string(), script_.string()};
    if (to_copy) {
        args.insert(args.end(), {"--output", out_.string()});
    }
    const Outcome run = mftext(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(lines_of(run.err).size(), refusal.lines) << run.err;
    EXPECT_EQ(run.err.rfind("mftext: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("\"" + script_.string() + "\""), std::string::npos) << run.err;
    for (const auto& part : refusal.says) {
        EXPECT_NE(run.err.find(part), std::string::npos) << "missing «" << part << "» in\n"
                                                         << run.err;
    }
    EXPECT_EQ(file_bytes(rom_), original_);
    // Nothing beside the two files: no copy, no half-written temporary.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                            std::filesystem::directory_iterator()),
              2);
}

const std::string kNone = R"("portrait":"None","coloured":"?")";

INSTANTIATE_TEST_SUITE_P(
    Scripts, InsertRefuses,
    testing::Combine(
        testing::Values(
            Refusal{"SyntaxError", R"({"entries": [})", {"not valid JSON", "line 1, column 14"}},
            Refusal{"EmptyFile", "", {"not valid JSON", "unexpected end of input"}},
            // The broken byte is shown as \xE9, so the message stays UTF-8.
            Refusal{"BrokenUtf8",
                    "{\"entries\":[{" + kNone + ",\"text\":\"\xE9\"}]}",
                    {"not valid JSON", "\\xE9"}},
            Refusal{"TopLevelArray", "[]", {"the top level is an array"}},
            Refusal{"NoEntries", R"({"entry":[]})", {"there is no \"entries\""}},
            Refusal{"EntriesNotArray", R"({"entries":{}})", {"\"entries\" is an object"}},
            Refusal{"EntryNotObject", R"({"entries":[3]})", {"entry 1 is a number"}},
            Refusal{"MissingText",
                    "{\"entries\":[{" + kNone + ",\"text\":\"\"},{" + kNone + "}]}",
                    {"entry 2 has no \"text\""}},
            Refusal{"ColouredNotString",
                    R"({"entries":[{"portrait":"None","text":"","coloured":true}]})",
                    {"entry 1: \"coloured\" is a boolean, not a string"}},
            Refusal{"UnknownPortrait",
                    script_of({entry("None", "", "?"), entry("Bob", "Hi", "?")}),
                    {"entry 2: portrait \"Bob\" is not in the catalogue", "\"Mad Ms. Odrun\""}},
            Refusal{"PortraitCaseMatters",
                    script_of({entry("tamsel", "Hi", "?")}),
                    {"entry 1: portrait \"tamsel\""}},
            Refusal{"ColouredOutsideFlags",
                    script_of({entry("None", "Hi", "yes")}),
                    {"entry 1: coloured \"yes\" is none of"}},
            Refusal{"CharacterAboveU00FF",
                    script_of({entry("None", "a\xE2\x82\xAC", "?")}),
                    {"entry 1: in the text, character U+20AC \"\xE2\x82\xAC\" at position 2"}},
            Refusal{"TwoFaultsNameTheFirst",
                    script_of({entry("Bob", "Hi", "?"), entry("Eve", "Hi", "?")}),
                    {"entry 1: portrait \"Bob\"", "and 1 more fault"}},
            Refusal{"TooManyEntries", many_entries(513), {"513 entries", "at most 512"}},
            Refusal{"ArgumentAbove255",
                    script_of({entry("None", "Hi", "?"), entry("None", "(Pause:300)", "?")}),
                    {"entry 2: cannot encode \"(Pause:300)\"", "outside 0 to 255"}},
            Refusal{"TagWithoutClose",
                    script_of({entry("None", "(Pause:5", "?")}),
                    {"entry 1: cannot encode", "has no \")\""}},
            Refusal{"EscapeFF", script_of({entry("None", "a{FF}", "?")}), {"{FF}"}},
            // The encoder's message quotes the text: "À" must come out as UTF-8.
            Refusal{"EscapeFFAfterLatin1",
                    script_of({entry("None", "\xC3\x80{FF}", "?")}),
                    {"cannot encode \"\xC3\x80{FF}\""}},
            Refusal{"SeveralUnencodable",
                    script_of({entry("None", "(Pause:300)", "?"), entry("None", "ok", "?"),
                               entry("None", "{FF}", "?")}),
                    {"2 entries cannot be encoded", "\n  entry 1: ", "\n  entry 3: "},
                    3},
            Refusal{"TooLong",
                    script_of({entry("None", std::string(28'000, 'a'), "?"),
                               entry("None", std::string(95, 'a'), "?")}),
                    {"28,097 bytes, 2 more than the 28,095"}}),
        testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_Output" : "_InPlace");
    });

TEST(InsertRefusesFiles, MissingRomOrScript) {
    TempDir dir;
    const auto rom = dir / "game.smc";
    const auto script = dir / "s.json";
    write_file(script, bytes_of(script_of({entry("None", "Hi", "?")})));
    Outcome run = mftext({"insert", rom.string(), script.string(), "-o", (dir / "o.smc").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("\"" + rom.string() + "\" does not exist"), std::string::npos)
        << run.err;

    write_file(rom, known_rom_image());
    std::filesystem::remove(script);
    run = mftext({"insert", rom.string(), script.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("\"" + script.string() + "\" does not exist"), std::string::npos)
        << run.err;
    EXPECT_EQ(file_bytes(rom), known_rom_image());
    EXPECT_FALSE(std::filesystem::exists(dir / "o.smc"));
}

TEST(InsertRefusesFiles, OutputInAMissingFolder) {
    TempDir dir;
    const auto rom = dir / "game.smc";
    const auto script = dir / "s.json";
    write_file(rom, known_rom_image());
    write_file(script, bytes_of(script_of({entry("None", "Hi", "?")})));
    const auto out = dir / "nowhere" / "o.smc";
    const Outcome run = mftext({"insert", rom.string(), script.string(), "--output", out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("cannot save \"" + script.string() + "\" into \"" + out.string()),
              std::string::npos)
        << run.err;
    EXPECT_EQ(file_bytes(rom), known_rom_image());
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
}

// A ROM written over the script would lose the person's edits.
TEST(InsertRefusesFiles, OutputOverTheScriptIsAUsageError) {
    TempDir dir;
    const auto rom = dir / "game.smc";
    const auto script = dir / "s.json";
    write_file(rom, known_rom_image());
    const Bytes json = bytes_of(script_of({entry("None", "Hi", "?")}));
    write_file(script, json);
    const Outcome run =
        mftext({"insert", rom.string(), script.string(), "--output", (dir / "./s.json").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("is the script"), std::string::npos) << run.err;
    EXPECT_EQ(file_bytes(script), json);
    EXPECT_EQ(file_bytes(rom), known_rom_image());
}

}  // namespace
}  // namespace mf::test
