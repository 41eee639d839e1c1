/*
 * Keeps a running total of the bytes a script's entries encode to. assign() measures every entry
 * and must come before the other methods can name one by index; set() and tally_with() then take
 * one entry's old size out of the tally and put the new one in, the first for good, the second on
 * a copy.
 */
#include "edit/script_size.h"

#include "table/entry_codec.h"

namespace mf {

std::optional<std::size_t> encoded_size(const Entry& entry) {
    // One buffer for every call: the window sizes the whole script at load.
    thread_local std::string encoded;
    // Emptied first, since the size returned is that of the whole buffer.
    encoded.clear();
    return append_encoded_entry(encoded, entry) ? std::optional<std::size_t>(encoded.size())
                                                : std::nullopt;
}

void ScriptSize::assign(std::span<const Entry> entries) {
    sizes_.clear();
    sizes_.reserve(entries.size());
    tally_ = {};
    for (const Entry& entry : entries) {
        sizes_.push_back(encoded_size(entry));
        add(tally_, sizes_.back());
    }
}

void ScriptSize::set(std::size_t index, std::optional<std::size_t> size) {
    std::optional<std::size_t>& slot = sizes_.at(index);
    // The old size leaves the tally before the slot is overwritten and it is lost.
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
