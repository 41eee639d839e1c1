#include "patch/common_prefix.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace mf {
namespace {

constexpr std::size_t kWord = sizeof(std::uint64_t);
// Short matches are the common case: a few words first, then blocks for
// memcmp, which the C library vectorises.
constexpr std::size_t kWordsFirst = 64;
constexpr std::size_t kBlock = 256;

std::uint64_t word_at(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, kWord);
    return w;
}

// The first of the eight bytes at which two different words part.
std::size_t first_differing_byte(std::uint64_t x, std::uint64_t y) {
    const std::uint64_t d = x ^ y;
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(d)) / 8;
    } else {
        return static_cast<std::size_t>(std::countl_zero(d)) / 8;
    }
}

// Equal words from `i` up to `limit`; the index of the first byte that
// differs, or of the first at which fewer than a word remains.
std::size_t by_words(const std::uint8_t* a, const std::uint8_t* b, std::size_t i, std::size_t limit,
                     bool& parted) {
    while (limit - i >= kWord) {
        const std::uint64_t x = word_at(a + i);
        const std::uint64_t y = word_at(b + i);
        if (x != y) {
            parted = true;
            return i + first_differing_byte(x, y);
        }
        i += kWord;
    }
    return i;
}

}  // namespace

std::size_t common_prefix(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    const std::size_t n = std::min(a.size(), b.size());
    const std::uint8_t* pa = a.data();
    const std::uint8_t* pb = b.data();
    bool parted = false;
    std::size_t i = by_words(pa, pb, 0, std::min(n, kWordsFirst), parted);
    if (parted) {
        return i;
    }
    while (n - i >= kBlock && std::memcmp(pa + i, pb + i, kBlock) == 0) {
        i += kBlock;
    }
    i = by_words(pa, pb, i, n, parted);
    if (parted) {
        return i;
    }
    while (i < n && pa[i] == pb[i]) {
        ++i;
    }
    return i;
}

}  // namespace mf
