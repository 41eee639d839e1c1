// Save ROM and Save As Copy when the file system says no: each fault is
// made to happen for real, and the save must refuse with the cause and
// leave every file as it was, with no temporary file behind.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>

#include "fault_env.h"
#include "rom/demo_rom.h"
#include "rom/saver.h"
#include "rom_state.h"

namespace mf {
namespace {

namespace fs = std::filesystem;
using test::PathState;

// The place a case breaks, and what it keeps alive until the test ends.
class FaultSite {
  public:
    // The folder exists before a step runs, since the mounts and seals are applied to it.
    explicit FaultSite(fs::path folder) : folder_(std::move(folder)) {
        fs::create_directories(folder_);
    }
    ~FaultSite() {
        // A vector promises no order for destroying its elements, so they are popped one by one
        // from the back.
        while (!guards_.empty()) {
            guards_.pop_back();  // undo in reverse: a seal inside a mount goes first
        }
    }
    FaultSite(const FaultSite&) = delete;
    FaultSite& operator=(const FaultSite&) = delete;

    const fs::path& folder() const { return folder_; }
    fs::path rom() const { return folder_ / "game.smc"; }

    // Keeps a fault helper; a helper that could not act gives the skip reason.
    template <class Helper, class... Args>
    void make(Args&&... args) {
        // Held as shared_ptr<void>, helpers of different types fit one vector; the pointer still
        // remembers how to destroy the real Helper.
        auto helper = std::make_shared<Helper>(std::forward<Args>(args)...);
        // The first reason is kept: a later helper may fail merely because an earlier one did not
        // act.
        if (!helper->failure().empty() && skip.empty()) {
            skip = helper->failure();
        }
        // A helper that failed is kept as well, so whatever it did manage is undone with the rest.
        guards_.push_back(std::move(helper));
    }

    std::string skip;

