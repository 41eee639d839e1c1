/*
 * Runs the lint command on files written to a temporary folder and checks its output and exit
 * status. Cases hold their input as a string, made by the JSON helpers or by rom_with, so one test
 * body serves both formats. Input that loads is reported on stdout with stderr left empty, and the
 * status is 1 if there are problems and 0 if not. Input that does not load leaves stdout empty and
 * puts one line on stderr, also with status 1. Lint covers the first outcome, LintFails the
 * second, and LintOutput pins the whole text for a clean script.
 */
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "script_rom.h"

namespace mf::test {
namespace {

// One input that loads, with the status and the messages lint must give for it.
struct LintCase {
    const char* name;
    std::string file;  // JSON text, or the bytes of a ROM image
    int status;
    // Parts that stdout must hold exactly once, in any order. A part may run over a line break,
    // which ties a problem to the entry heading above it.
    std::vector<std::string> says;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LintCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const LintCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds a ROM image whose strings are the given ones in order, so strings[0] is reported as entry
// 1. The image comes back as text to fit the same field as a JSON script.
std::string rom_with(const std::vector<Bytes>& strings) {
    RomBuilder builder;
    for (const auto& s : strings) {
        builder.string(s);
    }
    return text_of(builder.image());
}

// Counts the places where part starts. The search moves on by one character after a match, so
// overlapping matches count separately: "aa" is found twice in "aaa".
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

class Lint : public testing::TestWithParam<LintCase> {};

TEST_P(Lint, ReportsProblemsPerEntryAndTheSize) {
    TempDir dir;
    // The name has no extension and is the same for JSON and ROM cases, so only the content can
    // tell the command which of the two it was given.
    const auto file = dir / "input";
    write_file(file, bytes_of(GetParam().file));
    const Outcome run = mftext({"lint", file.string()});
    EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    for (const auto& part : GetParam().says) {
        // Exactly one match is asked for, not at least one, so a problem reported by two checks
        // fails the test too.
        EXPECT_EQ(count_of(run.out, part), 1u) << "want «" << part << "» once in\n" << run.out;
    }
}

// The byte counts follow from the encoding: "Hi" is two letters and an end byte, 3 in all, and an
// empty string still costs 1, which gives CleanRom its 4. CleanScript has 9 codes for the text, 2
// bytes each for portrait and colour and the end byte, 14 in all. TooLong has 28,001 + 96 = 28,097
// bytes, 2 over the limit. In Overflow the line has 22 columns and the message quotes the last
// two, those past column 20.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Lint,
    testing::Values(
        LintCase{"CleanScript",
                 script_of({entry(1, "Tamsel", "Hi(return)there.", "Yes")}),
                 0,
                 {"Used 14 of 28,095 bytes\n", "No problems found\n"}},
        LintCase{"JsonAfterWhitespace",
                 " \n\t" + script_of({entry(1, "None", "Hi", "?")}),
                 0,
                 {"Used 3 of 28,095 bytes\n"}},
        LintCase{"Overflow",
                 script_of({entry(1, "None", "Hi", "?"),
                            entry(2, "None", "abcdefghijklmnopqrstuv", "?")}),
                 1,
                 {"Entry 2:\n  overflow: line 1 has 22 columns; \"uv\"", "1 entry has problems\n"}},
        LintCase{"ThirdLine",
                 script_of({entry(1, "None", "a(return)b(return)c", "?")}),
                 1,
                 {"Entry 1:\n  overflow: line 3"}},
        LintCase{"NoGlyph",
                 script_of({entry(1, "None", "a-b", "?")}),
                 1,
                 {"Entry 1:\n  no glyph: \"-\""}},
        LintCase{"UnknownCodeInJson",
                 script_of({entry(1, "None", "a{7}", "?")}),
                 1,
                 {"Entry 1:\n  unknown code: "}},
        LintCase{"CannotEncode",
                 script_of({entry(1, "None", "(Pause:300)", "?")}),
                 1,
                 {"Entry 1:\n  cannot encode: ", "outside 0 to 255"}},
        // Reported once, by the tool, not again by the entry's own checks.
        LintCase{
            "UnknownPortrait", script_of({entry(1, "Bob", "Hi", "?")}), 1, {"portrait \"Bob\""}},
        LintCase{"BadColouredFlag",
                 script_of({entry(1, "None", "Hi", "maybe")}),
                 1,
                 {"Entry 1:\n  bad flag: coloured \"maybe\""}},
        LintCase{"AboveU00FF",
                 script_of({entry(1, "None", "Hi\xE2\x82\xAC", "?")}),
                 1,
                 {"Entry 1:\n  cannot encode: in the text, character U+20AC"}},
        LintCase{"TooLong",
                 script_of({entry(1, "None", std::string(28'000, 'a'), "?"),
                            entry(2, "None", std::string(95, 'a'), "?")}),
                 1,
                 {"Used 28,097 of 28,095 bytes, 2 too many\n"}},
        LintCase{"CleanRom",
                 rom_with({letters("Hi"), {}}),
                 0,
                 {"Used 4 of 28,095 bytes\n", "No problems found\n"}},
        // Byte 6 is no code the game knows; the loader keeps it as {6}.
        LintCase{"UnknownCodeInRom",
                 rom_with({letters("Hi"), Bytes{0x27, 0x06, 0x48}}),
                 1,
                 {"Entry 2:\n  unknown code: ", "1 entry has problems\n"}},
        // Portrait and colour codes the cells cannot hold stay in the text,
        // where the person should know of them.
        LintCase{"PortraitCodeInJson",
                 script_of({entry(1, "None", "(Portrait:7)Hi", "?")}),
                 1,
                 {"Entry 1:\n  code in the text: (Portrait:7) is a portrait code with argument 7"}},
        LintCase{"PortraitCodeInRom",
                 rom_with({Bytes{0x04, 0x07} + letters("Hi")}),
                 1,
                 {"Entry 1:\n  code in the text: (Portrait:7)", "1 entry has problems\n"}},
        LintCase{"SecondPortraitInRom",
                 rom_with({letters("Hi"), Bytes{0x04, 0x01, 0x04, 0x00} + letters("Hi")}),
                 1,
                 {"Entry 2:\n  code in the text: (Portrait:0) changes the portrait to \"Irvela\""}},
        LintCase{"ColourCodeInRom",
                 rom_with({letters("Hi") + Bytes{0x05, 0x01} + letters("yo")}),
                 1,
                 {"Entry 1:\n  code in the text: (Colour:1)"}},
        LintCase{"ColourSevenInRom",
                 rom_with({Bytes{0x05, 0x07} + letters("Hi")}),
                 1,
                 {"Entry 1:\n  code in the text: (Colour:7) is a colour code with argument 7"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares the whole output, where the cases above look only for parts, so any extra line on a
// clean script fails here.
TEST(LintOutput, CleanScriptPrintsOnlyTheSize) {
    TempDir dir;
    const auto file = dir / "s.json";
    write_file(file, bytes_of(script_of({entry(1, "None", "Hi", "?")})));
    const Outcome run = mftext({"lint", file.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Used 3 of 28,095 bytes\nNo problems found\n");
}

struct LintFailure {
    const char* name;
    // An empty string means that the file is not created at all, so a case with an existing but
    // empty file cannot be written this way.
    std::string file;  // empty: no file
    std::string says;
};

void PrintTo(const LintFailure& c, std::ostream* os) {
    *os << c.name;
}

class LintFails : public testing::TestWithParam<LintFailure> {};

TEST_P(LintFails, WithOneLineOnStderr) {
    TempDir dir;
    const auto file = dir / "input";
    // When nothing is written, the path still goes to the command and names a file that does not
    // exist in a folder that does.
    if (!GetParam().file.empty()) {
        write_file(file, bytes_of(GetParam().file));
    }
    const Outcome run = mftext({"lint", file.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The output has to be a single line, so a failure to load cannot be followed by a report or a
    // second message.
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    // The path must appear in full and in quotes, so the user can tell which file was refused.
    EXPECT_NE(run.err.find("\"" + file.string() + "\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
}

// 513 is the smallest count over the limit of 512. The input "{" has to be taken for JSON and "not
// a ROM" for a ROM image, as their messages show.
INSTANTIATE_TEST_SUITE_P(
    Files, LintFails,
    testing::Values(LintFailure{"Missing", "", "does not exist"},
                    LintFailure{"NotAScript", R"({"entries": 5})", "\"entries\" is a number"},
                    LintFailure{"BrokenJson", "{", "not valid JSON"},
                    LintFailure{"ShortRom", "not a ROM", "too short"},
                    // No more entries than the ROM holds, each numbered once.
                    LintFailure{"TooManyEntries", empty_entries(513),
                                "it holds 513 entries; the ROM holds at most 512"},
                    LintFailure{"NumberGivenTwice",
                                script_of({entry(1, "None", "a", "?"), entry(1, "None", "b", "?")}),
                                "entry 1 is given twice"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::test
