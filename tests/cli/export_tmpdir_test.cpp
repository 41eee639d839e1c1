// export writes the whole file whatever $TMPDIR is: full, tiny, missing
// or unset, the file is the one an export with a sound $TMPDIR writes, and
// nothing lands in $TMPDIR or the current folder. A target without room
// fails naming the cause and leaves nothing behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "cli_runner.h"
#include "folder_state.h"
#include "rom/demo_rom.h"
#include "small_tmpfs.h"

namespace mf::test {
namespace {

namespace fs = std::filesystem;

// The demo ROM's script: its PO file is some 50 KiB, its CSV file 25.
struct Exported {
    TempDir dir;
    fs::path rom = dir / "demo.smc";

    Exported() { write_file(rom, demo_rom_image()); }

    // The file as an export in this process writes it.
    Bytes reference(const std::string& ext) const {
        const fs::path out = dir / ("reference." + ext);
        const Outcome run = mftext({"export", rom.string(), out.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        const Bytes bytes = file_bytes(out.string());
        fs::remove(out);
        return bytes;
    }
};

bool have_msgfmt() {
    return std::system("command -v msgfmt >/dev/null 2>&1") == 0;
}

// What $TMPDIR is for the run.
struct TempSetting {
    const char* name;
    bool needs_mount;
    // The value for a mounted `small` tmpfs (or none) in `dir`; nullopt unsets it.
    std::optional<std::string> (*value)(const SmallTmpfs& small, const fs::path& dir);
};

const TempSetting kSettings[] = {
    {"TinyTmpfs", true,
     [](const SmallTmpfs& small, const fs::path&) {
         return std::optional<std::string>(small.path().string());
     }},
    {"FullTmpfs", true,
     [](const SmallTmpfs& small, const fs::path&) {
         small.fill();
         return std::optional<std::string>(small.path().string());
     }},
    {"MissingFolder", false,
     [](const SmallTmpfs&, const fs::path& dir) {
         return std::optional<std::string>((dir / "gone" / "tmp").string());
     }},
    {"AFile", false,
     [](const SmallTmpfs&, const fs::path& dir) {
         write_file(dir / "plain", bytes_of("x"));
         return std::optional<std::string>((dir / "plain").string());
     }},
    {"Empty", false,
     [](const SmallTmpfs&, const fs::path&) { return std::optional<std::string>(""); }},
    {"Unset", false,
     [](const SmallTmpfs&, const fs::path&) { return std::optional<std::string>(); }},
};

struct Case {
    TempSetting setting;
    const char* ext;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.setting.name << "_" << c.ext;
}

class ExportWithTmpdir : public testing::TestWithParam<Case> {};

TEST_P(ExportWithTmpdir, WritesTheWholeFileAndNothingElse) {
    const Case& c = GetParam();
    const Exported exported;
    const Bytes reference = exported.reference(c.ext);
    ASSERT_FALSE(reference.empty());

    const SmallTmpfs small(64 << 10);
    if (c.setting.needs_mount && !small.unavailable().empty()) {
        GTEST_SKIP() << small.unavailable();
    }
    TempDir work;  // the current folder, and the setting's own files
    const std::optional<std::string> tmpdir = c.setting.value(small, work.path());
    const FolderState work_before = folder_state(work.path());
    const FolderState small_before = folder_state(small.path());
    TempDir out_dir;
    const fs::path out = out_dir / (std::string("script.") + c.ext);

    const Outcome run = mftext_binary(
        {"export", exported.rom.string(), out.string()},
        {.stdout_path = {}, .env = {{"TMPDIR", tmpdir}}, .cwd = work.path().string()});

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(file_bytes(out.string()), reference);
    EXPECT_EQ(folder_state(out_dir.path()).size(), 1u) << changes({}, folder_state(out_dir.path()));
    EXPECT_EQ(folder_state(work.path()), work_before)
        << changes(work_before, folder_state(work.path()));
    EXPECT_EQ(folder_state(small.path()), small_before);
    if (std::string(c.ext) == "po") {
        if (have_msgfmt()) {
            const std::string check =
                "msgfmt --check -o /dev/null '" + out.string() + "' 2>/dev/null";
            EXPECT_EQ(std::system(check.c_str()), 0) << "msgfmt --check refuses " << out;
        } else {
            std::cout << "note: no msgfmt here (Debian package gettext); the PO file is "
                         "compared byte for byte only\n";
        }
    }
}

std::vector<Case> all_cases() {
    std::vector<Case> cases;
    for (const TempSetting& s : kSettings) {
        for (const char* ext : {"po", "csv"}) {
            cases.push_back({s, ext});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Settings, ExportWithTmpdir, testing::ValuesIn(all_cases()),
                         [](const auto& info) {
                             return std::string(info.param.setting.name) + "_" + info.param.ext;
                         });

// The target itself on a file system without room: a refusal that names
// the file and the cause, and no file, whole or in part, left behind.
struct NoRoom {
    const char* name;
    bool fill;
};

class ExportWithoutRoom : public testing::TestWithParam<std::tuple<NoRoom, std::string>> {};

TEST_P(ExportWithoutRoom, FailsNamingTheCauseAndLeavesNothing) {
    const auto& [room, ext] = GetParam();
    const Exported exported;
    const SmallTmpfs small(16 << 10);
    ASSERT_GT(exported.reference(ext).size(), std::size_t{16} << 10);
    if (!small.unavailable().empty()) {
        GTEST_SKIP() << small.unavailable();
    }
    if (room.fill) {
        small.fill();
    }
    const FolderState before = folder_state(small.path());
    const std::string out = (small / ("script." + ext)).string();

    const Outcome run = mftext({"export", exported.rom.string(), out});

    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err.rfind("mftext: \"" + out + "\": ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    EXPECT_EQ(folder_state(small.path()), before) << changes(before, folder_state(small.path()));
}

INSTANTIATE_TEST_SUITE_P(FileSystems, ExportWithoutRoom,
                         testing::Combine(testing::Values(NoRoom{"TooSmall", false},
                                                          NoRoom{"Full", true}),
                                          testing::Values(std::string("po"), std::string("csv"))),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param);
                         });

}  // namespace
}  // namespace mf::test
