/*
 * Checks that the insert command of mftext turns down a bad script, a missing file or an unusable
 * output path, says why and leaves the files as they were. A Refusal holds a script and the pieces
 * of text its message must contain, and the suite runs it twice, in place and with --output. The
 * fixture puts a ROM and the script into a fresh folder; the test then compares the ROM and counts
 * the files. The plain tests at the end use a well-formed script and cover faults in the paths.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "script_rom.h"

namespace mf::test {
namespace {

// One entry whose "number" is `number`, written as it stands in the file.
std::string numbered(const std::string& number) {
    // The value goes in as raw JSON text, so a case can give what an integer parameter could not:
    // 1.5 stays a fraction, and "5" with its quotes becomes a string.
    return R"({"entries":[{"number":)" + number +
           R"(,"portrait":"None","text":"Hi","coloured":"?"}]})";
}

struct Refusal {
    const char* name;
    std::string script;
    std::vector<std::string> says;  // each must be in the message
    // Lines expected on standard error. SeveralUnencodable sets 3: a heading and a line each for
    // entries 1 and 3.
    std::size_t lines = 1;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

// The bool picks the way of saving: false inserts in place, true adds --output.
class InsertRefuses : public testing::TestWithParam<std::tuple<Refusal, bool>> {
  protected:
    void SetUp() override {
        write_file(rom_, known_rom_image());
        // Read back before the command runs, so the test can tell whether the ROM changed.
        original_ = file_bytes(rom_);
        write_file(script_, bytes_of(std::get<0>(GetParam()).script));
    }
    // Must be declared before the paths: members are initialised in the order of declaration, and
    // the three below are built from this one.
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
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(run.err.rfind("mftext: ", 0), 0u) << run.err;
    // The message must name the script, with or without --output, since that is the file to mend.
    EXPECT_NE(run.err.find("\"" + script_.string() + "\""), std::string::npos) << run.err;
    for (const auto& part : refusal.says) {
        EXPECT_NE(run.err.find(part), std::string::npos) << "missing «" << part << "» in\n"
                                                         << run.err;
    }
    // Without --output this ROM is also the target, so a write begun before the script was fully
    // checked would show here.
    EXPECT_EQ(file_bytes(rom_), original_);
    // Nothing beside the two files: no copy, no half-written temporary.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                            std::filesystem::directory_iterator()),
              2);
}

// Pieces for scripts that lack a field. The number pieces end in a comma and this one does not, so
// a text can follow or be left out: {"number":2,"portrait":"None","coloured":"?"} is the element
// without a text.
const std::string kNone = R"("portrait":"None","coloured":"?")";
const std::string kNumber1 = R"("number":1,)";
const std::string kNumber2 = R"("number":2,)";

// Combine pairs each script with both ways of saving. In SyntaxError the closing brace is the 14th
// character, hence column 14. TooLong takes 28,000 + 1 and 60 + 1 bytes with the terminators,
// 28,062 in all; the 35 bytes of the other entries make it 28,097, against room for 28,095.
// Several unknown portraits are reported as the first one and a count of the rest, while several
// texts that cannot be encoded get a line each.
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
            Refusal{
                "EntryNotObject", R"({"entries":[3]})", {"element 1 of \"entries\" is a number"}},
            Refusal{"MissingText",
                    "{\"entries\":[{" + kNumber1 + kNone + ",\"text\":\"\"},{" + kNumber2 + kNone +
                        "}]}",
                    {"element 2 of \"entries\" has no \"text\""}},
            Refusal{"ColouredNotString",
                    R"({"entries":[{"number":1,"portrait":"None","text":"","coloured":true}]})",
                    {"element 1 of \"entries\": \"coloured\" is a boolean, not a string"}},
            // The number says where the entry goes: it must be there, an
            // entry number, and given once.
            Refusal{"NoNumber",
                    "{\"entries\":[{" + kNumber1 + kNone + ",\"text\":\"\"},{" + kNone +
                        ",\"text\":\"\"}]}",
                    {"element 2 of \"entries\" has no \"number\""}},
            Refusal{"NumberZero", numbered("0"), {"\"number\" is 0", "from 1 to 512"}},
            Refusal{"Number513", numbered("513"), {"\"number\" is 513", "from 1 to 512"}},
            Refusal{"NumberNegative", numbered("-5"), {"\"number\" is -5", "from 1 to 512"}},
            Refusal{"NumberNotWhole", numbered("1.5"), {"\"number\" is 1.5", "from 1 to 512"}},
            Refusal{"NumberAsString", numbered("\"5\""), {"\"number\" is a string"}},
            Refusal{"NumberGivenTwice",
                    script_of({entry(2, "None", "a", "?"), entry(1, "None", "b", "?"),
                               entry(2, "None", "c", "?")}),
                    {"entry 2 is given twice (elements 1 and 3"}},
            Refusal{"NumberBeyondTheRomsScript",
                    script_of({entry(10, "None", "Hi", "?")}),
                    {"entry 10: the ROM's script has only 9 entries"}},
            Refusal{"UnknownPortrait",
                    script_of({entry(1, "None", "", "?"), entry(2, "Bob", "Hi", "?")}),
                    {"entry 2: portrait \"Bob\" is not in the catalogue", "\"Mad Ms. Odrun\""}},
            Refusal{"PortraitCaseMatters",
                    script_of({entry(1, "tamsel", "Hi", "?")}),
                    {"entry 1: portrait \"tamsel\""}},
            Refusal{"ColouredOutsideFlags",
                    script_of({entry(1, "None", "Hi", "yes")}),
                    {"entry 1: coloured \"yes\" is none of"}},
            Refusal{"CharacterAboveU00FF",
                    script_of({entry(1, "None", "a\xE2\x82\xAC", "?")}),
                    {"entry 1: in the text, character U+20AC \"\xE2\x82\xAC\" at position 2"}},
            Refusal{"TwoFaultsNameTheFirst",
                    script_of({entry(1, "Bob", "Hi", "?"), entry(2, "Eve", "Hi", "?")}),
                    {"entry 1: portrait \"Bob\"", "and 1 more fault"}},
            Refusal{"TooManyEntries", empty_entries(513), {"513 entries", "at most 512"}},
            Refusal{"ArgumentAbove255",
                    script_of({entry(1, "None", "Hi", "?"), entry(2, "None", "(Pause:300)", "?")}),
                    {"entry 2: cannot encode \"(Pause:300)\"", "outside 0 to 255"}},
            Refusal{"TagWithoutClose",
                    script_of({entry(1, "None", "(Pause:5", "?")}),
                    {"entry 1: cannot encode", "has no \")\""}},
            Refusal{"EscapeFF", script_of({entry(1, "None", "a{FF}", "?")}), {"{FF}"}},
            // The encoder's message quotes the text: "À" must come out as UTF-8.
            Refusal{"EscapeFFAfterLatin1",
                    script_of({entry(1, "None", "\xC3\x80{FF}", "?")}),
                    {"cannot encode \"\xC3\x80{FF}\""}},
            Refusal{"SeveralUnencodable",
                    script_of({entry(1, "None", "(Pause:300)", "?"), entry(2, "None", "ok", "?"),
                               entry(3, "None", "{FF}", "?")}),
                    {"2 entries cannot be encoded", "\n  entry 1: ", "\n  entry 3: "},
                    3},
            // With the other seven known entries' 35 bytes, 2 bytes too many.
            Refusal{"TooLong",
                    script_of({entry(1, "None", std::string(28'000, 'a'), "?"),
                               entry(2, "None", std::string(60, 'a'), "?")}),
                    {"28,097 bytes, 2 more than the 28,095"}}),
        testing::Bool()),
    [](const auto& info) {
        // Gives names such as TooLong_Output and TooLong_InPlace. The suffix keeps the two runs of
        // a script apart, as GoogleTest demands unique names.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_Output" : "_InPlace");
    });

TEST(InsertRefusesFiles, MissingRomOrScript) {
    TempDir dir;
    const auto rom = dir / "game.smc";
    const auto script = dir / "s.json";
    write_file(script, bytes_of(script_of({entry(1, "None", "Hi", "?")})));
    // The script exists and is well formed, so the missing ROM is the one fault here.
    Outcome run = mftext({"insert", rom.string(), script.string(), "-o", (dir / "o.smc").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("mftext: \"" + rom.string() + "\": does not exist"), std::string::npos)
        << run.err;

    // Now the other way round: the ROM exists and the script is gone, so the message must name the
    // script.
    write_file(rom, known_rom_image());
    std::filesystem::remove(script);
    run = mftext({"insert", rom.string(), script.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("mftext: \"" + script.string() + "\": does not exist"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(file_bytes(rom), known_rom_image());
    // This path was the output of the first run, which must not have created it.
    EXPECT_FALSE(std::filesystem::exists(dir / "o.smc"));
}

TEST(InsertRefusesFiles, OutputInAMissingFolder) {
    TempDir dir;
    const auto rom = dir / "game.smc";
    const auto script = dir / "s.json";
    write_file(rom, known_rom_image());
    write_file(script, bytes_of(script_of({entry(1, "None", "Hi", "?")})));
    // The folder is deliberately not created. The ROM and the script are good, so the output path
    // is the one thing that can fail.
    const auto out = dir / "nowhere" / "o.smc";
    const Outcome run = mftext({"insert", rom.string(), script.string(), "--output", out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
    // The file that cannot be written names itself.
    EXPECT_EQ(run.err.rfind("mftext: \"" + out.string() + "\": ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    EXPECT_EQ(file_bytes(rom), known_rom_image());
    // The command must not make the missing folder on its way to failing.
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
}

// A ROM written over the script would lose the person's edits.
TEST(InsertRefusesFiles, OutputOverTheScriptIsAUsageError) {
    TempDir dir;
    const auto rom = dir / "game.smc";
    const auto script = dir / "s.json";
    write_file(rom, known_rom_image());
    const Bytes json = bytes_of(script_of({entry(1, "None", "Hi", "?")}));
    write_file(script, json);
    // The output names the script by another spelling, with ./ in the path, so comparing the two
    // paths as plain text would miss that they are one file.
    const Outcome run =
        mftext({"insert", rom.string(), script.string(), "--output", (dir / "./s.json").string()});
    // Status 2 marks a wrong command line; the refusals above end with 1.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("is the script"), std::string::npos) << run.err;
    EXPECT_EQ(file_bytes(script), json);
    EXPECT_EQ(file_bytes(rom), known_rom_image());
}

}  // namespace
}  // namespace mf::test
