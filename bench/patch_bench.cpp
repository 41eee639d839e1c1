// Patches of a translation of the 4 MiB demo ROM: make and apply, IPS and
// BPS. The counters give the patch's size.
#include <benchmark/benchmark.h>

#include "patch/bps.h"
#include "patch/ips.h"
#include "translated_rom.h"

namespace mf::bench {
namespace {

const Translation& translation() {
    static const Translation t = translated_demo_rom();
    return t;
}

void finish(benchmark::State& state, std::size_t patch_size) {
    const auto& t = translation();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.translated.size()));
    state.counters["patch_bytes"] = static_cast<double>(patch_size);
}

void Patch_BpsCreate(benchmark::State& state) {
    const auto& t = translation();
    std::size_t size = 0;
    for (auto _ : state) {
        auto patch = make_bps(t.original, t.translated);
        if (!patch) {
            state.SkipWithError(patch.error().message.c_str());
            break;
        }
        size = patch->size();
        benchmark::DoNotOptimize(patch->data());
    }
    finish(state, size);
}
BENCHMARK(Patch_BpsCreate)->Unit(benchmark::kMillisecond);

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
    const auto& t = translation();
    std::size_t size = 0;
    for (auto _ : state) {
        auto patch = make_ips(t.original, t.translated);
        if (!patch) {
            state.SkipWithError(patch.error().message.c_str());
            break;
        }
        size = patch->size();
        benchmark::DoNotOptimize(patch->data());
    }
    finish(state, size);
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
