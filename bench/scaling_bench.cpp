// Cost per byte against string length: every pass is linear, so bytes per
// second must stay flat from 1 KiB to a whole block in one string, and
// beyond it for texts of codes alone. Bytes counted are those of each
// pass's own input.
#include <benchmark/benchmark.h>

#include <string_view>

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

// Texts of nothing but codes, one every few characters, each a rewrite for
// the pass: where passes rescanned their text after every rewrite, these
// took time quadratic in the length. They run past a whole block, as a text
// being typed may. The fitted complexity must come out as N.
std::string repeated(std::string_view unit, std::size_t length) {
    std::string text;
    text.reserve(length + unit.size());
    while (text.size() < length) {
        text += unit;
    }
    return text;
}

// Bytes of nothing but pauses and letters: 01 05 40, over and over.
std::vector<std::uint8_t> repeated_bytes(std::size_t length) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(length + 3);
    while (bytes.size() < length) {
        bytes.insert(bytes.end(), {0x01, 0x05, 0x40});
    }
    return bytes;
}

void Dense_DecodeMarkup(benchmark::State& state) {
    const auto bytes = repeated_bytes(static_cast<std::size_t>(state.range(0)));
    if (decode_markup(bytes) != repeated("(Pause:5)a", bytes.size() / 3 * 10)) {
        state.SkipWithError("the pauses are not all shown as tags");
        return;
    }
    for (auto _ : state) {
        auto shown = decode_markup(bytes);
        benchmark::DoNotOptimize(shown.data());
    }
    per_byte(state, bytes.size());
    state.SetComplexityN(static_cast<std::int64_t>(bytes.size()));
}

void Dense_EncodeEntry(benchmark::State& state) {
    const auto text = repeated("(Pause:{A})a{1}(return)", static_cast<std::size_t>(state.range(0)));
    const auto check = encode_string({}, text);
    // Five bytes a unit: 01 0A, a, 01, 0D; and the terminator.
    if (!check || check->size() != text.size() / 23 * 5 + 1) {
        state.SkipWithError("the text does not encode to five bytes a unit");
        return;
    }
    for (auto _ : state) {
        auto encoded = encode_string({}, text);
        benchmark::DoNotOptimize(encoded.ok());
    }
    per_byte(state, text.size());
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

#define MF_DENSE(fn)              \
    BENCHMARK(fn)                 \
        ->RangeMultiplier(4)      \
        ->Range(1024, 128 * 1024) \
        ->Complexity()            \
        ->Unit(benchmark::kMicrosecond)

MF_DENSE(Dense_DecodeMarkup);
MF_DENSE(Dense_EncodeEntry);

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
