// Paths that name no file or the wrong one: an empty path (an unset shell
// variable) is never taken for the current folder or for the ROM itself,
// and a script that is the ROM is told as such. Nothing is written.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "folder_state.h"
#include "game_rom.h"

namespace mf::test {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// A folder with a file for every path a command takes.
class Files {
  public:
    // Provides an input of the kind each command expects, so that the empty argument is what
    // stands out as wrong. The script and the table both translate entry 3.
    Files() {
        write_file(dir_ / "game.smc", game_rom_image());
        write_file(dir_ / "s.json", bytes_of(script_of({entry(3, "None", "Servus", "?")})));
        write_file(dir_ / "t.csv", bytes_of("number,original,translation\r\n3,Hi,Servus\r\n"));
        // The IPS header followed directly by the end mark: a complete patch with no records,
        // which changes nothing.
        write_file(dir_ / "p.ips", bytes_of("PATCHEOF"));
    }
    // Builds a path and creates nothing, so it also serves for outputs that must not appear, such
    // as f("new.bps").
    std::string operator()(const std::string& name) const { return (dir_ / name).string(); }
    const fs::path& path() const { return dir_.path(); }

  private:
    TempDir dir_;
};

const char* const kNamesNoFile = "an empty path names no file";

struct PathCase {
    const char* name;
    // May touch the folder as well as build strings: some ScriptIsTheRom cases create a link here.
    // A test must therefore mind whether it takes its snapshot before or after the call.
    Args (*args)(const Files& f);
    // Rows that leave this out expect the common message; a row names its own text only where the
    // answer differs.
    const char* says = kNamesNoFile;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

// Every path argument and option of every command, given as "".
const PathCase kEmptyPaths[] = {
    {"DumpRom",
     [](const Files&) {
         return Args{"dump", ""};
     }},
    {"InsertRom",
     [](const Files& f) {
         return Args{"insert", "", f("s.json")};
     }},
    {"InsertScript",
     [](const Files& f) {
         return Args{"insert", f("game.smc"), ""};
     }},
    {"InsertOutput",
     [](const Files& f) {
         return Args{"insert", f("game.smc"), f("s.json"), "--output", ""};
     }},
    {"InsertShortOutput",
     [](const Files& f) {
         return Args{"insert", f("game.smc"), f("s.json"), "-o", ""};
     }},
    {"InsertOutputJoined",
     [](const Files& f) {
         // With "=" and nothing behind it the option counts as having no value at all, so the
         // message differs from that for a separate empty argument. The status is still 2.
         return Args{"insert", f("game.smc"), f("s.json"), "--output="};
     },
     "--output: 1 required OUT:PATH missing"},
    {"LintFile",
     [](const Files&) {
         return Args{"lint", ""};
     }},
    {"MakeDemoPath",
     [](const Files&) {
         return Args{"make-demo", ""};
     }},
    {"InfoRom",
     [](const Files&) {
         return Args{"info", ""};
     }},
    {"PatchOriginal",
     [](const Files& f) {
         return Args{"patch", "", f("game.smc"), f("new.bps")};
     }},
    {"PatchModified",
     [](const Files& f) {
         return Args{"patch", f("game.smc"), "", f("new.bps")};
     }},
    {"PatchOut",
     [](const Files& f) {
         // The ROM stands in for both inputs, which are readable files, so the empty output is the
         // odd one out.
         return Args{"patch", f("game.smc"), f("game.smc"), ""};
     }},
    {"ApplyPatch",
     [](const Files& f) {
         return Args{"apply", "", f("game.smc"), f("out.smc")};
     }},
    {"ApplyRom",
     [](const Files& f) {
         return Args{"apply", f("p.ips"), "", f("out.smc")};
     }},
    {"ApplyOut",
     [](const Files& f) {
         return Args{"apply", f("p.ips"), f("game.smc"), ""};
     }},
    {"ExportRom",
     [](const Files& f) {
         return Args{"export", "", f("new.po")};
     }},
    {"ExportOut",
     [](const Files& f) {
         return Args{"export", f("game.smc"), ""};
     }},
    {"ImportRom",
     [](const Files& f) {
         return Args{"import", "", f("t.csv")};
     }},
    {"ImportFile",
     [](const Files& f) {
         return Args{"import", f("game.smc"), ""};
     }},
    {"ImportOutput",
     [](const Files& f) {
         return Args{"import", f("game.smc"), f("t.csv"), "--output", ""};
     }},
};

class EmptyPath : public testing::TestWithParam<PathCase> {};

TEST_P(EmptyPath, IsAUsageErrorAndNothingIsWritten) {
    const Files files;
    // Can precede the call to args because the rows of kEmptyPaths only build strings.
    const FolderState before = folder_state(files.path());
    // From inside the folder, where "" would name the folder itself.
    const fs::path was = fs::current_path();
    fs::current_path(files.path());
    const Outcome run = mftext(GetParam().args(files));
    // The working directory belongs to the whole process. It is restored before the first ASSERT,
    // which returns on failure and would otherwise leave later tests running inside this folder.
    fs::current_path(was);

    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    // The second operand is evaluated only on failure and lists what differs between the two
    // states.
    EXPECT_EQ(folder_state(files.path()), before) << changes(before, folder_state(files.path()));
}

INSTANTIATE_TEST_SUITE_P(Arguments, EmptyPath, testing::ValuesIn(kEmptyPaths),
                         [](const auto& info) { return std::string(info.param.name); });

// The ROM given again as the script, under any name that reaches it.
const PathCase kScriptIsTheRom[] = {
    {"SamePath",
     [](const Files& f) {
         return Args{"insert", f("game.smc"), f("game.smc")};
     }},
    {"OtherSpelling",
     [](const Files& f) {
         // Gives "<folder>/././game.smc", a different string for the same file.
         return Args{"insert", f("game.smc"), f(".") + "/./game.smc"};
     }},
    {"SymbolicLink",
     [](const Files& f) {
         // The target is relative, and a symbolic link resolves it against its own folder, so it
         // reaches the ROM whatever the working directory is.
         fs::create_symlink("game.smc", f("link.json"));
         return Args{"insert", f("game.smc"), f("link.json")};
     }},
    {"HardLink",
     [](const Files& f) {
         // A hard link is a second name of equal rank with no target to follow. Resolving paths
         // cannot reveal it; the identity of the files has to be compared.
         fs::create_hard_link(f("game.smc"), f("hard.json"));
         return Args{"insert", f("game.smc"), f("hard.json")};
     }},
    {"ToCopy",
     [](const Files& f) {
         // The output is a separate file here, so the ROM would not be overwritten, yet the script
         // is refused all the same.
         return Args{"insert", f("game.smc"), f("game.smc"), "--output", f("out.smc")};
     }},
};

class ScriptIsTheRom : public testing::TestWithParam<PathCase> {};

TEST_P(ScriptIsTheRom, IsAUsageErrorSayingSo) {
    const Files files;
    // Must run before the snapshot, because it may create the link that the case is about; the
    // other way round that link would count as a change.
    const Args args = GetParam().args(files);
    const FolderState before = folder_state(files.path());
    const Outcome run = mftext(args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    // args[2] is the script as typed, after "insert" and the ROM. The message has to quote that
    // spelling, for example link.json, and not the file it resolves to.
    EXPECT_NE(run.err.find("SCRIPT.json \"" + args[2] + "\" is the ROM"), std::string::npos)
        << run.err;
    EXPECT_EQ(folder_state(files.path()), before) << changes(before, folder_state(files.path()));
}

INSTANTIATE_TEST_SUITE_P(Names, ScriptIsTheRom, testing::ValuesIn(kScriptIsTheRom),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy of a ROM is not the ROM, but it is no script either.
TEST(ScriptIsARomImage, IsRefusedAsBinary) {
    const Files files;
    // The same bytes in a file of its own, so a comparison of file identity lets it through and
    // the content has to give it away.
    write_file(files("copy.json"), game_rom_image());
    const FolderState before = folder_state(files.path());
    const Outcome run = mftext({"insert", files("game.smc"), files("copy.json")});
    // Status 1, unlike the 2 above: the command line is in order and the content of the file is at
    // fault.
    EXPECT_EQ(run.status, 1) << run.err;
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err.rfind("mftext: \"" + files("copy.json") + "\"", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("binary data, like a ROM image"), std::string::npos) << run.err;
    EXPECT_EQ(folder_state(files.path()), before);
}

}  // namespace
}  // namespace mf::test
