// Standard output that cannot take what a command prints: the command
// fails with status 1 and says so, instead of ending as if it had worked.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "game_rom.h"
#include "small_tmpfs.h"

namespace mf::test {
namespace {

namespace fs = std::filesystem;

struct Printer {
    const char* name;
    std::vector<std::string> (*args)(const fs::path& dir);
};

void PrintTo(const Printer& p, std::ostream* os) {
    *os << p.name;
}

const Printer kPrinters[] = {
    {"Dump",
     [](const fs::path& dir) {
         return std::vector<std::string>{"dump", (dir / "game.smc").string()};
     }},
    {"Info",
     [](const fs::path& dir) {
         return std::vector<std::string>{"info", (dir / "game.smc").string()};
     }},
    {"Encode",
     [](const fs::path&) {
         return std::vector<std::string>{"encode", "-p", "Irvela", "Hello(Pause:5)world."};
     }},
    // A clean script, so that status 1 can only come from the output.
    {"Lint",
     [](const fs::path& dir) {
         return std::vector<std::string>{"lint", (dir / "clean.json").string()};
     }},
};

class PrinterOutput : public testing::TestWithParam<Printer> {
  protected:
    void SetUp() override {
        write_file(dir_ / "game.smc", game_rom_image());
        write_file(dir_ / "clean.json", bytes_of(script_of({entry(1, "Tamsel", "Hi", "Yes")})));
        const Outcome fine = mftext_binary(GetParam().args(dir_.path()));
        ASSERT_EQ(fine.status, 0) << fine.err;
        ASSERT_FALSE(fine.out.empty());
        printed_ = fine.out.size();
    }

    TempDir dir_;
    std::size_t printed_ = 0;
};

const std::string kNoSpace = "mftext: cannot write the output: No space left on device\n";

TEST_P(PrinterOutput, ToAFullDeviceFailsSayingSo) {
    const Outcome run =
        mftext_binary(GetParam().args(dir_.path()), {.stdout_path = "/dev/full", .env = {}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, kNoSpace);
}

// A file system with room for part of the output: what was printed is cut
// short, and the command must not end as if it were whole.
TEST_P(PrinterOutput, ToAFileSystemWithoutRoomForItFailsSayingSo) {
    const SmallTmpfs small(16 << 10);
    if (!small.unavailable().empty()) {
        GTEST_SKIP() << small.unavailable();
    }
    small.fill();
    const Outcome run =
        mftext_binary(GetParam().args(dir_.path()), {.stdout_path = small / "out.txt", .env = {}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, kNoSpace);
    EXPECT_LT(fs::file_size(small / "out.txt"), printed_);
}

INSTANTIATE_TEST_SUITE_P(Commands, PrinterOutput, testing::ValuesIn(kPrinters),
                         [](const auto& info) { return std::string(info.param.name); });

// The larger part of a dump fits, as on the 32 KiB file system of the
// report: the first writes succeed, a later one fails.
TEST(DumpOutput, CutShortPartWayFailsSayingSo) {
    TempDir dir;
    write_file(dir / "game.smc", game_rom_image());
    const Outcome fine = mftext_binary({"dump", (dir / "game.smc").string()});
    ASSERT_EQ(fine.status, 0) << fine.err;
    const SmallTmpfs small(fine.out.size() / 2);
    if (!small.unavailable().empty()) {
        GTEST_SKIP() << small.unavailable();
    }
    const Outcome run = mftext_binary({"dump", (dir / "game.smc").string()},
                                      {.stdout_path = small / "s.json", .env = {}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, kNoSpace);
    const auto written = fs::file_size(small / "s.json");
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, fine.out.size());
}

}  // namespace
}  // namespace mf::test
