// The worst case: the whole block is one string of 28,094 bytes, nearly
// all codes and tags.
#include <benchmark/benchmark.h>

#include "code_heavy.h"
#include "rom/layout.h"
#include "rom/loader.h"
#include "rom/saver.h"

namespace mf::bench {
namespace {

constexpr std::size_t kWorstLength = kScriptBlockSize - 1;  // and its terminator

// The appended 0xFF ends the string and fills the block exactly: 28,094 + 1 = 28,095 bytes.
std::vector<std::uint8_t> worst_block() {
    auto block = code_heavy_bytes(kWorstLength);
    block.push_back(0xFF);
    return block;
}

void WorstCase_CutAndRows(benchmark::State& state) {
    const auto block = worst_block();
    std::size_t text_size = 0;
    for (auto _ : state) {
        auto rows = decode_script(block);
        // at(0) throws if decoding gives no row, so an empty result cannot pass as a fast one.
        text_size = rows.at(0).text.size();
        benchmark::DoNotOptimize(rows.data());
    }
    // The rate here counts encoded bytes, while the packing benchmark counts display text, so the
    // two figures do not compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
    state.counters["text_chars"] = static_cast<double>(text_size);
}
BENCHMARK(WorstCase_CutAndRows)->Unit(benchmark::kMicrosecond);

// Encoding its display text back; it must give the same 28,095 bytes.
void WorstCase_EncodeAndPack(benchmark::State& state) {
    const auto block = worst_block();
    const auto rows = decode_script(block);
    // One pack before the timed loop proves the round trip, which keeps the comparison out of the
    // measured time. Only the block is compared, so a zeroed pointer table will do.
    auto check = pack_entries(rows, PointerTable{});
    if (!check) {
        state.SkipWithError(error_text(check.error()).c_str());
        return;
    }
    // This refers into check, which lives until the function ends.
    const auto& e = check->block;
    if (std::vector<std::uint8_t>(e.begin(), e.end()) != block) {
        state.SkipWithError("the worst-case string does not come back byte for byte");
        return;
    }
    for (auto _ : state) {
        auto packed = pack_entries(rows, PointerTable{});
        benchmark::DoNotOptimize(packed.ok());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rows[0].text.size()));
    state.counters["text_chars"] = static_cast<double>(rows[0].text.size());
    // After the comparison above this equals the input block's size, 28,095.
    state.counters["block_used"] = static_cast<double>(check->block.size());
}
BENCHMARK(WorstCase_EncodeAndPack)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mf::bench
