// Loading what is not a ROM, and ROMs under awkward names: a refusal names
// the file and the cause and changes nothing; awkward names load and save.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "fault_env.h"
#include "rom/loader.h"
#include "rom/saver.h"
#include "rom_state.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

// One way for a path not to be a ROM: `make` sets it up inside an empty folder and returns the
// path to load, and `cause` is a piece of text the message must contain.
struct BadFile {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;
    ErrorKind kind;
    const char* cause;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const BadFile& f, std::ostream* out) {
    *out << f.name;
}

class LoadRefusal : public testing::TestWithParam<BadFile> {};

TEST_P(LoadRefusal, NamesTheFileAndTheCauseAndChangesNothing) {
    test::TempDir dir;
    const fs::path path = GetParam().make(dir.path());
    // Taken after make() has run, so the comparison at the end sees only what the load did.
    const test::PathState before = test::state_of(path);

    const auto loaded = load_rom(path.string());

    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().kind, GetParam().kind) << loaded.error().message;
    EXPECT_NE(loaded.error().message.find(GetParam().cause), std::string::npos)
        << loaded.error().message;
    EXPECT_EQ(loaded.error().path, path.string())
        << "the error does not name the file: " << error_text(loaded.error());
    EXPECT_EQ(test::state_of(path), before);
}

// A file of `size` bytes, all 0xFF; size 0 gives an empty file that does exist, unlike the missing
// ones.
fs::path file_of(const fs::path& folder, std::size_t size) {
    const fs::path path = folder / "game.smc";
    test::write_file(path, test::Bytes(size, 0xFF));
    return path;
}

