#include "patch/kgram_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "patch/common_prefix.h"

namespace mf {
namespace {

constexpr int kMinBits = 10;
// 1 Mi slots (8 MiB) at most; a larger file shares them.
constexpr int kMaxBits = 20;
constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;  // 2^64 over the golden ratio

// The eight bytes at `at`, unless they run past the end or are all one value.
std::optional<std::uint64_t> gram_at(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (at > bytes.size() || bytes.size() - at < KgramIndex::kLength) {
        return std::nullopt;
    }
    std::uint64_t gram;
    std::memcpy(&gram, bytes.data() + at, KgramIndex::kLength);
    if (gram == (gram & 0xFF) * kOnes) {
        return std::nullopt;
    }
    return gram;
}

// Calls `keep` for every multiple of `step` whose bytes gram_at() takes,
// skipping runs of one value (free space, mostly) at the speed of memcmp.
template <class Keep>
void for_each_gram(std::span<const std::uint8_t> bytes, std::size_t step, Keep&& keep) {
    std::size_t p = 0;
    while (p < bytes.size() && bytes.size() - p >= KgramIndex::kLength) {
        if (gram_at(bytes, p)) {
            keep(p);
            p += step;
            continue;
        }
        // A run of one value from p: bytes[p + k] == bytes[p + k + 1].
        const std::size_t run_end = p + 1 + common_prefix(bytes.subspan(p), bytes.subspan(p + 1));
        // The first gram that reaches past the run, rounded up to the step.
        const std::size_t next = run_end - (KgramIndex::kLength - 1);
        p = std::max(p + step, (next + step - 1) / step * step);
    }
}

}  // namespace

KgramIndex::KgramIndex(std::size_t expected) {
    const int bits = std::clamp(static_cast<int>(std::bit_width(expected)) + 1, kMinBits, kMaxBits);
    slots_.assign(std::size_t{1} << bits, 0);
    shift_ = 64 - bits;
}

KgramIndex KgramIndex::of_every(std::span<const std::uint8_t> bytes, std::size_t step) {
    std::size_t count = 0;
    for_each_gram(bytes, step, [&count](std::size_t) { ++count; });
    KgramIndex index(count);
    for_each_gram(bytes, step, [&](std::size_t at) { index.add(bytes, at); });
    return index;
}

std::optional<KgramIndex::Slot> KgramIndex::slot_of(std::span<const std::uint8_t> bytes,
                                                    std::size_t at) const {
    const auto gram = gram_at(bytes, at);
    if (!gram) {
        return std::nullopt;
    }
    return Slot{static_cast<std::size_t>((*gram * kMultiplier) >> shift_), *gram << 32};
}

void KgramIndex::add(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (at >= std::numeric_limits<std::uint32_t>::max()) {
        return;
    }
    if (const auto slot = slot_of(bytes, at)) {
        slots_[slot->index] = slot->tag | (at + 1);
    }
}

void KgramIndex::prefetch(std::span<const std::uint8_t> bytes, std::size_t at) const {
    if (const auto slot = slot_of(bytes, at)) {
        __builtin_prefetch(&slots_[slot->index]);
    }
}

std::optional<std::size_t> KgramIndex::find(std::span<const std::uint8_t> bytes,
                                            std::size_t at) const {
    const auto slot = slot_of(bytes, at);
    if (!slot) {
        return std::nullopt;
    }
    const std::uint64_t entry = slots_[slot->index];
    const std::uint64_t position = entry & 0xFFFFFFFF;
    if (position == 0 || (entry & ~std::uint64_t{0xFFFFFFFF}) != slot->tag) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(position - 1);
}

}  // namespace mf
