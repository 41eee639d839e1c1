#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mf {

// Where runs of eight bytes were seen in a file, so that a patch can find
// where data moved: a hash table without chains, one place per slot, the
// latest kept. A hit is a guess to verify, not a match. Runs of one value
// are left out: a patch copies those from the byte before.
class KgramIndex {
  public:
    static constexpr std::size_t kLength = 8;

    // Slots for about `expected` positions, within a fixed bound.
    explicit KgramIndex(std::size_t expected);

    // The positions of `bytes` that are multiples of `step`, in a table
    // sized for those that are kept.
    static KgramIndex of_every(std::span<const std::uint8_t> bytes, std::size_t step);

    // Remembers `at` for the bytes [at, at + kLength) of `bytes`, if they
    // are there and are not all one value.
    void add(std::span<const std::uint8_t> bytes, std::size_t at);

    // A position given to add() whose bytes may equal [at, at + kLength)
    // of `bytes`.
    std::optional<std::size_t> find(std::span<const std::uint8_t> bytes, std::size_t at) const;

    // Asks the processor to fetch the slot that find() would read: a probe
    // of a large index mostly waits for memory.
    void prefetch(std::span<const std::uint8_t> bytes, std::size_t at) const;

  private:
    struct Slot {
        std::size_t index;
        std::uint64_t tag;  // already shifted into the high half
    };
    std::optional<Slot> slot_of(std::span<const std::uint8_t> bytes, std::size_t at) const;

    // Position + 1 (0 for none) in the low half, the first four of the
    // eight bytes in the high half: most guesses that would be wrong are
    // told apart here, without reading the file where they point.
    std::vector<std::uint64_t> slots_;
    int shift_ = 0;
};

}  // namespace mf
