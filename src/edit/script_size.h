#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "table/row.h"

namespace mf {

// Bytes an entry takes in the script block as a save writes it, terminator
// included; nullopt when the encoder refuses it.
std::optional<std::size_t> encoded_size(std::int16_t portrait, std::string_view coloured,
                                        std::string_view text);
std::optional<std::size_t> encoded_size(const Row& row);

// How much of the block a script takes.
struct ScriptTally {
    std::size_t used = 0;         // bytes of the entries that encode
    std::size_t unencodable = 0;  // entries that do not, and are not counted
    bool operator==(const ScriptTally&) const = default;
};

// The encoded size of every row, kept so that an edit of one row costs only
// that row: the sizes are taken once, and the tally is updated by difference.
class ScriptSize {
  public:
    void assign(std::span<const Row> rows);
    // Takes a new size for row `index`.
    void set(std::size_t index, std::optional<std::size_t> size);

    std::size_t rows() const { return sizes_.size(); }
    std::optional<std::size_t> size(std::size_t index) const { return sizes_.at(index); }
    const ScriptTally& tally() const { return tally_; }
    // The tally with `size` in place of row `index`'s own.
    ScriptTally tally_with(std::size_t index, std::optional<std::size_t> size) const;

  private:
    static void add(ScriptTally& tally, std::optional<std::size_t> size);
    static void remove(ScriptTally& tally, std::optional<std::size_t> size);

    std::vector<std::optional<std::size_t>> sizes_;
    ScriptTally tally_;
};

}  // namespace mf
