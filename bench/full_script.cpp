#include "full_script.h"

#include <stdexcept>

#include "codec/encoder.h"
#include "rom/demo_rom.h"
#include "rom/layout.h"
#include "rom/rom_bytes.h"
#include "rom/saver.h"
#include "table/portraits.h"

namespace mf::bench {
namespace {

std::size_t encoded_size(const Row& row) {
    auto e = StringtoMF(GetPortraitNumber(row.portrait), row.coloured, row.text);
    if (!e) {
        throw std::logic_error(e.error().message);
    }
    return e->size();
}

}  // namespace

std::vector<Row> full_script_rows(double fill) {
    // The demo lines are short; join several per entry, spreading what is
    // left of the budget over the entries still to come.
    const auto lines = demo_rows();
    auto rows = lines;
    const auto budget = static_cast<std::size_t>(fill * static_cast<double>(kScriptBlockSize));
    std::size_t used = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t left = budget > used ? budget - used : 0;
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

std::size_t encoded_size(std::span<const Row> rows) {
    std::size_t used = 0;
    for (const auto& row : rows) {
        used += encoded_size(row);
    }
    return used;
}

std::vector<std::uint8_t> rom_image(std::span<const Row> rows) {
    auto packed = pack_rows(rows, PointerTable{});
    if (!packed) {
        throw std::logic_error(packed.error().message);
    }
    std::vector<std::uint8_t> image(kDemoRomSize, 0);
    std::size_t place = kScriptBlockOffset + 1;
    for (const auto& e : packed->strings) {
        OutString(image, e, place);
        place += e.size();
    }
    write_block(image, kPointerTableOffset, packed->pointer_buffer);
    return image;
}

const FullRom& full_rom() {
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
