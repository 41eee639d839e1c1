/*
 * Judges an unedited save by working it out twice and comparing. One way applies the respelling
 * rules directly to the block's bytes; the other runs the program's own decoding and packing. Both
 * results have the same form, a block and a pointer table, and the comparison turns the first
 * difference into a message a test can print. The one thing the two ways share is the layout
 * constants, so an error in the loader or encoder does not hide in the expectation.
 */
#include "unedited_save.h"

#include <algorithm>

#include "rom/layout.h"
#include "rom/saver.h"

namespace mf::test {
namespace {

constexpr std::uint8_t kApostrophe = 90;
constexpr std::uint8_t kDot = 92;
constexpr std::uint8_t kTwoDots = 94;
constexpr std::uint8_t kEnd = 0xFF;

// The contraction that an apostrophe forms with the letter byte after it.
int contraction(std::uint8_t letter) {
    // The result is an int so that -1, which no byte can equal, can mean that the letter forms no
    // contraction.
    switch (letter) {
        case 75:  // l
            return 59;
        case 76:  // m
            return 60;
        case 81:  // r
            return 61;
        case 82:  // s
            return 62;
        case 83:  // t
            return 63;
        case 85:  // v
            return 93;
        default:
            return -1;
    }
}

// The strings as [start, end) spans, up to the 512th terminator.
std::vector<std::pair<std::size_t, std::size_t>> strings_of(std::span<const std::uint8_t> block) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t start = 0;
    // Bytes behind the last terminator form no span, and a terminator right after another gives an
    // empty one: 10 FF FF 20 yields [0,1) and [2,2).
    for (std::size_t i = 0; i < block.size() && spans.size() < kMaxStrings; ++i) {
        if (block[i] == kEnd) {
            spans.emplace_back(start, i);
            start = i + 1;
        }
    }
    return spans;
}

std::string hex(std::uint8_t b) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[b >> 4], kHex[b & 15]};
}

std::string around(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::string text;
    // The offset is unsigned, so the start is held at 0 for the first eight bytes instead of
    // wrapping round.
    const std::size_t from = at < 8 ? 0 : at - 8;
    for (std::size_t i = from; i < bytes.size() && i < at + 8; ++i) {
        text += (i == at ? "[" : "") + hex(bytes[i]) + (i == at ? "] " : " ");
    }
    return text;
}

}  // namespace

Bytes respelled(std::span<const std::uint8_t> string) {
    Bytes out;
    out.reserve(string.size());
    for (std::size_t i = 0; i < string.size();) {
        const std::uint8_t b = string[i];
        if (b == kDot || b == kTwoDots) {
            // The whole run is counted in single dots before anything is written, since pairs may
            // straddle the old bytes: 92 94 92 92 makes five dots and comes out as 94 94 92.
            std::size_t dots = 0;
            for (; i < string.size() && (string[i] == kDot || string[i] == kTwoDots); ++i) {
                dots += string[i] == kDot ? 1 : 2;
            }
            out.insert(out.end(), dots / 2, kTwoDots);
            if (dots % 2) {
                out.push_back(kDot);
            }
            // The counting loop has already moved i behind the run.
            continue;
        }
        // An apostrophe at the end of the string has no letter after it and stays 90. Otherwise
        // two bytes become one: 90 82 gives 62.
        if (b == kApostrophe && i + 1 < string.size() && contraction(string[i + 1]) >= 0) {
            out.push_back(static_cast<std::uint8_t>(contraction(string[i + 1])));
            i += 2;
            continue;
        }
        out.push_back(b);
        ++i;
    }
    return out;
}

