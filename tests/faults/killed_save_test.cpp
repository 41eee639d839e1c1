// A save killed midway (power cut, crash, kill -9): the ROM is the old image
// or the new one, whole, never something in between. The kills land at
// known points of the save, and each test checks that they did.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "rom_state.h"
#include "traced_child.h"

namespace mf {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// The files beside the ROM: what a killed save left.
std::vector<fs::path> left_beside(const fs::path& rom) {
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(rom.parent_path())) {
        if (entry.path() != rom) {
            left.push_back(entry.path());
        }
    }
    return left;
}

// Removes them, checking that each is a temporary file of this ROM's.
void remove_left(const fs::path& rom) {
    for (const auto& path : left_beside(rom)) {
        EXPECT_EQ(path.filename().string().rfind(rom.filename().string() + ".", 0), 0u) << path;
        fs::remove(path);
    }
}

class KilledSave : public ::testing::Test {
  protected:
    void SetUp() override {
        test::write_file(rom, original);
        script = test::load_and_edit(rom, "Saved before the kill(Pause:7)");
        saved = test::image_after_save(dir / "alone.smc", script, original);
        fs::remove(dir / "alone.smc");
        ASSERT_NE(saved, original);
    }

    test::TempDir dir;
    const fs::path rom = dir / "game.smc";
    const Bytes original = test::sample_rom();
    test::EditedScript script;
    Bytes saved;
};

// Killed before its first system call, then before its second, and so on
// until it ends: the calls are the only points where a save reaches the file
// system, so this covers the whole save. Before the call that renames the
// new file over the ROM, the ROM is the old image; after it, the new one.
TEST_F(KilledSave, BeforeEachSystemCallTheRomIsTheOldOrTheNewImageWhole) {
    int old_seen = 0;
    int new_seen = 0;
    int during_write = 0;  // kills while the new file stood beside the old
    for (int call = 0;; ++call) {
        ASSERT_LT(call, 10000) << "the save never ends";
        test::write_file(rom, original);
        test::TracedChild child([&] { return test::save_script(rom, script) ? 0 : 1; });
        if (!child.failure().empty()) {
            GTEST_SKIP() << child.failure();
        }
        bool stopped = true;
        bool renamed = false;
        for (int i = 0; i <= call && stopped; ++i) {
            renamed = renamed || test::renames(child.call());
            stopped = child.to_next_call();
        }
        if (!stopped) {
            // The save ended before this call: every call has been covered.
            const int status = child.finish();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed";
            EXPECT_TRUE(test::read_file(rom) == saved) << "the save did not write its image";
            RecordProperty("calls", call);
            break;
        }
        const auto left = left_beside(rom);
        const int status = child.kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "before call " << call << " the save was not killed";

        const Bytes now = test::read_file(rom);
        ASSERT_TRUE(now == original || now == saved)
            << "killed before call " << call << ": the ROM holds neither image";
        EXPECT_TRUE(now == (renamed ? saved : original))
            << "killed before call " << call << (renamed ? ", after" : ", before") << " the rename";
        (now == original ? old_seen : new_seen)++;
        if (now == original && !left.empty()) {
            ++during_write;
        }
        remove_left(rom);
    }
    RecordProperty("old_image", old_seen);
    RecordProperty("new_image", new_seen);
    RecordProperty("during_write", during_write);
    EXPECT_GT(old_seen, 0);
    EXPECT_GT(new_seen, 0) << "no kill landed after the rename";
    EXPECT_GT(during_write, 0) << "no kill landed while the new file was written";
}

// At the rename itself, found by its call rather than by counting: how many
// calls come before it varies a little with the memory the process holds.
TEST_F(KilledSave, JustBeforeTheRenameTheOldImageJustAfterItTheNew) {
    for (const bool after : {false, true}) {
        SCOPED_TRACE(after ? "after the rename" : "before the rename");
        test::write_file(rom, original);
        test::TracedChild child([&] { return test::save_script(rom, script) ? 0 : 1; });
        if (!child.failure().empty()) {
            GTEST_SKIP() << child.failure();
        }
        ASSERT_TRUE(child.to_next_rename()) << "the save ended without renaming";
        if (after) {
            ASSERT_TRUE(child.to_next_call()) << "the save ended at the rename";
        }
        const auto left = left_beside(rom);
        const int status = child.kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it was not killed";

        const Bytes now = test::read_file(rom);
        if (after) {
            EXPECT_TRUE(now == saved) << "the ROM is not the new image";
            EXPECT_TRUE(left.empty()) << "the new file is still beside the ROM";
        } else {
            // The new file is whole and flushed; only the rename is missing.
            EXPECT_TRUE(now == original) << "the ROM is not the old image";
            ASSERT_EQ(left.size(), 1u);
            EXPECT_TRUE(test::read_file(left.front()) == saved) << "the new file is not whole";
        }
        remove_left(rom);
    }
}

// Killed inside the write of the new file, part of it on disk: a file size
// limit halfway makes the kernel end the process with SIGXFSZ there.
TEST_F(KilledSave, InsideTheWriteOfTheNewFileTheRomStaysTheOldImage) {
    const std::size_t limit = saved.size() / 2;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit size{limit, limit};
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        ::prctl(PR_SET_DUMPABLE, 0);
        ::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::_exit(test::save_script(rom, script) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ)
        << "the save was not killed inside its write";

    EXPECT_TRUE(test::read_file(rom) == original) << "the ROM changed";
    const auto left = left_beside(rom);
    ASSERT_EQ(left.size(), 1u) << "no temporary file was being written";
    const Bytes partial = test::read_file(left.front());
    ASSERT_EQ(partial.size(), limit);
    EXPECT_TRUE(std::equal(partial.begin(), partial.end(), saved.begin()))
        << "the temporary file holds other bytes than the new image's first half";
    remove_left(rom);
}

}  // namespace
}  // namespace mf
