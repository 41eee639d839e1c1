// Cost per byte against string length: every pass is linear, so bytes per
// second must stay flat from 1 KiB to a whole block in one string. Bytes
// counted are those of each pass's own input.
#include <benchmark/benchmark.h>

#include "code_heavy.h"
#include "codec/encoder.h"
#include "codec/markup_decoder.h"
#include "edit/lint.h"
#include "edit/preview.h"
#include "rom/loader.h"
#include "table/entry_codec.h"

namespace mf::bench {
namespace {

// The texts of one string of `length` bytes at each stage.
struct Stages {
    std::vector<std::uint8_t> bytes;
    Entry row;
};

Stages stages(std::size_t length) {
    Stages s;
    s.bytes = code_heavy_bytes(length);
    s.row = decode_entry(1, 0, s.bytes);
    return s;
}

void per_byte(benchmark::State& state, std::size_t input_size) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input_size));
    state.counters["input"] = static_cast<double>(input_size);
}

void Scale_CutAndRow(benchmark::State& state) {
    auto block = stages(static_cast<std::size_t>(state.range(0))).bytes;
    block.push_back(0xFF);
    for (auto _ : state) {
        auto rows = decode_script(block);
        benchmark::DoNotOptimize(rows.data());
    }
    per_byte(state, block.size());
}

void Scale_DecodeMarkup(benchmark::State& state) {
    const auto s = stages(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto markup = decode_markup(s.bytes);
        benchmark::DoNotOptimize(markup.data());
    }
    per_byte(state, s.bytes.size());
}

void Scale_EncodeBody(benchmark::State& state) {
    const auto s = stages(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto body = encode_body(s.row.text);
        benchmark::DoNotOptimize(body.ok());
    }
    per_byte(state, s.row.text.size());
}

// What the editor recomputes on every keystroke.
void Scale_EditPreview(benchmark::State& state) {
    const auto s = stages(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const auto preview = edit_preview(s.row.text);
        auto red = overflow_ranges(preview);
        benchmark::DoNotOptimize(red.data());
    }
    per_byte(state, s.row.text.size());
}

void Scale_FindPreview(benchmark::State& state) {
    const auto s = stages(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto preview = visible_text(s.row.text);
        benchmark::DoNotOptimize(preview.data());
    }
    per_byte(state, s.row.text.size());
}

void Scale_LintEntry(benchmark::State& state) {
    const auto s = stages(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto problems = lint_entry(s.row);
        benchmark::DoNotOptimize(problems.data());
    }
    per_byte(state, s.row.text.size());
}

constexpr std::int64_t kOneKiB = 1024;
constexpr std::int64_t kEightKiB = 8 * 1024;
constexpr std::int64_t kWholeBlock = 28094;

#define MF_SCALE(fn) \
    BENCHMARK(fn)->Arg(kOneKiB)->Arg(kEightKiB)->Arg(kWholeBlock)->Unit(benchmark::kMicrosecond)

MF_SCALE(Scale_CutAndRow);
MF_SCALE(Scale_DecodeMarkup);
MF_SCALE(Scale_EncodeBody);
MF_SCALE(Scale_EditPreview);
MF_SCALE(Scale_FindPreview);
MF_SCALE(Scale_LintEntry);

}  // namespace
}  // namespace mf::bench