// The result keeps the length of the block. When the script shrinks, the bytes behind it are not
// pulled forward but stay at their old offsets: 90 82 FF 07 becomes 62 FF FF 07, where the second
// FF is the old terminator showing through.
SavedScript expected_unedited_save(std::span<const std::uint8_t> block,
                                   const PointerTable& pointers) {
    SavedScript saved;
    saved.pointers = pointers;
    std::size_t k = 0;
    for (const auto& [start, end] : strings_of(block)) {
        // The start is measured in the new block, so a string that shrinks moves the ones behind
        // it. If the first string is 90 82, the second starts at kPointerBase + 2 instead of + 3.
        const std::size_t at = saved.block.size();
        saved.pointers[2 * k] = static_cast<std::uint8_t>((kPointerBase + at) & 0xFF);
        saved.pointers[2 * k + 1] = static_cast<std::uint8_t>((kPointerBase + at) >> 8);
        ++k;
        const Bytes s = respelled(block.subspan(start, end - start));
        saved.block.insert(saved.block.end(), s.begin(), s.end());
        saved.block.push_back(kEnd);
    }
    // A respelled script is never longer, so the old bytes fill the rest.
    saved.block.insert(
        saved.block.end(),
        block.begin() + static_cast<std::ptrdiff_t>(std::min(saved.block.size(), block.size())),
        block.end());
    return saved;
}

SavedScript unedited_save(std::span<const std::uint8_t> block, const PointerTable& pointers) {
    SavedScript saved;
    saved.block.assign(block.begin(), block.end());
    saved.pointers = pointers;
    const auto entries = decode_script(block);
    auto packed = pack_entries(entries, pointers);
    if (!packed) {
        // The empty block is the sign of a refusal that unedited_save_mismatch looks for.
        saved.block.clear();  // an unedited script must always pack
        return saved;
    }
    // The packed script overwrites the front of the loaded block in place, so it must not be
    // longer than that block; what it does not cover keeps the loaded bytes.
    std::copy(packed->block.begin(), packed->block.end(), saved.block.begin());
    saved.pointers = packed->pointer_buffer;
    return saved;
}

// Pointers come from the strings as they stand in `block`, before any respelling. For 10 FF FF 20
// the first two entries are kPointerBase and kPointerBase + 2, low byte first.
PointerTable matching_pointers(std::span<const std::uint8_t> block, std::uint8_t fill) {
    PointerTable table;
    table.fill(fill);
    std::size_t k = 0;
    for (const auto& [start, end] : strings_of(block)) {
        table[2 * k] = static_cast<std::uint8_t>((kPointerBase + start) & 0xFF);
        table[2 * k + 1] = static_cast<std::uint8_t>((kPointerBase + start) >> 8);
        ++k;
    }
    return table;
}

std::string unedited_save_mismatch(std::span<const std::uint8_t> block,
                                   const PointerTable& pointers) {
    const SavedScript expected = expected_unedited_save(block, pointers);
    const SavedScript actual = unedited_save(block, pointers);
    // An empty block is a fair result for empty input, so it counts as a refusal only when
    // something was loaded.
    if (actual.block.empty() && !block.empty()) {
        return "the unedited script was refused";
    }
    const auto diff = std::mismatch(expected.block.begin(), expected.block.end(),
                                    actual.block.begin(), actual.block.end());
    // std::mismatch stops at the end of the shorter range, so both ends are tested; otherwise a
    // block that is merely cut short would pass.
    if (diff.first != expected.block.end() || diff.second != actual.block.end()) {
        const auto at = static_cast<std::size_t>(diff.first - expected.block.begin());
        return "block byte " + std::to_string(at) + ": expected " + around(expected.block, at) +
               "got " + around(actual.block, at) + "; loaded " + around(block, at);
    }
    // Reached only when the blocks agree. The index counts bytes, two to an entry: byte 7 is the
    // high byte of entry 3.
    for (std::size_t i = 0; i < pointers.size(); ++i) {
        if (expected.pointers[i] != actual.pointers[i]) {
            return "pointer table byte " + std::to_string(i) + ": expected " +
                   hex(expected.pointers[i]) + ", got " + hex(actual.pointers[i]);
        }
    }
    return {};
}

}  // namespace mf::test
