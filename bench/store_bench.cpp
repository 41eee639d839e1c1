// The translation store on a full script: 512 translations written with
// the characters a German translator types (umlauts, ß, typographic quotes
// and dashes), made into the working ROM through the character map,
// checked, exported as PO and imported back. Each pass is linear in the
// translations: bytes per second are counted over their UTF-8 bytes, and
// the text-length cases must stay flat from one line to a whole block.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "codec/char_map.h"
#include "common/latin1.h"
#include "edit/game_layout.h"
#include "full_script.h"
#include "rom/demo_rom.h"
#include "rom/loader.h"
#include "translate/project_check.h"
#include "translate/project_script.h"
#include "translate/script_po.h"
#include "translate/starting_char_map.h"
#include "translate/store_import.h"
#include "translate/working_entry.h"

namespace mf::bench {
namespace {

// A translation of `original` (8-bit markup) as a translator would type it:
// every vowel of the Latin letters becomes one with an umlaut or an accent,
// blanks around an "s" a typographic quote, so that about every fifth
// character goes through the character map.
std::string typed(std::string_view original) {
    std::string out;
    out.reserve(original.size() * 3 / 2);
    bool in_tag = false;
    for (const char c : original) {
        in_tag = c == '(' || c == '{' ? true : c == ')' || c == '}' ? false : in_tag;
        if (in_tag) {
            out += c;
            continue;
        }
        switch (c) {
            case 'a':
                out += "\xC3\xA4";  // ä
                break;
            case 'o':
                out += "\xC3\xB6";  // ö
                break;
            case 'u':
                out += "\xC3\xBC";  // ü
                break;
            case 's':
                out += "\xC3\x9F";  // ß
                break;
            case '\'':
                out += "\xE2\x80\x99";  // ’
                break;
            default:
                append_latin1_as_utf8(out, std::string_view(&c, 1));
        }
    }
    return out;
}

// The full script as a German project's store, every entry translated.
struct Store {
    Project project;
    std::size_t translated_bytes = 0;

    Store() {
        const FullRom& rom = full_rom();
        LoadedRom loaded;
        loaded.original = rom.image;
        loaded.identity.file_size = rom.image.size();
        loaded.entries = rom.rows;
        project = make_project(loaded, "de", "2024-05-01 12:00+0000", "demo.smc");
        project.chars = starting_char_map("de");
        for (ProjectEntry& e : project.entries) {
            e.translation = typed(e.original.text);
            e.status = EntryStatus::Translated;
            translated_bytes += e.translation->size();
        }
        if (!working_script(project).refused.empty()) {
            throw std::logic_error("the store has a translation with nowhere to go");
        }
    }
};

const Store& store() {
    static const Store s;
    return s;
}

void per_translated_byte(benchmark::State& state) {
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * store().translated_bytes));
}

void Store_WorkingScript(benchmark::State& state) {
    const Project& p = store().project;
    for (auto _ : state) {
        auto working = working_script(p);
        benchmark::DoNotOptimize(working.entries.data());
    }
    per_translated_byte(state);
}
BENCHMARK(Store_WorkingScript)->Unit(benchmark::kMillisecond);

void Store_Check(benchmark::State& state) {
    const Project& p = store().project;
    for (auto _ : state) {
        auto lint = check_project(p);
        benchmark::DoNotOptimize(lint.entries.data());
    }
    per_translated_byte(state);
}
BENCHMARK(Store_Check)->Unit(benchmark::kMillisecond);

void Store_ExportPo(benchmark::State& state) {
    const Project& p = store().project;
    const PoHeader header = project_po_header(p, "2024-05-02 08:30+0000");
    for (auto _ : state) {
        auto po = script_po(project_script_entries(p), &header);
        if (!po) {
            state.SkipWithError("export failed");
            return;
        }
        benchmark::DoNotOptimize(po->data());
    }
    per_translated_byte(state);
}
BENCHMARK(Store_ExportPo)->Unit(benchmark::kMillisecond);

// The PO file read, and its translations taken into a store that has none.
void Store_ImportPo(benchmark::State& state) {
    const Project& full = store().project;
    const PoHeader header = project_po_header(full, "2024-05-02 08:30+0000");
    const auto po = script_po(project_script_entries(full), &header);
    Project empty = full;
    for (ProjectEntry& e : empty.entries) {
        e = untranslated_entry(e.original);
    }
    for (auto _ : state) {
        auto file = parse_script_po(*po);
        auto imported =
            file ? import_into_store(empty, *file, {}) : Result<StoreImport>(file.error());
        if (!imported || imported->changed.size() != full.entries.size()) {
            state.SkipWithError("import failed");
            return;
        }
        benchmark::DoNotOptimize(imported->project.entries.data());
    }
    per_translated_byte(state);
}
BENCHMARK(Store_ImportPo)->Unit(benchmark::kMillisecond);

// One translation of `length` bytes through the map, and the game's
// columns of what it becomes: bytes per second flat in the length.
std::string one_text(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; text.size() < length; ++i) {
        text += typed(demo_entries()[i % 32].text) + "(return)";
    }
    return text;
}

void Scale_MapTranslation(benchmark::State& state) {
    const std::string text = one_text(static_cast<std::size_t>(state.range(0)));
    const CharMap map = starting_char_map("de");
    for (auto _ : state) {
        auto mapped = map_translation(text, map);
        benchmark::DoNotOptimize(mapped.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Scale_MapTranslation)->RangeMultiplier(4)->Range(256, 1 << 16);

void Scale_GameLayout(benchmark::State& state) {
    const CharMap map = starting_char_map("de");
    const auto markup = mapped_markup(one_text(static_cast<std::size_t>(state.range(0))), map);
    if (!markup) {
        state.SkipWithError("cannot be mapped");
        return;
    }
    for (auto _ : state) {
        auto layout = game_layout(*markup);
        benchmark::DoNotOptimize(layout.has_value());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * markup->size()));
}
BENCHMARK(Scale_GameLayout)->RangeMultiplier(4)->Range(256, 1 << 16);

}  // namespace
}  // namespace mf::bench
