#include "patch/kgram_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace mf {
namespace {

constexpr int kMinBits = 10;
// 4 Mi slots (16 MiB) at most; a larger file shares them.
constexpr int kMaxBits = 22;
constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;  // 2^64 over the golden ratio

}  // namespace

KgramIndex::KgramIndex(std::size_t expected) {
    const int bits = std::clamp(static_cast<int>(std::bit_width(expected)), kMinBits, kMaxBits);
    slots_.assign(std::size_t{1} << bits, 0);
    shift_ = 64 - bits;
}

std::optional<std::size_t> KgramIndex::slot_of(std::span<const std::uint8_t> bytes,
                                               std::size_t at) const {
    if (at > bytes.size() || bytes.size() - at < kLength) {
        return std::nullopt;
    }
    std::uint64_t gram;
    std::memcpy(&gram, bytes.data() + at, kLength);
    if (gram == (gram & 0xFF) * kOnes) {
        return std::nullopt;
    }
    return static_cast<std::size_t>((gram * kMultiplier) >> shift_);
}

void KgramIndex::add(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (at >= std::numeric_limits<std::uint32_t>::max()) {
        return;
    }
    if (const auto slot = slot_of(bytes, at)) {
        slots_[*slot] = static_cast<std::uint32_t>(at + 1);
    }
}

std::optional<std::size_t> KgramIndex::find(std::span<const std::uint8_t> bytes,
                                            std::size_t at) const {
    const auto slot = slot_of(bytes, at);
    if (!slot || slots_[*slot] == 0) {
        return std::nullopt;
    }
    return std::size_t{slots_[*slot]} - 1;
}

}  // namespace mf
