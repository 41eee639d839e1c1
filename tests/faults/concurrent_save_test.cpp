// Two processes saving the same ROM. A save reads the file as it is when it
// saves and replaces it whole, so the file ends as the later save's script
// over a whole image: the original, or the earlier save's. The two script
// regions are never a mix of the two scripts, and the rest of the file
// stays the original's.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "rom/layout.h"
#include "rom_state.h"
#include "traced_child.h"

namespace mf {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

bool exited_ok(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool same_range(const Bytes& a, const Bytes& b, std::size_t from, std::size_t size) {
    return std::equal(a.begin() + from, a.begin() + from + size, b.begin() + from);
}

// A pipe that children wait on before they save.
struct Gate {
    int read_end = -1;
    int write_end = -1;
    Gate() {
        int fds[2];
        if (::pipe(fds) == 0) {
            read_end = fds[0];
            write_end = fds[1];
        }
    }
    ~Gate() {
        ::close(read_end);
        ::close(write_end);
    }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    bool open(int children) {
        const std::string go(static_cast<std::size_t>(children), 'g');
        return ::write(write_end, go.data(), go.size()) == static_cast<ssize_t>(go.size());
    }
};

// A child that saves once `gate` opens: exit status 0 when it saved.
pid_t save_in_child(const fs::path& rom, const test::EditedScript& script, const Gate& gate) {
    const pid_t pid = ::fork();
    if (pid != 0) {
        return pid;
    }
    ::close(gate.write_end);
    char go = 0;
    const bool released = ::read(gate.read_end, &go, 1) == 1;
    ::_exit(released && test::save_script(rom, script) ? 0 : 1);
}

int wait_for(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, 0) == child ? status : -1;
}

class ConcurrentSave : public ::testing::Test {
  protected:
    void SetUp() override {
        test::write_file(rom, original);
        // Of different lengths, so that a mix would show in the strings and
        // in the pointers, and the shorter leaves the longer's tail behind.
        first = test::load_and_edit(rom, "First(Pause:1)");
        second = test::load_and_edit(rom, "The second one is longer(return)by far");
        const fs::path scratch = dir / "alone.smc";
        const Bytes first_alone = test::image_after_save(scratch, first, original);
        const Bytes second_alone = test::image_after_save(scratch, second, original);
        outcomes = {
            {"first_over_original", first_alone},
            {"second_over_original", second_alone},
            {"first_over_second", test::image_after_save(scratch, first, second_alone)},
            {"second_over_first", test::image_after_save(scratch, second, first_alone)},
        };
        fs::remove(scratch);
        // The first over the second keeps the second's tail: not the image
        // the first makes alone.
        ASSERT_NE(outcomes.at("first_over_second"), first_alone);
        ASSERT_NE(first_alone, second_alone);
        for (const auto& [name, image] : outcomes) {
            ASSERT_TRUE(outside_the_regions_is_the_original(image)) << name;
        }
    }

    bool outside_the_regions_is_the_original(const Bytes& image) const {
        return image.size() == original.size() &&
               same_range(image, original, 0, kPointerTableOffset) &&
               same_range(image, original, kScriptEnd, original.size() - kScriptEnd);
    }

    // Which outcomes the ROM holds (the longer script over the shorter's
    // image is also the longer over the original), or where it goes wrong.
    std::string outcome_of(const Bytes& result) const {
        std::string names;
        for (const auto& [name, image] : outcomes) {
            if (result == image) {
                names += (names.empty() ? "" : " = ") + name;
            }
        }
        if (!names.empty()) {
            return names;
        }
        if (result.size() != original.size()) {
            return "none: the file holds " + std::to_string(result.size()) + " bytes";
        }
        const auto table_of = [&](const char* outcome) {
            return same_range(result, outcomes.at(outcome), kPointerTableOffset, kPointerTableSize);
        };
        return std::string("none: outside the script regions ") +
               (outside_the_regions_is_the_original(result) ? "the original's"
                                                            : "not the original's") +
               ", pointer table " +
               (table_of("first_over_original")    ? "the first's"
                : table_of("second_over_original") ? "the second's"
                                                   : "neither save's");
    }

    bool holds(const std::string& outcome) const {
        return test::read_file(rom) == outcomes.at(outcome);
    }

