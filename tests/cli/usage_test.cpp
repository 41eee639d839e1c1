/*
 * Checks what the command line tool promises its callers: the exit status, and which of the two
 * streams each answer goes to. Tables of argument lists feed two parameterised suites, one calling
 * mftext and one mftext_binary, and single tests look closer at error texts, help and the demo
 * image. Status 2 stands for a misused command line, 1 for a command that could not do its work or
 * had something to report, 0 for success. Tests that touch the disk work inside a TempDir.
 */
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "rom/demo_rom.h"
#include "script_rom.h"

namespace mf::test {
namespace {

struct Usage {
    const char* name;
    std::vector<std::string> args;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Usage.
// With it a failure shows the case name instead of a dump of the object's bytes.
void PrintTo(const Usage& c, std::ostream* os) {
    *os << c.name;
}

class UsageError : public testing::TestWithParam<Usage> {};

// One outcome holds for all rows, so a row carries just a name and arguments. The line count is
// asserted first; rfind with position 0 can then match at the very start alone, which makes it a
// prefix test.
TEST_P(UsageError, ExitsTwoWithOneLine) {
    const Outcome run = mftext(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err.rfind("mftext: ", 0), 0u) << run.err;
}

// The name lambda turns each row into a test such as
// Arguments/UsageError.ExitsTwoWithOneLine/NoCommand, so names must be unique and free of spaces
// or punctuation. The rows with /nonexistent paths rely on the status: a missing file would end in
// 1, as DumpMissingRom below shows, so a 2 proves that the format was judged first.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageError,
    testing::Values(
        Usage{"NoCommand", {}}, Usage{"UnknownCommand", {"frob"}},
        Usage{"DumpWithoutRom", {"dump"}}, Usage{"DumpTwoRoms", {"dump", "a", "b"}},
        Usage{"InsertWithoutScript", {"insert", "rom.smc"}},
        Usage{"OutputWithoutValue", {"insert", "rom.smc", "s.json", "--output"}},
        Usage{"EncodeWithoutText", {"encode"}}, Usage{"UnknownOption", {"encode", "--bold", "Hi"}},
        // An unknown name must not quietly become portrait 0.
        Usage{"UnknownPortrait", {"encode", "--portrait", "Bob", "Hi"}},
        Usage{"PortraitCaseMatters", {"encode", "--portrait", "irvela", "Hi"}},
        // Nor an unknown flag a colour code of no known kind.
        Usage{"ColouredOutsideTheFlags", {"encode", "--coloured", "maybe", "Hi"}},
        Usage{"ColouredCaseMatters", {"encode", "-c", "yes", "Hi"}},
        Usage{"LintWithoutFile", {"lint"}}, Usage{"MakeDemoWithoutPath", {"make-demo"}},
        Usage{"InfoWithoutRom", {"info"}}, Usage{"InfoTwoRoms", {"info", "a.smc", "b.smc"}},
        Usage{"PatchWithoutOut", {"patch", "a.smc", "b.smc"}},
        Usage{"ApplyWithoutOut", {"apply", "p.bps", "rom.smc"}},
        Usage{"ExportWithoutOut", {"export", "rom.smc"}},
        Usage{"ImportWithoutFile", {"import", "rom.smc"}},
        Usage{"ImportOutputWithoutValue", {"import", "rom.smc", "t.po", "--output"}},
        Usage{"FixChecksumIsNoDumpOption", {"dump", "--fix-checksum", "rom.smc"}},
        // Told by the name before any file is read.
        Usage{"PatchToUnknownFormat", {"patch", "/nonexistent/a", "/nonexistent/b", "p.ups"}},
        Usage{"ExportToUnknownFormat", {"export", "/nonexistent/rom.smc", "s.txt"}},
        Usage{"ImportFromUnknownFormat", {"import", "/nonexistent/rom.smc", "s.json"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the short option -p, where the table row takes --portrait. A plain TEST may share the
// suite name, because the parameterised one is registered under the Arguments/ prefix.
TEST(UsageError, UnknownPortraitListsTheCatalogue) {
    const Outcome run = mftext({"encode", "-p", "Bob", "Hi"});
    EXPECT_NE(run.err.find("\"Bob\" is not a portrait"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\"Mad Ms. Odrun\""), std::string::npos) << run.err;
}

TEST(UsageError, UnknownColouredFlagListsTheFlags) {
    const Outcome run = mftext({"encode", "--coloured", "maybe", "Hi"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("\"maybe\" is not a coloured flag"), std::string::npos) << run.err;
    // Searching for both flags as one string pins their order and quoting too.
    EXPECT_NE(run.err.find("\"Yes\", \"No\""), std::string::npos) << run.err;
}

TEST(Help, GoesToStdoutWithStatusZero) {
    const Outcome run = mftext({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("make-demo"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST(MakeDemo, WritesTheDemoImage) {
    TempDir dir;
    const auto path = dir / "demo.smc";
    const Outcome run = mftext({"make-demo", path.string()});
    // Stops here on failure, so that a failed run is reported with its own message and not as a
    // mismatch of bytes.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(file_bytes(path), demo_rom_image());
}

TEST(MakeDemo, RefusesAMissingFolderAndCreatesNothing) {
    TempDir dir;
    const auto path = dir / "nowhere" / "demo.smc";
    const Outcome run = mftext({"make-demo", path.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
    // Looks for the folder, not the file: a run that made the parent and then failed would be
    // caught as well.
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
}

// The built program, as other tools call it: exit status and the two
// streams.
struct BinaryCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out;  // exact; "*" for any non-empty
    bool err_line;    // one line on stderr, else none
};

void PrintTo(const BinaryCase& c, std::ostream* os) {
    *os << c.name;
}

class Binary : public testing::TestWithParam<BinaryCase> {};

TEST_P(Binary, ExitStatusAndStreams) {
    const auto& c = GetParam();
    const Outcome run = mftext_binary(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // The help texts are matched by "*", so rewording them does not break these rows.
    if (c.out == "*") {
        EXPECT_FALSE(run.out.empty());
    } else {
        EXPECT_EQ(run.out, c.out);
    }
    EXPECT_EQ(lines_of(run.err).size(), c.err_line ? 1u : 0u) << run.err;
}

// In the Encode row the first four bytes come from the two options; EncodeEmptyText shows that
// without them only the FF terminator is left. "Hello" follows as 27 44 4B 4B 4E, since capitals
// start at 20 and small letters at 40.
INSTANTIATE_TEST_SUITE_P(
    Program, Binary,
    testing::Values(
        BinaryCase{"Encode",
                   {"encode", "-p", "Irvela", "-c", "Yes", "Hello"},
                   0,
                   "05 01 04 00 27 44 4B 4B 4E FF\n",
                   false},
        BinaryCase{"EncodeEmptyText", {"encode", ""}, 0, "FF\n", false},
        BinaryCase{"EncodeFails", {"encode", "(Pause:300)"}, 1, "", true},
        BinaryCase{"EncodeColouredMaybe", {"encode", "--coloured", "maybe", "Hi"}, 2, "", true},
        BinaryCase{"DumpMissingRom", {"dump", "/nonexistent/game.smc"}, 1, "", true},
        BinaryCase{"NoCommand", {}, 2, "", true},
        BinaryCase{"UnknownOption", {"dump", "--fast", "x.smc"}, 2, "", true},
        BinaryCase{"Help", {"--help"}, 0, "*", false},
        BinaryCase{"CommandHelp", {"insert", "--help"}, 0, "*", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BinarySession, MakeDemoDumpLint) {
    TempDir dir;
    const auto rom = (dir / "demo.smc").string();
    // The file must exist before the next two commands, which both read it.
    ASSERT_EQ(mftext_binary({"make-demo", rom}).status, 0);
    const Outcome dump = mftext_binary({"dump", rom});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.out, mftext({"dump", rom}).out);
    // The demo script holds lines too long for the window on purpose.
    const Outcome lint = mftext_binary({"lint", rom});
    // Findings are a result, not an error: they set status 1 but go to stdout, and stderr stays
    // empty.
    EXPECT_EQ(lint.status, 1);
    EXPECT_NE(lint.out.find("Used "), std::string::npos);
    EXPECT_EQ(lint.err, "");
}

}  // namespace
}  // namespace mf::test
