// Open ROM: cut the script block, decode, build the 512 rows.
#include <benchmark/benchmark.h>

#include <span>
#include <string_view>

#include "full_script.h"
#include "rom/layout.h"
#include "rom/loader.h"
#include "rom_builder.h"

namespace mf::bench {
namespace {

// A view into the static image of full_rom, so it stays valid after the return. The benchmarks
// take it before their loops, which also keeps the building of the script untimed.
std::span<const std::uint8_t> script_block() {
    return {full_rom().image.data() + kScriptBlockOffset, kScriptBlockSize};
}

// The window shows every status text; this one only receives them.
void ignore_status(std::string_view text) {
    // Keeps the compiler from dropping the call as one without effect.
    benchmark::DoNotOptimize(text.data());
}

// The rate counts the whole block per iteration, whatever part of it the strings fill, so the
// results of the benchmarks that end here compare directly. `rows` is what the last iteration
// yielded; the other counters describe the shared script.
void finish(benchmark::State& state, std::size_t rows) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScriptBlockSize));
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["block_used"] = static_cast<double>(full_rom().used);
    std::size_t text_chars = 0;
    for (const auto& row : full_rom().rows) {
        text_chars += row.text.size();
    }
    state.counters["text_chars"] = static_cast<double>(text_chars);
}

// Cutting alone. Set against Load_CutAndRows, it shows what decoding and building the rows add.
void Load_Cut(benchmark::State& state) {
    const auto block = script_block();
    std::size_t records = 0;
    for (auto _ : state) {
        auto r = cut_strings(block);
        records = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    finish(state, records);
}
BENCHMARK(Load_Cut)->Unit(benchmark::kMicrosecond);

void Load_CutAndRows(benchmark::State& state) {
    const auto block = script_block();
    std::size_t count = 0;
    for (auto _ : state) {
        auto rows = decode_script(block);
        count = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    finish(state, count);
}
BENCHMARK(Load_CutAndRows)->Unit(benchmark::kMicrosecond);

void Load_CutAndRowsWithStatus(benchmark::State& state) {
    const auto block = script_block();
    // Made once outside the loop, so that only the calls through it are timed and not its
    // construction.
    const Progress progress = ignore_status;
    std::size_t count = 0;
    for (auto _ : state) {
        auto rows = decode_script(block, progress);
        count = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    finish(state, count);
}
BENCHMARK(Load_CutAndRowsWithStatus)->Unit(benchmark::kMicrosecond);

// load_rom reads the two regions from a file that the page cache holds.
void Load_FileAndRows(benchmark::State& state) {
    const test::TempDir dir;
    const std::string path = (dir / "full.smc").string();
    // Written once before the loop; the iterations only read it.
    test::write_file(path, full_rom().image);
    std::size_t count = 0;
    for (auto _ : state) {
        auto rom = load_rom(path);
        if (!rom) {
            // SkipWithError does not leave the loop by itself, hence the break. The run is then
            // reported as an error.
            state.SkipWithError(error_text(rom.error()).c_str());
            break;
        }
        count = rom->entries.size();
        benchmark::DoNotOptimize(rom->entries.data());
    }
    finish(state, count);
}
BENCHMARK(Load_FileAndRows)->Unit(benchmark::kMicrosecond);

// The same with the whole 4 MiB read, as the window and `info` ask: the
// difference is what dump, lint and export no longer read.
void Load_WholeFileAndRows(benchmark::State& state) {
    const test::TempDir dir;
    const std::string path = (dir / "full.smc").string();
    test::write_file(path, full_rom().image);
    for (auto _ : state) {
        // The benchmark's argument switches the header option: 0 reads the file without it, 1 with
        // it. The counter below labels the two results.
        auto rom = load_rom(path, {}, {.whole_file = true, .header = state.range(0) != 0});
        benchmark::DoNotOptimize(rom.ok());
    }
    // No byte rate is given here, so compare these runs with Load_FileAndRows by their time.
    state.counters["with_checksum"] = static_cast<double>(state.range(0));
}
BENCHMARK(Load_WholeFileAndRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mf::bench