  private:
    fs::path folder_;
    std::vector<std::shared_ptr<void>> guards_;
};

using Step = std::function<void(FaultSite&)>;

void nothing(FaultSite&) {}

// One row of the Save ROM table. A step that must cover the folder, such as a mount, belongs in
// before_rom, because mounting after the ROM is written would hide it; a step that blocks writing
// or damages the ROM belongs in after_load, so that the ROM can first be written and loaded.
struct Fault {
    const char* name;
    Step before_rom;  // before the ROM is written and loaded
    Step after_load;  // between loading and saving
    ErrorKind kind;
    const char* cause;  // a part of the message
};

// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const Fault& f, std::ostream* out) {
    *out << f.name;
}

// GoogleTest accepts letters, digits and underscores here and wants each name unique within the
// suite, which limits what Fault::name may hold.
std::string fault_name(const testing::TestParamInfo<Fault>& info) {
    return info.param.name;
}

// Checks a refused save of either kind, whatever T a success would carry. `named` is the file the
// save was aimed at.
template <class T>
void expect_refusal(const Result<T>& saved, const Fault& fault, const fs::path& named) {
    // A fatal assertion leaves just this helper: error() is not touched on a success, and the
    // calling test still goes on to compare the files.
    ASSERT_FALSE(saved.ok()) << "the save went through";
    EXPECT_EQ(saved.error().kind, fault.kind) << saved.error().message;
    EXPECT_NE(saved.error().message.find(fault.cause), std::string::npos)
        << "message: " << saved.error().message;
    // The file or its folder, as the error's path or in its message.
    EXPECT_NE(error_text(saved.error()).find(named.parent_path().string()), std::string::npos)
        << "the error does not say where: " << error_text(saved.error());
}

// A 4 MiB ROM: a tmpfs of 6 MiB holds it once, not twice.
constexpr std::size_t kRomSize = kDemoRomSize;
// With a ROM of 4 MiB this is 6 MiB: after the ROM is stored 2 MiB remain, so writing a second
// full image beside it runs out of space partway.
constexpr std::size_t kSmallDisk = kRomSize + kRomSize / 2;

// ---- Save ROM ----

class SaveRomFault : public testing::TestWithParam<Fault> {};

// The order matters: prepare the folder, write and load the ROM, break it, take the snapshot,
// save, compare. `setup` is declared after `dir`, so its guards are released while `dir` still
// exists.
TEST_P(SaveRomFault, RefusesWithTheCauseAndLeavesTheRomAsItWas) {
    const Fault& fault = GetParam();
    test::TempDir dir;
    FaultSite setup(dir / "roms");
    fault.before_rom(setup);
    // Checked after each of the two steps, because either may need rights the test process lacks;
    // the case is then skipped, not failed.
    if (!setup.skip.empty()) {
        GTEST_SKIP() << "cannot make this fault here: " << setup.skip;
    }
    test::write_file(setup.rom(), test::sample_rom(kRomSize));
    auto script = test::load_and_edit(setup.rom(), "Changed(Pause:3)");
    fault.after_load(setup);
    if (!setup.skip.empty()) {
        GTEST_SKIP() << "cannot make this fault here: " << setup.skip;
    }
    // Taken after the fault, so that the fault's own change (a deleted, shortened or replaced ROM)
    // counts as the state to preserve. The snapshot also holds the folder's names, so a leftover
    // temporary file makes the comparison fail.
    const PathState before = test::state_of(setup.rom());
    // save_rom receives script.pointers itself, so a copy is needed to notice a change made before
    // the refusal.
    const PointerTable pointers = script.pointers;

    const auto saved = save_rom(setup.rom().string(), script.rows, script.pointers);

    expect_refusal(saved, fault, setup.rom());
    EXPECT_EQ(test::state_of(setup.rom()), before);
    EXPECT_EQ(script.pointers, pointers) << "a failed save changed the pointer buffer";
}

// The default mode of fs::permissions replaces the permission bits, so 0444 clears the write bits
// of owner, group and others alike.
void chmod_rom(FaultSite& s, mode_t mode) {
    fs::permissions(s.rom(), static_cast<fs::perms>(mode));
}

// DiskFillsUpMidWrite is the one row that acts before the ROM exists. The two short files probe
// the length check far below the limit and right at it: 1,000 bytes, and kScriptEnd - 1 =
// 3,179,454 bytes, one too few. The causes are matched as substrings, thousands separators
// included.
INSTANTIATE_TEST_SUITE_P(
    Faults, SaveRomFault,
    testing::Values(
        // As root access() lets every write through; the missing write bits
        // still say the file is meant to stay.
        Fault{"RomWithoutWriteBits", nothing, [](FaultSite& s) { chmod_rom(s, 0444); },
              ErrorKind::FileReadOnly, "read-only"},
        Fault{"RomReadableByOwnerOnly", nothing, [](FaultSite& s) { chmod_rom(s, 0400); },
              ErrorKind::FileReadOnly, "read-only"},
        Fault{"RomImmutable", nothing,
              [](FaultSite& s) { s.make<test::ImmutableAttribute>(s.rom()); },
              ErrorKind::FileReadOnly, "read-only"},
        Fault{"FolderTakesNoNewFile", nothing,
              [](FaultSite& s) { s.make<test::SealedFolder>(s.folder()); },
              ErrorKind::FileUnwritable, "takes no new file"},
        Fault{"RomOnReadOnlyFileSystem", nothing,
              [](FaultSite& s) { s.make<test::ReadOnlyBind>(s.folder()); }, ErrorKind::FileReadOnly,
              "is on a read-only file system"},
        Fault{"DiskFillsUpMidWrite",
              [](FaultSite& s) { s.make<test::TmpfsMount>(s.folder(), kSmallDisk); }, nothing,
              ErrorKind::FileUnwritable, "No space left on device"},
        Fault{"RomDeletedAfterLoading", nothing, [](FaultSite& s) { fs::remove(s.rom()); },
              ErrorKind::FileMissing, "does not exist"},
        Fault{"RomReplacedByShorterFile", nothing,
              [](FaultSite& s) { test::write_file(s.rom(), test::Bytes(1000, 0x11)); },
              ErrorKind::FileTooShort, "only 1,000 bytes"},
        Fault{"RomReplacedByFileOneByteShortOfTheScript", nothing,
              [](FaultSite& s) { fs::resize_file(s.rom(), kScriptEnd - 1); },
              ErrorKind::FileTooShort, "3,179,454 bytes"},
        Fault{"RomReplacedByFolder", nothing,
              [](FaultSite& s) {
                  // The file has to go first, as a folder cannot be created over it.
                  fs::remove(s.rom());
                  fs::create_directory(s.rom());
              },
              ErrorKind::NotAFile, "is a folder"}),
    fault_name);

// ---- Save As Copy ----

struct CopyFault {
    // Serves as the test's name suffix too, so the naming limits of Fault::name apply.
    const char* name;
    // Makes the copy target fail; `copies` is an empty folder of its own.
    std::function<fs::path(FaultSite& copies)> target;
    ErrorKind kind;
    const char* cause;
};

void PrintTo(const CopyFault& f, std::ostream* out) {
    *out << f.name;
}

class SaveCopyFault : public testing::TestWithParam<CopyFault> {};

// Source and target lie in separate folders with a FaultSite each, so a mount or seal on the
// copy's side leaves the source readable and any refusal stems from the target.
TEST_P(SaveCopyFault, RefusesWithTheCauseAndLeavesBothFilesAsTheyWere) {
    const CopyFault& fault = GetParam();
    test::TempDir dir;
    FaultSite roms(dir / "roms");
    test::write_file(roms.rom(), test::sample_rom(kRomSize));
    auto script = test::load_and_edit(roms.rom(), "Changed");
    FaultSite copies(dir / "copies");
    // The step both breaks the place and returns the path to save to, since one case needs a path
    // outside the usual folder / "game.smc".
    const fs::path target = fault.target(copies);
    if (!copies.skip.empty()) {
        GTEST_SKIP() << "cannot make this fault here: " << copies.skip;
    }
    const PathState rom_before = test::state_of(roms.rom());
    // Works for a target whose folder is missing too: the snapshot is then Missing with no names,
    // and a save that created the folder or file would change it.
    const PathState target_before = test::state_of(target);

    const auto saved =
        save_rom_copy(roms.rom().string(), target.string(), script.rows, script.pointers);

    // The shared check takes a Fault, so the row is repacked; its two steps are not run here and
    // are filled with `nothing`.
    expect_refusal(saved, Fault{fault.name, nothing, nothing, fault.kind, fault.cause}, target);
    EXPECT_EQ(test::state_of(roms.rom()), rom_before);
    EXPECT_EQ(test::state_of(target), target_before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveCopyFault,
    testing::Values(CopyFault{"TargetIsFolder",
                              [](FaultSite& c) {
                                  // An empty folder takes the target's name, so the path exists
                                  // but is no file.
                                  fs::create_directory(c.rom());
                                  return c.rom();
                              },
                              ErrorKind::NotAFile, "is a folder"},
                    CopyFault{"TargetWithoutWriteBits",
                              [](FaultSite& c) {
                                  // The ten bytes give the snapshot contents to compare, so an
                                  // overwritten target would show. They are written before the
                                  // write bits are removed.
                                  test::write_file(c.rom(), test::Bytes(10, 1));
                                  fs::permissions(c.rom(),
                                                  fs::perms::owner_read | fs::perms::group_read);
                                  return c.rom();
                              },
                              ErrorKind::FileReadOnly, "read-only"},
                    CopyFault{"TargetFolderMissing",
                              [](FaultSite& c) { return c.folder() / "missing" / "game Hack.smc"; },
                              ErrorKind::FileUnwritable, "takes no new file"},
                    CopyFault{"TargetFolderTakesNoNewFile",
                              [](FaultSite& c) {
                                  // No target file exists here, so the refusal has to come from
                                  // the folder and not from a file's own bits.
                                  c.make<test::SealedFolder>(c.folder());
                                  return c.rom();
                              },
                              ErrorKind::FileUnwritable, "takes no new file"},
                    CopyFault{"TargetOnReadOnlyFileSystem",
                              [](FaultSite& c) {
                                  c.make<test::ReadOnlyBind>(c.folder());
                                  return c.rom();
                              },
                              ErrorKind::FileUnwritable, "Read-only file system"},
                    CopyFault{"TargetDiskFillsUp",
                              [](FaultSite& c) {
                                  // A quarter of the ROM size, 1 MiB for a 4 MiB image, so the
                                  // copy cannot fit even on the empty disk.
                                  c.make<test::TmpfsMount>(c.folder(), kRomSize / 4);
                                  return c.rom();
                              },
                              ErrorKind::FileUnwritable, "No space left on device"}),
    [](const testing::TestParamInfo<CopyFault>& info) { return std::string(info.param.name); });

// Stands outside the table because here the source is broken, not the target, and the error must
// carry the source's path.
TEST(SaveCopyFault, SourceDeletedAfterLoadingCreatesNoCopy) {
    test::TempDir dir;
    const fs::path rom = dir / "game.smc";
    test::write_file(rom, test::sample_rom());
    auto script = test::load_and_edit(rom, "Changed");
    // The script is already in memory, so the save has rows to write but no file to take the rest
    // of the image from.
    fs::remove(rom);
    const fs::path target = copy_name(rom.string());

    const auto saved = save_rom_copy(rom.string(), target, script.rows, script.pointers);

    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().kind, ErrorKind::FileMissing);
    EXPECT_EQ(saved.error().path, rom.string());
    EXPECT_NE(saved.error().message.find("does not exist"), std::string::npos)
        << saved.error().message;
    // The ROM was removed above, so an empty folder proves that neither a copy nor a temporary
    // file was left in it.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace mf
