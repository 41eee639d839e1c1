// A team's CI: the release patches of eight languages, each `mftext build`
// in a process of its own, one after another and side by side. A build
// reads nothing but its inputs and writes nothing but its patch, so the
// side-by-side builds need no lock and give what each gives alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/latin1.h"
#include "rom/demo_rom.h"
#include "rom/loader.h"
#include "rom_builder.h"
#include "translate/csv_records.h"
#include "translate/project_start.h"

// POSIX leaves this declaration to the program; the builds inherit this process's environment
// through it.
extern char** environ;

namespace mf::bench {
namespace {

constexpr int kLanguages = 8;

// The project of the demo ROM and a CSV file per language, each
// translating every third entry its own way.
struct Team {
    test::TempDir dir;
    std::string project;
    std::vector<std::string> files;

    Team() {
        const std::string original = (dir / "original.smc").string();
        if (!write_demo_rom(original)) {
            throw std::runtime_error("no demo ROM");
        }
        auto loaded = load_rom(original, {}, {.whole_file = true});
        ProjectSettings settings;
        settings.language = "de";
        auto started = start_project(*loaded, original, (dir / "work.smc").string(), settings);
        if (!started) {
            throw std::runtime_error(error_text(started.error()));
        }
        project = started->path;
        for (int l = 0; l < kLanguages; ++l) {
            std::string csv;
            append_csv_record(csv, std::vector<std::string>{"number", "original", "translation"});
            for (const Entry& e : loaded->entries) {
                if (e.number % 3 != 0) {
                    continue;
                }
                const std::string text =
                    "Lang " + std::to_string(l) + " line " + std::to_string(e.number);
                // A file's texts are UTF-8, the originals as the project has them.
                append_csv_record(csv, std::vector<std::string>{std::to_string(e.number),
                                                                latin1_to_utf8(e.text), text});
            }
            files.push_back((dir / ("lang" + std::to_string(l) + ".csv")).string());
            test::write_file(files.back(), test::bytes_of(csv));
        }
    }

    // Starts one build and returns without waiting. The caller must hand the pid to ended_well,
    // which reaps the child; -1 means that nothing was started.
    pid_t start_build(int language) const {
        // One output per language, so builds running side by side do not write to the same patch.
        // Later rounds reuse the name.
        const std::string out = (dir / ("lang" + std::to_string(language) + ".bps")).string();
        std::vector<std::string> args{MFTEXT_BINARY, "build", files[language], "--project", project,
                                      "--output",    out};
        // argv points into the strings of `args`, which must stay alive and unchanged until
        // posix_spawn returns.
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        // The argument list has no count; the null pointer ends it.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        // Descriptor 1 is standard output. Standard error stays open, so a failing build can still
        // say why.
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        // posix_spawn returns its error number and takes the path as given, without a search of
        // PATH.
        if (posix_spawn(&pid, MFTEXT_BINARY, &quiet, nullptr, argv.data(), environ) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&quiet);
        return pid;
    }
};

// Blocks until the child ends; true only for a normal exit with status 0. The test for pid > 0
// must come first: waitpid(-1) would wait for whichever child ends next and reap another build's
// result.
bool ended_well(pid_t pid) {
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void Build_EightLanguages(benchmark::State& state) {
    const Team team;
    using Clock = std::chrono::steady_clock;
    double one_at_a_time = 0;
    double side_by_side = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int l = 0; l < kLanguages; ++l) {
            // Waits for each build before the next starts, which makes this half the serial one.
            if (!ended_well(team.start_build(l))) {
                state.SkipWithError("a build failed");
                return;
            }
        }
        const auto middle = Clock::now();
        std::vector<pid_t> builds;
        for (int l = 0; l < kLanguages; ++l) {
            // The whole batch is started before the first wait; waiting in this loop would make it
            // serial again.
            builds.push_back(team.start_build(l));
        }
        bool all = true;
        for (const pid_t pid : builds) {
            // ended_well stands left of && so that it runs even after a failure. The other way
            // round, the remaining children would not be waited for.
            all = ended_well(pid) && all;
        }
        if (!all) {
            state.SkipWithError("a build side by side failed");
            return;
        }
        const auto end = Clock::now();
        one_at_a_time += std::chrono::duration<double, std::milli>(middle - start).count();
        side_by_side += std::chrono::duration<double, std::milli>(end - middle).count();
        // In seconds, unlike the two sums in milliseconds. Only the side-by-side half counts as
        // the iteration's time.
        state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["one_at_a_time_ms"] = one_at_a_time / n;
    state.counters["side_by_side_ms"] = side_by_side / n;
    // The ratio of the sums equals that of the averages: 800 ms against 200 ms gives 4.
    state.counters["speed_up"] = one_at_a_time / side_by_side;
}
// UseManualTime makes the library take the time set in the loop. The fixed count bounds the run,
// since the serial half is work that the manual time does not show.
BENCHMARK(Build_EightLanguages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace mf::bench
