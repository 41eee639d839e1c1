// What a command that writes a file does around it: it removes what its
// own killed saves left beside the target (and nothing else), says when a
// replaced ROM had another name, and writes through a symbolic link, even
// one whose target does not exist yet, instead of replacing the link.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "folder_state.h"
#include "game_rom.h"
#include "rom/demo_rom.h"

namespace mf::test {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Inputs for every command that writes: a ROM, a script of each kind and a
// patch for the ROM.
class Inputs {
  public:
    Inputs() {
        write_file(dir_ / "game.smc", game_rom_image());
        write_file(dir_ / "s.json", bytes_of(script_of({entry(3, "None", "Servus", "?")})));
        write_file(dir_ / "t.csv", bytes_of("number,original,translation\r\n3,Hi,Servus\r\n"));
        Bytes modified = game_rom_image();
        modified[kBlockAt + 0x4000] ^= 0x01;
        write_file(dir_ / "modified.smc", modified);
        const Outcome made =
            mftext({"patch", path("game.smc"), path("modified.smc"), path("p.bps")});
        EXPECT_EQ(made.status, 0) << made.err;
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

  private:
    TempDir dir_;
};

// A command that writes `target`, which replaces what is there.
struct Writer {
    const char* name;
    Args (*args)(const Inputs& in, const std::string& target);
    bool writes_a_rom;  // and so warns about the other names of what it replaced
};

void PrintTo(const Writer& w, std::ostream* os) {
    *os << w.name;
}

const Writer kWriters[] = {
    {"InsertToCopy",
     [](const Inputs& in, const std::string& target) {
         return Args{"insert", in.path("game.smc"), in.path("s.json"), "--output", target};
     },
     true},
    {"ImportToCopy",
     [](const Inputs& in, const std::string& target) {
         return Args{"import", in.path("game.smc"), in.path("t.csv"), "--output", target};
     },
     true},
    {"Apply",
     [](const Inputs& in, const std::string& target) {
         return Args{"apply", in.path("p.bps"), in.path("game.smc"), target};
     },
     true},
    {"MakeDemo",
     [](const Inputs&, const std::string& target) {
         return Args{"make-demo", target};
     },
     true},
    {"ExportPo",
     [](const Inputs& in, const std::string& target) {
         return Args{"export", in.path("game.smc"), target + ".po"};
     },
     false},
    {"Patch",
     [](const Inputs& in, const std::string& target) {
         return Args{"patch", in.path("game.smc"), in.path("modified.smc"), target + ".ips"};
     },
     false},
};

// The file a writer writes when handed `target`.
std::string written_path(const Writer& w, const std::string& target) {
    const std::string name = w.name;
    return name == "ExportPo" ? target + ".po" : name == "Patch" ? target + ".ips" : target;
}

// A process id no process can have: as dead as that of a killed save.
long dead_pid() {
    std::ifstream in("/proc/sys/kernel/pid_max");
    long pid_max = 0;
    in >> pid_max;
    EXPECT_GT(pid_max, 0);
    return pid_max + 1;
}

class StaleTemporaryFiles : public testing::TestWithParam<Writer> {};

TEST_P(StaleTemporaryFiles, OnlyThoseOfDeadSavesOfThisProgramGo) {
    const Writer& w = GetParam();
    const Inputs in;
    TempDir out_dir;
    const std::string target = written_path(w, (out_dir / "out.smc").string());
    const std::string name = fs::path(target).filename().string();
    const std::string dead = std::to_string(dead_pid());
    const std::string live = std::to_string(::getpid());  // this test, running meanwhile

    const std::string ours = name + ".mftext-tmp-" + dead + "-abcdef";
    const std::vector<std::string> others{
        name + ".mftext-tmp-" + live + "-abcdef",    // a save that still runs
        name + ".mftext-tmp-" + dead + "-abcdefg",   // not a name this program makes
        name + ".mftext-tmp-" + dead + "-abcde",     // nor this
        name + ".mftext-tmp-x" + dead + "-abcdef",   // nor this
        name + ".mftext-tmp--abcdef",                // nor this
        name + ".A1b2C3",                            // another program's
        "other.smc.mftext-tmp-" + dead + "-abcdef",  // of another target
        name + ".mftext-tmp-" + dead + "-folder",    // a folder
        name + ".mftext-tmp-" + dead + "-linked",    // a link
        "unrelated.txt",
    };
    write_file(out_dir / ours, Bytes(1000, 0xAB));
    for (const auto& other : others) {
        if (other.ends_with("-folder")) {
            fs::create_directory(out_dir / other);
        } else if (other.ends_with("-linked")) {
            fs::create_symlink("unrelated.txt", out_dir / other);
        } else {
            write_file(out_dir / other, bytes_of(other));
        }
    }
    const FolderState before = folder_state(out_dir.path());

    // Through the binary, so that this process is another one that runs.
    const Outcome run = mftext_binary(w.args(in, (out_dir / "out.smc").string()));

    ASSERT_EQ(run.status, 0) << run.err;
    FolderState expected = before;
    expected.erase(ours);
    FolderState after = folder_state(out_dir.path());
    ASSERT_TRUE(after.contains(name)) << changes(before, after);
    after.erase(name);
    EXPECT_EQ(after, expected) << changes(expected, after);
}

INSTANTIATE_TEST_SUITE_P(Writers, StaleTemporaryFiles, testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

// A replaced file with a second name: the command says so for a ROM, and
// the other name still holds the old bytes whole.
class HardLinkedTarget : public testing::TestWithParam<Writer> {};

TEST_P(HardLinkedTarget, KeepsTheOldBytesUnderTheOtherNameAndSaysSo) {
    const Writer& w = GetParam();
    const Inputs in;
    TempDir out_dir;
    const std::string target = written_path(w, (out_dir / "out.smc").string());
    const Bytes old = bytes_of("the file as it was");
    write_file(target, old);
    fs::create_hard_link(target, out_dir / "other-name");

    const Outcome run = mftext(w.args(in, (out_dir / "out.smc").string()));

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(file_bytes(target), old);
    EXPECT_EQ(file_bytes((out_dir / "other-name").string()), old);
    if (w.writes_a_rom) {
        EXPECT_EQ(run.err, "mftext: warning: \"" + target +
                               "\": it had another name (a hard link), which still names the "
                               "file as it was\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, HardLinkedTarget, testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HardLinkedRom, SavedInPlaceSaysTheOtherNameHoldsTheOldImage) {
    const Inputs in;
    fs::create_hard_link(in.path("game.smc"), in.path("backup.smc"));
    const Outcome run = mftext({"insert", in.path("game.smc"), in.path("s.json")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "mftext: warning: \"" + in.path("game.smc") +
                           "\": it had another name (a hard link), which still names the file "
                           "as it was\n");
    EXPECT_EQ(file_bytes(in.path("backup.smc")), game_rom_image());
    EXPECT_NE(file_bytes(in.path("game.smc")), game_rom_image());
}

// A link as the target: the link stays and what it names gets the bytes,
// made when it does not exist yet.
struct LinkCase {
    const char* name;
    const char* link_to;  // relative to the link's folder
    bool target_exists;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkedTarget : public testing::TestWithParam<std::tuple<Writer, LinkCase>> {};

TEST_P(LinkedTarget, IsWrittenThroughAndTheLinkStays) {
    const auto& [w, link] = GetParam();
    const Inputs in;
    TempDir out_dir;
    fs::create_directory(out_dir / "real");
    const std::string given = written_path(w, (out_dir / "out.smc").string());
    const fs::path target = out_dir / link.link_to;
    if (link.target_exists) {
        write_file(target, bytes_of("the file as it was"));
    }
    fs::create_symlink(link.link_to, given);

    const Outcome run = mftext(w.args(in, (out_dir / "out.smc").string()));

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_TRUE(fs::is_symlink(given));
    EXPECT_EQ(fs::read_symlink(given), link.link_to);
    ASSERT_TRUE(fs::is_regular_file(target));
    EXPECT_NE(file_bytes(target.string()), bytes_of("the file as it was"));
    if (std::string(w.name) == "MakeDemo") {
        EXPECT_EQ(file_bytes(target.string()), demo_rom_image());
    }
    // Nothing else was made beside the link or its target.
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(out_dir.path())) {
        names.insert(e.path().lexically_relative(out_dir.path()).string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"real", fs::path(given).filename().string(),
                                            std::string(link.link_to)}));
}

INSTANTIATE_TEST_SUITE_P(
    Writers, LinkedTarget,
    testing::Combine(testing::ValuesIn(kWriters),
                     testing::Values(LinkCase{"Dangling", "real/made.bin", false},
                                     LinkCase{"ToAFile", "real/there.bin", true})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// A link into a folder that does not exist cannot be written through; it
// is refused and stays as it was.
TEST(LinkedTargetRefused, IntoAMissingFolderAndTheLinkStays) {
    const Inputs in;
    TempDir out_dir;
    fs::create_symlink("gone/made.smc", out_dir / "out.smc");
    const Outcome run = mftext({"make-demo", (out_dir / "out.smc").string()});
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("out.smc\""), std::string::npos) << run.err;
    EXPECT_EQ(folder_state(out_dir.path()), (FolderState{{"out.smc", "link to gone/made.smc"}}));
}

// The ROM itself reached through a link, saved in place.
TEST(LinkedRom, SavedInPlaceThroughTheLink) {
    const Inputs in;
    fs::create_symlink("game.smc", in.path("link.smc"));
    const Outcome run = mftext({"insert", in.path("link.smc"), in.path("s.json")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(in.path("link.smc")));
    EXPECT_NE(file_bytes(in.path("game.smc")), game_rom_image());
}

}  // namespace
}  // namespace mf::test
