// A save killed at a random moment (power cut, crash, kill -9): the ROM is
// the old image or the new one, whole, never something in between.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "rom/demo_rom.h"
#include "rom/saver.h"
#include "rom_state.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

TEST(KilledSave, RomIsTheOldOrTheNewImageWhole) {
    test::TempDir dir;
    const fs::path rom = dir / "game.smc";
    const test::Bytes original = test::sample_rom(kDemoRomSize);
    test::write_file(rom, original);
    const auto script = test::load_and_edit(rom, "Saved before the kill(Pause:7)");
    PointerTable pointers = script.pointers;
    ASSERT_TRUE(save_rom(rom.string(), script.rows, pointers).ok());
    const test::Bytes saved = test::read_file(rom);
    ASSERT_NE(saved, original);

    std::mt19937 rng(4);
    int old_seen = 0;
    int new_seen = 0;
    for (int round = 0; round < 20; ++round) {
        test::write_file(rom, original);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PointerTable p = script.pointers;
            ::_exit(save_rom(rom.string(), script.rows, p).ok() ? 0 : 1);
        }
        // Somewhere between reading the ROM and renaming the new one over it.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        const test::Bytes now = test::read_file(rom);
        ASSERT_TRUE(now == original || now == saved)
            << "round " << round << ": the ROM holds neither image";
        (now == original ? old_seen : new_seen)++;
        // A killed save may leave its temporary file; it is never the ROM.
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            if (entry.path() != rom) {
                EXPECT_EQ(entry.path().filename().string().rfind("game.smc.", 0), 0u)
                    << entry.path();
                fs::remove(entry.path());
            }
        }
    }
    RecordProperty("old_image", old_seen);
    RecordProperty("new_image", new_seen);
}

}  // namespace
}  // namespace mf
