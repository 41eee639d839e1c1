// A save whose last step fails: the new file is in place, but flushing its
// folder to disk (so that the rename survives a power cut) does not work.
// The save must say so rather than report a save that may not last. The
// flush is made to fail for real, in a traced child.

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "rom/saver.h"
#include "rom_state.h"
#include "traced_child.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

TEST(FolderFlushFault, IsReportedAndTheNewFileStays) {
    test::TempDir dir;
    const fs::path rom = dir / "game.smc";
    test::write_file(rom, test::sample_rom());
    const test::EditedScript script = test::load_and_edit(rom, "Flushed?");
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);

    test::TracedChild child([&] {
        ::close(pipe_fds[0]);
        PointerTable pointers = script.pointers;
        auto saved = save_rom(rom.string(), script.rows, pointers);
        const std::string said = saved ? std::string() : error_text(saved.error());
        [[maybe_unused]] const auto n = ::write(pipe_fds[1], said.data(), said.size());
        ::close(pipe_fds[1]);
        return saved ? 0 : saved.error().kind == ErrorKind::FileUnwritable ? 3 : 1;
    });
    ::close(pipe_fds[1]);
    if (!child.failure().empty()) {
        ::close(pipe_fds[0]);
        GTEST_SKIP() << child.failure();
    }
    // The folder's flush is the first one after the rename.
    ASSERT_TRUE(child.to_next_rename()) << "the save ended before its rename";
    bool flush = false;
    while (!flush && child.to_next_call()) {
        flush = child.call() == SYS_fsync || child.call() == SYS_fdatasync;
    }
    ASSERT_TRUE(flush) << "the save ended without flushing its folder";
    if (!child.fail_call(EIO)) {
        ::close(pipe_fds[0]);
        GTEST_SKIP() << child.failure();
    }
    const int status = child.finish();
    std::string said(4096, '\0');
    const ssize_t n = ::read(pipe_fds[0], said.data(), said.size());
    ::close(pipe_fds[0]);
    said.resize(n > 0 ? static_cast<std::size_t>(n) : 0);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << said;
    EXPECT_NE(said.find(rom.string()), std::string::npos) << said;
    EXPECT_NE(said.find("was written, but its folder could not be flushed to disk: " +
                        std::string(std::strerror(EIO))),
              std::string::npos)
        << said;
    // The rename had happened: the ROM is the new image, whole.
    const auto loaded = load_rom(rom.string());
    ASSERT_TRUE(loaded.ok()) << error_text(loaded.error());
    EXPECT_EQ(loaded->entries[0].text, "Flushed?");
    EXPECT_EQ(test::state_of(rom).folder_names, std::set<std::string>{"game.smc"});
}

}  // namespace
}  // namespace mf
