// Patches of a translation of the 4 MiB demo ROM: make and apply, IPS and
// BPS. The counters give the patch's size.
#include <benchmark/benchmark.h>

#include "patch/bps.h"
#include "patch/ips.h"
#include "rom/layout.h"
#include "translated_rom.h"

namespace mf::bench {
namespace {

const Translation& translation() {
    static const Translation t = translated_demo_rom();
    return t;
}

// Bytes that look like nothing in particular, the same on every run.
std::vector<std::uint8_t> noise(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> out(size);
    std::uint32_t x = seed;
    for (auto& b : out) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return out;
}

// The same translation in a ROM with no free space: code and graphics
// (noise here) wherever the demo image has zeros, the same in both files.
const Translation& dense_translation() {
    static const Translation t = [] {
        Translation d = translated_demo_rom();
        const auto fill = noise(d.original.size(), 5);
        for (std::size_t i = 0; i < d.original.size(); ++i) {
            const bool script = i >= kPointerTableOffset && i < kScriptEnd;
            if (!script && d.original[i] == 0 && d.translated[i] == 0) {
                d.original[i] = d.translated[i] = fill[i];
            }
        }
        return d;
    }();
    return t;
}

void finish(benchmark::State& state, std::size_t processed, std::size_t patch_size) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * processed));
    state.counters["patch_bytes"] = static_cast<double>(patch_size);
}

void finish(benchmark::State& state, std::size_t patch_size) {
    finish(state, translation().translated.size(), patch_size);
}

// Makes the patch from `source` to `target` with `make` (make_ips or make_bps)
// on every iteration.
template <typename Make>
void create_patch(benchmark::State& state, Make make, std::span<const std::uint8_t> source,
                  std::span<const std::uint8_t> target) {
    std::size_t size = 0;
    for (auto _ : state) {
        auto patch = make(source, target);
        if (!patch) {
            state.SkipWithError(patch.error().message.c_str());
            break;
        }
        size = patch->size();
        benchmark::DoNotOptimize(patch->data());
    }
    finish(state, target.size(), size);
}

void Patch_BpsCreate(benchmark::State& state) {
    create_patch(state, make_bps, translation().original, translation().translated);
}
BENCHMARK(Patch_BpsCreate)->Unit(benchmark::kMillisecond);

void Patch_BpsCreateDenseRom(benchmark::State& state) {
    create_patch(state, make_bps, dense_translation().original, dense_translation().translated);
}
BENCHMARK(Patch_BpsCreateDenseRom)->Unit(benchmark::kMillisecond);

// The worst case: two 4 MiB files with nothing in common.
void Patch_BpsCreateUnrelated(benchmark::State& state) {
    const auto source = noise(4 << 20, 1);
    const auto target = noise(4 << 20, 2);
    create_patch(state, make_bps, source, target);
}
BENCHMARK(Patch_BpsCreateUnrelated)->Unit(benchmark::kMillisecond);

void Patch_BpsApply(benchmark::State& state) {
    const auto& t = translation();
    const auto patch = *make_bps(t.original, t.translated);
    for (auto _ : state) {
        auto out = apply_bps(patch, t.original);
        if (!out) {
            state.SkipWithError(out.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(out->data());
    }
    finish(state, patch.size());
}
BENCHMARK(Patch_BpsApply)->Unit(benchmark::kMillisecond);

void Patch_IpsCreate(benchmark::State& state) {
    create_patch(state, make_ips, translation().original, translation().translated);
}
BENCHMARK(Patch_IpsCreate)->Unit(benchmark::kMillisecond);

void Patch_IpsApply(benchmark::State& state) {
    const auto& t = translation();
    const auto patch = make_ips(t.original, t.translated);
    if (!patch) {
        state.SkipWithError(patch.error().message.c_str());
        return;
    }
    for (auto _ : state) {
        auto out = apply_ips(*patch, t.original);
        if (!out) {
            state.SkipWithError(out.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(out->data());
    }
    finish(state, patch->size());
}
BENCHMARK(Patch_IpsApply)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mf::bench