    std::set<std::string> names_beside() const { return test::state_of(rom).folder_names; }

    test::TempDir dir;
    const fs::path rom = dir / "game.smc";
    const Bytes original = test::sample_rom();
    test::EditedScript first;
    test::EditedScript second;
    std::map<std::string, Bytes> outcomes;
};

// One save ends before the other reads the file: the later one's script
// goes over the earlier one's image, in both orders.
TEST_F(ConcurrentSave, TheLaterSaveWritesOverTheEarlierImage) {
    struct Order {
        const test::EditedScript* earlier;
        const test::EditedScript* later;
        std::string expected;
    };
    for (const Order& order : {
             Order{&first, &second, "second_over_first"},
             Order{&second, &first, "first_over_second"},
         }) {
        test::write_file(rom, original);
        Gate earlier_gate;
        Gate later_gate;
        const pid_t earlier = save_in_child(rom, *order.earlier, earlier_gate);
        const pid_t later = save_in_child(rom, *order.later, later_gate);
        ASSERT_GT(earlier, 0);
        ASSERT_GT(later, 0);
        ASSERT_TRUE(earlier_gate.open(1));
        EXPECT_TRUE(exited_ok(wait_for(earlier)));
        ASSERT_TRUE(later_gate.open(1));
        EXPECT_TRUE(exited_ok(wait_for(later)));
        EXPECT_TRUE(holds(order.expected)) << "the ROM is " << outcome_of(test::read_file(rom));
        EXPECT_EQ(names_beside(), std::set<std::string>{"game.smc"});
    }
}

// Both read the original and wrote their new files before either replaced
// the ROM: the later replacement wins whole, in both orders.
TEST_F(ConcurrentSave, BothReadTheOriginalAndTheLaterReplacementWins) {
    struct Order {
        bool first_replaces_first;
        std::string expected;
    };
    for (const Order& order : {
             Order{true, "second_over_original"},
             Order{false, "first_over_original"},
         }) {
        test::write_file(rom, original);
        test::TracedChild a([&] { return test::save_script(rom, first) ? 0 : 1; });
        if (!a.failure().empty()) {
            GTEST_SKIP() << a.failure();
        }
        ASSERT_TRUE(a.to_next_rename()) << "the first save ended before replacing the ROM";
        test::TracedChild b([&] { return test::save_script(rom, second) ? 0 : 1; });
        ASSERT_EQ(b.failure(), "");
        ASSERT_TRUE(b.to_next_rename()) << "the second save ended before replacing the ROM";
        // Both new files are written, and the ROM is still the original.
        EXPECT_EQ(names_beside().size(), 3u);
        EXPECT_TRUE(test::read_file(rom) == original) << "the ROM changed before a rename";

        test::TracedChild& earlier = order.first_replaces_first ? a : b;
        test::TracedChild& later = order.first_replaces_first ? b : a;
        EXPECT_TRUE(exited_ok(earlier.finish()));
        EXPECT_TRUE(exited_ok(later.finish()));
        EXPECT_TRUE(holds(order.expected)) << "the ROM is " << outcome_of(test::read_file(rom));
        EXPECT_EQ(names_beside(), std::set<std::string>{"game.smc"});
    }
}

// Left to run at the same moment, in whatever order the machine makes:
// always one of the outcomes above.
TEST_F(ConcurrentSave, TwoProcessesAtOnceLeaveOneScriptOverAWholeImage) {
    std::map<std::string, int> seen;
    for (int round = 0; round < 20; ++round) {
        test::write_file(rom, original);
        Gate gate;
        const pid_t a = save_in_child(rom, first, gate);
        const pid_t b = save_in_child(rom, second, gate);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        ASSERT_TRUE(gate.open(2));
        for (const pid_t child : {a, b}) {
            EXPECT_TRUE(exited_ok(wait_for(child))) << "a save failed in round " << round;
        }
        const std::string outcome = outcome_of(test::read_file(rom));
        ASSERT_NE(outcome.rfind("none", 0), 0u) << "round " << round << ": " << outcome;
        ++seen[outcome];
        EXPECT_EQ(names_beside(), std::set<std::string>{"game.smc"})
            << "a temporary file was left behind";
    }
    for (const auto& [outcome, times] : seen) {
        RecordProperty(outcome, times);
    }
}

}  // namespace
}  // namespace mf
