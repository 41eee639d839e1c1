// The command line's own work: the JSON that dump writes and insert reads,
// and insert from the JSON text to the saved file.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "cli/json_script.h"
#include "cli/plain_json_script.h"
#include "cli/script_insert.h"
#include "common/latin1.h"
#include "full_script.h"
#include "rom/saver.h"
#include "rom_builder.h"
#include "table/entry_cells.h"

namespace mf::bench {
namespace {

const std::string& full_json() {
    static const std::string json = cli::script_to_json(full_rom().rows);
    return json;
}

void per_json_byte(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * full_json().size()));
    state.counters["json_bytes"] = static_cast<double>(full_json().size());
}

void Dump_WriteJson(benchmark::State& state) {
    for (auto _ : state) {
        auto json = cli::script_to_json(full_rom().rows);
        benchmark::DoNotOptimize(json.data());
    }
    per_json_byte(state);
}
BENCHMARK(Dump_WriteJson)->Unit(benchmark::kMicrosecond);

// What dump_WriteJson replaced: a document of nlohmann's, dumped.
void Dump_WriteJsonThroughADocument(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Entry& e : full_rom().rows) {
            const EntryCells cells = entry_cells(e);
            list.push_back({{"number", e.number},
                            {"portrait", latin1_to_utf8(cells.portrait)},
                            {"text", latin1_to_utf8(cells.text)},
                            {"coloured", latin1_to_utf8(cells.coloured)},
                            {"pointer_value", latin1_to_utf8(cells.pointer_value)}});
        }
        nlohmann::ordered_json doc;
        doc["entries"] = std::move(list);
        auto json = doc.dump(2);
        benchmark::DoNotOptimize(json.data());
    }
    per_json_byte(state);
}
BENCHMARK(Dump_WriteJsonThroughADocument)->Unit(benchmark::kMicrosecond);

void Insert_ReadPlainJson(benchmark::State& state) {
    for (auto _ : state) {
        auto script = cli::read_plain_json_script(full_json());
        benchmark::DoNotOptimize(script.has_value());
    }
    per_json_byte(state);
}
BENCHMARK(Insert_ReadPlainJson)->Unit(benchmark::kMicrosecond);

// The full reading, which plain scripts no longer need.
void Insert_ReadJsonFully(benchmark::State& state) {
    for (auto _ : state) {
        auto script = cli::read_json_script_fully(full_json(), "s.json");
        benchmark::DoNotOptimize(script.ok());
    }
    per_json_byte(state);
}
BENCHMARK(Insert_ReadJsonFully)->Unit(benchmark::kMicrosecond);

// From the JSON text to the saved copy: read, place, encode once, pack,
// copy the old file in the kernel, write the regions, flush, rename.
void Insert_JsonToSavedCopy(benchmark::State& state) {
    const test::TempDir dir;
    const std::string rom = (dir / "full.smc").string();
    const std::string copy = (dir / "full Hack.smc").string();
    test::write_file(rom, full_rom().image);
    PointerTable pointers{};
    for (auto _ : state) {
        auto entries = cli::insert_script(full_rom().rows, full_json(), "s.json");
        if (!entries) {
            state.SkipWithError(error_text(entries.error()).c_str());
            break;
        }
        auto saved = save_rom_copy(rom, copy, *entries, pointers, {},
                                   {.shift = 0, .loaded = full_rom().rows});
        if (!saved) {
            state.SkipWithError(error_text(saved.error()).c_str());
            break;
        }
    }
}
BENCHMARK(Insert_JsonToSavedCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace mf::bench
