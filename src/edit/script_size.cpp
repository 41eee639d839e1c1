#include "edit/script_size.h"

#include "codec/encoder.h"
#include "table/portraits.h"

namespace mf {

std::optional<std::size_t> encoded_size(std::int16_t portrait, std::string_view coloured,
                                        std::string_view text) {
    const auto encoded = StringtoMF(portrait, coloured, text);
    return encoded ? std::optional<std::size_t>(encoded->size()) : std::nullopt;
}

// The same reading of the cells as a save's.
std::optional<std::size_t> encoded_size(const Row& row) {
    return encoded_size(GetPortraitNumber(row.portrait), row.coloured, row.text);
}

void ScriptSize::assign(std::span<const Row> rows) {
    sizes_.clear();
    sizes_.reserve(rows.size());
    tally_ = {};
    for (const Row& row : rows) {
        sizes_.push_back(encoded_size(row));
        add(tally_, sizes_.back());
    }
}

void ScriptSize::set(std::size_t index, std::optional<std::size_t> size) {
    std::optional<std::size_t>& slot = sizes_.at(index);
    remove(tally_, slot);
    slot = size;
    add(tally_, slot);
}

ScriptTally ScriptSize::tally_with(std::size_t index, std::optional<std::size_t> size) const {
    ScriptTally tally = tally_;
    remove(tally, sizes_.at(index));
    add(tally, size);
    return tally;
}

void ScriptSize::add(ScriptTally& tally, std::optional<std::size_t> size) {
    if (size) {
        tally.used += *size;
    } else {
        ++tally.unencodable;
    }
}

void ScriptSize::remove(ScriptTally& tally, std::optional<std::size_t> size) {
    if (size) {
        tally.used -= *size;
    } else {
        --tally.unencodable;
    }
}

}  // namespace mf
