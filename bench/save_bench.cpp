// Save ROM: encode and pack the 512 rows, then write the file.
#include <benchmark/benchmark.h>

#include <string_view>

#include "full_script.h"
#include "rom/saver.h"
#include "rom_builder.h"

namespace mf::bench {
namespace {

void Save_EncodeAndPack(benchmark::State& state) {
    const auto& rom = full_rom();
    // A zeroed table stands for the loaded one and is const, so every iteration packs from the
    // same start.
    const PointerTable loaded{};
    std::size_t used = 0;
    for (auto _ : state) {
        auto packed = pack_entries(rom.rows, loaded);
        if (!packed) {
            state.SkipWithError(error_text(packed.error()).c_str());
            break;
        }
        // Kept for the rate and the counter after the loop; it stays 0 if the first packing fails.
        used = packed->block.size();
        benchmark::DoNotOptimize(packed->block.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * used));
    state.counters["rows"] = static_cast<double>(rom.rows.size());
    state.counters["block_used"] = static_cast<double>(used);
}
BENCHMARK(Save_EncodeAndPack)->Unit(benchmark::kMicrosecond);

void Save_EncodeAndPackWithStatus(benchmark::State& state) {
    const auto& rom = full_rom();
    const PointerTable loaded{};
    // Receives each status text and shows nothing, so the difference from Save_EncodeAndPack is
    // the cost of reporting. It is made before the loop to stay out of the timing.
    const Progress progress = [](std::string_view text) { benchmark::DoNotOptimize(text.data()); };
    for (auto _ : state) {
        auto packed = pack_entries(rom.rows, loaded, progress);
        benchmark::DoNotOptimize(packed.ok());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rom.used));
}
BENCHMARK(Save_EncodeAndPackWithStatus)->Unit(benchmark::kMicrosecond);

// The whole Save ROM: pack, read the old image, write a temporary file,
// fsync, rename over the ROM.
void Save_RomFile(benchmark::State& state) {
    const auto& rom = full_rom();
    const test::TempDir dir;
    const std::string path = (dir / "full.smc").string();
    test::write_file(path, rom.image);
    // Shared by the saves of the whole run, not reset between them.
    PointerTable pointers{};
    for (auto _ : state) {
        // Saves the same rows to the same path, so from the second iteration on it replaces the
        // file that the one before left.
        auto saved = save_rom(path, rom.rows, pointers);
        if (!saved) {
            state.SkipWithError(error_text(saved.error()).c_str());
            break;
        }
    }
    // Counts the full image per save, though the script is only a part of it.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rom.image.size()));
    state.counters["file_bytes"] = static_cast<double>(rom.image.size());
}
// Real time, because waiting for fsync uses hardly any CPU time and would otherwise be missing
// from the rate.
BENCHMARK(Save_RomFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace mf::bench
