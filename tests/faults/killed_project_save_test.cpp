// A save of a working ROM with its project killed midway: each file is its
// old or its new self, whole, and the ROM is replaced first, so that the
// one thing a kill can leave is a new ROM beside its old project. Opened
// again, that project takes the ROM's new text in as a translation and
// says so: nothing typed is lost, and the store and the ROM agree.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>

#include "rom/demo_rom.h"
#include "rom/loader.h"
#include "rom_builder.h"
#include "session/session.h"
#include "traced_child.h"
#include "translate/project_start.h"

namespace mf {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

const std::string kTyped = "Gr\xC3\xBC\xC3\x9F dich!";

// A project of the demo ROM started in `dir`: "de.smc" and its project.
void start(const fs::path& dir) {
    test::write_file(dir / "demo.smc", demo_rom_image());
    auto original = load_rom((dir / "demo.smc").string(), {}, {.whole_file = true});
    ASSERT_TRUE(original.ok());
    ProjectSettings settings;
    settings.language = "de";
    settings.created = "2024-05-01 12:00+0000";
    auto started =
        start_project(*original, (dir / "demo.smc").string(), (dir / "de.smc").string(), settings);
    ASSERT_TRUE(started.ok()) << error_text(started.error());
}

// The session of `dir` with entry 1 translated, not saved yet.
Session edited(const fs::path& dir) {
    auto s = Session::open((dir / "de.smc").string());
    EXPECT_TRUE(s.ok()) << error_text(s.error());
    const Entry& e = s->entry(0);
    auto edit = s->plan_apply(0, {e.portrait, e.colour == Colour::Yes, kTyped});
    EXPECT_TRUE(edit.ok()) << error_text(edit.error());
    s->perform(*edit);
    return std::move(*s);
}

class KilledProjectSave : public ::testing::Test {
  protected:
    void SetUp() override {
        start(dir.path());
        old_rom = test::read_file(dir / "de.smc");
        old_project = test::read_file(dir / "de.mftproj.json");
        // What the save writes, made once in a folder of its own.
        start(scratch.path());
        Session s = edited(scratch.path());
        ASSERT_TRUE(s.save().ok());
        new_rom = test::read_file(scratch / "de.smc");
        new_project = test::read_file(scratch / "de.mftproj.json");
        ASSERT_NE(new_rom, old_rom);
        ASSERT_NE(new_project, old_project);
    }

    void put_back() const {
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name != "demo.smc" && name != "de.smc" && name != "de.mftproj.json") {
                fs::remove(e.path());
            }
        }
        test::write_file(dir / "de.smc", old_rom);
        test::write_file(dir / "de.mftproj.json", old_project);
    }

    test::TempDir dir;
    test::TempDir scratch;
    Bytes old_rom, old_project, new_rom, new_project;
};

// Killed before each of its system calls in turn, up to its end.
TEST_F(KilledProjectSave, LeavesEachFileWholeAndTheStoreAgreeingWithTheRom) {
    int both_old = 0;
    int rom_only = 0;
    int both_new = 0;
    for (int call = 0;; ++call) {
        ASSERT_LT(call, 10000) << "the save never ends";
        put_back();
        Session session = edited(dir.path());
        test::TracedChild child([&] { return session.save().ok() ? 0 : 1; });
        if (!child.failure().empty()) {
            GTEST_SKIP() << child.failure();
        }
        bool stopped = true;
        for (int i = 0; i <= call && stopped; ++i) {
            stopped = child.to_next_call();
        }
        if (!stopped) {
            const int status = child.finish();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed";
            EXPECT_TRUE(test::read_file(dir / "de.smc") == new_rom);
            EXPECT_TRUE(test::read_file(dir / "de.mftproj.json") == new_project);
            RecordProperty("calls", call);
            break;
        }
        const int status = child.kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "before call " << call << " the save was not killed";

        const Bytes rom = test::read_file(dir / "de.smc");
        const Bytes project = test::read_file(dir / "de.mftproj.json");
        ASSERT_TRUE(rom == old_rom || rom == new_rom)
            << "killed before call " << call << ": the ROM is neither";
        ASSERT_TRUE(project == old_project || project == new_project)
            << "killed before call " << call << ": the project is neither";
        ASSERT_FALSE(rom == old_rom && project == new_project)
            << "killed before call " << call << ": the project was replaced before its ROM";

        auto opened = Session::open((dir / "de.smc").string());
        ASSERT_TRUE(opened.ok()) << "killed before call " << call << ": "
                                 << error_text(opened.error());
        const ProjectEntry& first = opened->stored(0);
        if (rom == old_rom) {
            ++both_old;
            EXPECT_EQ(first.translation, std::nullopt);
            EXPECT_TRUE(opened->notes().empty());
        } else if (project == old_project) {
            ++rom_only;
            // The ROM's text, as the game reads it, is the translation now.
            EXPECT_EQ(first.translation, "Gruess dich!") << "killed before call " << call;
            EXPECT_EQ(first.status, EntryStatus::Translated);
            ASSERT_EQ(opened->notes().size(), 1u);
            EXPECT_NE(opened->notes()[0].find("1 entry holds a text the project did not know"),
                      std::string::npos);
        } else {
            ++both_new;
            EXPECT_EQ(first.translation, kTyped);
            EXPECT_TRUE(opened->notes().empty());
        }
        // Whatever was left, the store makes the ROM the file holds.
        auto loaded = load_rom((dir / "de.smc").string());
        ASSERT_TRUE(loaded.ok());
        for (std::size_t i = 0; i < opened->size(); ++i) {
            ASSERT_TRUE(same_content(opened->entry(i), loaded->entries[i]))
                << "killed before call " << call << ", entry " << i + 1;
        }
    }
    RecordProperty("both_old", both_old);
    RecordProperty("rom_only", rom_only);
    RecordProperty("both_new", both_new);
    EXPECT_GT(both_old, 0);
    EXPECT_GT(rom_only, 0) << "no kill landed between the two renames";
    EXPECT_GT(both_new, 0) << "no kill landed after the second rename";
}

}  // namespace
}  // namespace mf
