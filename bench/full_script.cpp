/*
 * Builds the large script that the benchmarks decode, encode and save. Demo lines are joined until
 * their encoded size nears the wanted share of the block, then the rows are written into a zeroed
 * image. Rows, image and size are kept together in one static, so they describe the same script. A
 * row that does not encode throws.
 */
#include "full_script.h"

#include <stdexcept>

#include "rom/demo_rom.h"
#include "rom/layout.h"
#include "rom/saver.h"
#include "table/entry_codec.h"

namespace mf::bench {
namespace {

std::size_t encoded_size(const Entry& row) {
    auto e = encode_entry(row);
    if (!e) {
        throw std::logic_error(error_text(e.error()));
    }
    return e->size();
}

}  // namespace

std::vector<Entry> full_script_rows(double fill) {
    // The demo lines are short; join several per entry, spreading what is
    // left of the budget over the entries still to come.
    const auto lines = demo_entries();
    // A copy to grow; `lines` stays as it was, so joined text is never joined again.
    auto rows = lines;
    const auto budget = static_cast<std::size_t>(fill * static_cast<double>(kScriptBlockSize));
    std::size_t used = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t left = budget > used ? budget - used : 0;
        // The share is worked out anew per row, so an overshoot is paid back: 1000 bytes over 10
        // rows gives 100; if that row takes 130, the next aims at 870 / 9 = 96.
        const std::size_t target = left / (rows.size() - i);
        std::size_t size = encoded_size(rows[i]);
        for (std::size_t k = 1; size < target; ++k) {
            rows[i].text += "(return)" + lines[(i * 37 + k * 101) % lines.size()].text;
            size = encoded_size(rows[i]);
        }
        used += size;
    }
    return rows;
}

std::size_t encoded_size(std::span<const Entry> rows) {
    std::size_t used = 0;
    for (const auto& row : rows) {
        used += encoded_size(row);
    }
    return used;
}

std::vector<std::uint8_t> rom_image(std::span<const Entry> rows) {
    std::vector<std::uint8_t> image(kDemoRomSize, 0);
    PointerTable pointers{};
    if (auto written = write_script(image, rows, pointers, {.shift = 0}); !written) {
        throw std::logic_error(error_text(written.error()));
    }
    return image;
}

const FullRom& full_rom() {
    // Built on the first call, so call it before a timed loop to keep the building out of the
    // figures.
    static const FullRom rom = [] {
        FullRom r;
        r.rows = full_script_rows();
        r.image = rom_image(r.rows);
        r.used = encoded_size(r.rows);
        return r;
    }();
    return rom;
}

}  // namespace mf::bench
