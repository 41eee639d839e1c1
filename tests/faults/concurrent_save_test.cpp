// Two processes saving the same ROM at the same moment: the file must end
// as one of the two complete images, never a mix of both.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "rom/loader.h"
#include "rom/saver.h"
#include "rom_state.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

// Waits on `gate` so that both children start writing together, saves,
// and leaves: 0 on success, 1 when the save failed.
pid_t save_in_child(const fs::path& rom, const test::EditedScript& script, int gate) {
    const pid_t pid = ::fork();
    if (pid != 0) {
        return pid;
    }
    char go = 0;
    const bool released = ::read(gate, &go, 1) == 1;
    PointerTable pointers = script.pointers;
    const bool ok = released && save_rom(rom.string(), script.rows, pointers).ok();
    ::_exit(ok ? 0 : 1);
}

test::Bytes image_after_save(const fs::path& folder, const test::EditedScript& script,
                             const test::Bytes& original) {
    const fs::path rom = folder / "alone.smc";
    test::write_file(rom, original);
    PointerTable pointers = script.pointers;
    EXPECT_TRUE(save_rom(rom.string(), script.rows, pointers).ok());
    return test::read_file(rom);
}

TEST(ConcurrentSave, TwoProcessesLeaveOneCompleteImage) {
    test::TempDir dir;
    const fs::path rom = dir / "game.smc";
    const test::Bytes original = test::sample_rom();
    test::write_file(rom, original);
    // Different lengths, so a mix would show in the strings and the pointers.
    const auto first = test::load_and_edit(rom, "First(Pause:1)");
    const auto second = test::load_and_edit(rom, "The second one is longer(return)by far");
    const test::Bytes image_a = image_after_save(dir.path(), first, original);
    const test::Bytes image_b = image_after_save(dir.path(), second, original);
    ASSERT_NE(image_a, image_b);
    fs::remove(dir / "alone.smc");

    int seen_a = 0;
    int seen_b = 0;
    for (int round = 0; round < 20; ++round) {
        test::write_file(rom, original);
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        const pid_t a = save_in_child(rom, first, gate[0]);
        const pid_t b = save_in_child(rom, second, gate[0]);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        ASSERT_EQ(::write(gate[1], "go", 2), 2);
        ::close(gate[0]);
        ::close(gate[1]);
        for (const pid_t child : {a, b}) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "a save failed in round " << round;
        }
        const test::Bytes result = test::read_file(rom);
        ASSERT_TRUE(result == image_a || result == image_b)
            << "round " << round << ": the ROM is neither save's image";
        (result == image_a ? seen_a : seen_b)++;
        const auto names = test::state_of(rom).folder_names;
        EXPECT_EQ(names, std::set<std::string>{"game.smc"}) << "a temporary file was left behind";
    }
    RecordProperty("first_won", seen_a);
    RecordProperty("second_won", seen_b);
}

}  // namespace
}  // namespace mf