// The name field becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores. The short case sits right at the limit: kScriptEnd - 1 is 3,179,454
// bytes, so a file needs 3,179,455 to reach the script's end.
INSTANTIATE_TEST_SUITE_P(
    Faults, LoadRefusal,
    testing::Values(BadFile{"EmptyFile", [](const fs::path& d) { return file_of(d, 0); },
                            ErrorKind::FileTooShort, "holds 0 bytes"},
                    BadFile{"OneByteShortOfTheScriptEnd",
                            [](const fs::path& d) { return file_of(d, kScriptEnd - 1); },
                            ErrorKind::FileTooShort, "holds 3,179,454 bytes"},
                    BadFile{"Folder",
                            [](const fs::path& d) {
                                fs::create_directory(d / "game.smc");
                                return d / "game.smc";
                            },
                            ErrorKind::NotAFile, "is a folder"},
                    BadFile{"MissingFile", [](const fs::path& d) { return d / "game.smc"; },
                            ErrorKind::FileMissing, "does not exist"},
                    BadFile{"MissingFolder",
                            [](const fs::path& d) { return d / "roms" / "game.smc"; },
                            ErrorKind::FileMissing, "does not exist"},
                    BadFile{"DanglingLink",
                            [](const fs::path& d) {
                                // Nothing creates gone.smc, so the link exists but following it
                                // finds no file.
                                fs::create_symlink(d / "gone.smc", d / "game.smc");
                                return d / "game.smc";
                            },
                            ErrorKind::FileMissing, "does not exist"},
                    // Read whole, such a file would exhaust memory and end the program.
                    BadFile{"SparseFileOf64GiB",
                            [](const fs::path& d) {
                                const fs::path p = d / "game.smc";
                                test::write_file(p, {});
                                // Growing the file sets its length without writing data: 64 << 30
                                // is 68,719,476,736 bytes, which take up almost no disk space
                                // where the file system supports holes.
                                fs::resize_file(p, std::uintmax_t{64} << 30);
                                return p;
                            },
                            ErrorKind::TooLarge, "far more than a ROM"},
                    // Reading a pipe would wait for a writer forever.
                    BadFile{"NamedPipe",
                            [](const fs::path& d) {
                                const fs::path p = d / "game.smc";
                                // EXPECT rather than ASSERT, because ASSERT returns without a
                                // value and this lambda must return a path.
                                EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
                                return p;
                            },
                            ErrorKind::NotAFile, "not a regular file"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Root reads every file, so as root the load runs in a child that has
// given up root for the unprivileged user.
struct Outcome {
    bool ok = false;
    ErrorKind kind{};
    std::string message;   // as error_text words it
    bool skipped = false;  // the child could not give up root
};

// Flattens a load result into plain values that can be sent through a pipe; for a successful load
// the kind and message keep their defaults and mean nothing.
Outcome outcome_of(const Result<LoadedRom>& r) {
    if (r.ok()) {
        Outcome o;
        o.ok = true;
        return o;
    }
    return {false, r.error().kind, error_text(r.error()), false};
}

// Loads directly when not root. Otherwise a forked child drops root, loads, and sends its outcome
// back as one line of text, since nothing it stores in its own memory reaches the parent.
Outcome load_as_unprivileged(const fs::path& path) {
    if (!test::running_as_root()) {
        return outcome_of(load_rom(path.string()));
    }
    // Differs from the 0 the child exits with after a load, whether that load succeeded or was
    // refused.
    constexpr int kCannotDrop = 3;
    int pipe_fds[2];
    EXPECT_EQ(::pipe(pipe_fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_fds[0]);
        // The group goes first: once the user id is no longer root, the process may not change its
        // group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(kCannotDrop);
        }
        const Outcome o = outcome_of(load_rom(path.string()));
        // The form is "ok kind message": a refusal is sent as 0, the number of its ErrorKind, then
        // the text, which may itself contain spaces.
        const std::string line =
            std::to_string(o.ok) + " " + std::to_string(static_cast<int>(o.kind)) + " " + o.message;
        // The child then leaves through _exit, so it neither returns into the test runner nor
        // flushes output buffers copied from the parent.
        [[maybe_unused]] const auto n = ::write(pipe_fds[1], line.data(), line.size());
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    std::string line;
    char buffer[512];
    // Reads until end of file, which comes only because the parent has closed its own write end.
    // Reading before waitpid also keeps a child with a long message from blocking on a full pipe.
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
        line.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status is checked first because a child that could not drop root has written no
    // line to parse.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) {
        Outcome o;
        o.skipped = true;
        return o;
    }
    std::istringstream in(line);
    int ok = 0;
    int kind = 0;
    in >> ok >> kind;
    std::string message;
    // std::ws eats the separating space; getline then takes the rest with its inner spaces, up to
    // a line break.
    std::getline(in >> std::ws, message);
    return {ok != 0, static_cast<ErrorKind>(kind), message, false};
}

TEST(LoadFault, UnreadableFileIsRefused) {
    test::TempDir dir;
    // User 65534 must be able to pass through the folder, or the load would fail there and not at
    // the file.
    fs::permissions(dir.path(), static_cast<fs::perms>(0755));
    const fs::path rom = dir / "game.smc";
    test::write_file(rom, test::sample_rom());
    // Write permission for the owner alone (0200): neither the owner nor user 65534 may read the
    // file.
    fs::permissions(rom, fs::perms::owner_write);
    const test::PathState before = test::state_of(rom);

    const Outcome o = load_as_unprivileged(rom);
    if (o.skipped) {
        GTEST_SKIP() << "root reads any file, and this machine lets no child run as user 65534";
    }

    ASSERT_FALSE(o.ok);
    EXPECT_EQ(o.kind, ErrorKind::FileUnreadable) << o.message;
    EXPECT_NE(o.message.find("\"" + rom.string() + "\": cannot be read: Permission denied"),
              std::string::npos)
        << o.message;
    EXPECT_EQ(test::state_of(rom), before);
}

// The counterpart of OneByteShortOfTheScriptEnd: one byte more and the load succeeds, with the
// full kMaxStrings entries even though the file is nothing but 0xFF.
TEST(LoadFault, FileEndingExactlyAtTheScriptLoads) {
    test::TempDir dir;
    const auto loaded = load_rom(file_of(dir.path(), kScriptEnd).string());
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    EXPECT_EQ(loaded->entries.size(), kMaxStrings);
}

// Loads `path`, changes entry 1, saves through `path` and loads again.
void edit_through(const fs::path& path) {
    auto script = test::load_and_edit(path, "Changed(Pause:2)");
    const auto saved = save_rom(path.string(), script.rows, script.pointers);
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(saved.ok()) << saved.error().message;
    auto again = load_rom(path.string());
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_EQ(again->entries.at(0).text, "Changed(Pause:2)");
}

TEST(LoadFault, PathWithSpacesAndNonAsciiLettersLoadsAndSaves) {
    test::TempDir dir;
    const fs::path folder = dir / "Spiele für Ärger" / "日本 版";
    fs::create_directories(folder);
    const fs::path rom = folder / "Marrowfen (Straße) ü.smc";
    test::write_file(rom, test::sample_rom());
    edit_through(rom);

    // This second edit goes to a new file, so copy_name and save_rom_copy meet the awkward letters
    // too.
    auto script = test::load_and_edit(rom, "Copy");
    const std::string copy = copy_name(rom.string());
    // The suffix goes before the extension: "ü.smc" becomes "ü Hack.smc".
    EXPECT_EQ(fs::path(copy).filename(), "Marrowfen (Straße) ü Hack.smc");
    const auto saved = save_rom_copy(rom.string(), copy, script.rows, script.pointers);
    ASSERT_TRUE(saved.ok()) << saved.error().message;
    EXPECT_TRUE(fs::is_regular_file(copy));
}

struct LinkCase {
    const char* name;
    // Makes the ROM and links to it; returns the path the user opens.
    std::function<fs::path(const fs::path& folder, const fs::path& rom)> link;
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

class LinkedRom : public testing::TestWithParam<LinkCase> {};

// A save puts its new file in place by a rename. Done on the opened path, that would replace the
// link with a regular file and leave the target old, so the test checks both ends.
TEST_P(LinkedRom, SavesIntoTheTargetAndTheLinkStaysALink) {
    test::TempDir dir;
    fs::create_directories(dir / "real");
    // Separate folders, so that a stray file shows on which side it was left.
    fs::create_directories(dir / "links");
    const fs::path rom = dir / "real" / "game.smc";
    test::write_file(rom, test::sample_rom());
    // A mode set on purpose, to show that the updated target still has it after the save.
    fs::permissions(rom, static_cast<fs::perms>(0640));
    const fs::path opened = GetParam().link(dir / "links", rom);
    const auto link_text = fs::read_symlink(opened);
    const test::Bytes before = test::read_file(rom);
    // Compared with itself later rather than with a fixed set, since LinkToALink puts two names in
    // this folder and the other cases one.
    const auto links_before = test::state_of(opened).folder_names;

    edit_through(opened);

    EXPECT_TRUE(fs::is_symlink(opened));
    // Compares the stored link text, so a relative link rewritten as an absolute one would fail
    // here.
    EXPECT_EQ(fs::read_symlink(opened), link_text);
    EXPECT_NE(test::read_file(rom), before) << "the target was not updated";
    EXPECT_EQ(static_cast<int>(fs::status(rom).permissions()), 0640);
    // Only the ROM may remain: a temporary file left by the save would appear as a second name.
    EXPECT_EQ(test::state_of(rom).folder_names, std::set<std::string>{"game.smc"});
    EXPECT_EQ(test::state_of(opened).folder_names, links_before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LinkedRom,
    testing::Values(LinkCase{"AbsoluteLink",
                             [](const fs::path& links, const fs::path& rom) {
                                 fs::create_symlink(rom, links / "game.smc");
                                 return links / "game.smc";
                             }},
                    LinkCase{"RelativeLink",
                             [](const fs::path& links, const fs::path&) {
                                 // A relative target is resolved from the link's own folder, not
                                 // the working directory: links/../real/game.smc is the ROM.
                                 fs::create_symlink("../real/game.smc", links / "game.smc");
                                 return links / "game.smc";
                             }},
                    LinkCase{"LinkToALink",
                             [](const fs::path& links, const fs::path& rom) {
                                 fs::create_symlink(rom, links / "first.smc");
                                 // The opened link leads to first.smc and that one to the ROM, so
                                 // following a single step would end at a link, not at the file.
                                 fs::create_symlink("first.smc", links / "game.smc");
                                 return links / "game.smc";
                             }}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
