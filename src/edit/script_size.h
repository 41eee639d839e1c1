#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "table/entry.h"

namespace mf {

// Bytes an entry takes in the script block as a save writes it, terminator
// included; nothing when the encoder refuses it.
std::optional<std::size_t> encoded_size(const Entry& entry);

// How much of the block a script takes.
struct ScriptTally {
    std::size_t used = 0;         // bytes of the entries that encode
    std::size_t unencodable = 0;  // entries that do not, and are not counted
    bool operator==(const ScriptTally&) const = default;
};

// The encoded size of every entry, kept so that an edit of one entry costs
// only that entry: the sizes are taken once, and the tally is updated by
// difference.
class ScriptSize {
  public:
    void assign(std::span<const Entry> entries);
    // Takes a new size for entry `index` (from 0).
    void set(std::size_t index, std::optional<std::size_t> size);

    std::size_t entries() const { return sizes_.size(); }
    std::optional<std::size_t> size(std::size_t index) const { return sizes_.at(index); }
    const ScriptTally& tally() const { return tally_; }
    // The tally with `size` in place of entry `index`'s own.
    ScriptTally tally_with(std::size_t index, std::optional<std::size_t> size) const;

  private:
    static void add(ScriptTally& tally, std::optional<std::size_t> size);
    static void remove(ScriptTally& tally, std::optional<std::size_t> size);

    std::vector<std::optional<std::size_t>> sizes_;
    ScriptTally tally_;
};

}  // namespace mf
