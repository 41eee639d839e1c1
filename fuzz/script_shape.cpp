/*
 * Turns arbitrary fuzz bytes into script strings by reading each byte as a choice of what to write
 * next. shape_strings calls one_string on one shared Reader until the input runs out, the string
 * limit is reached or the next string would overfill the block. one_string writes optional head
 * codes, then one element per steering byte until it meets 0xFF or the end of the input. The shape
 * decides what bytes from 0xE0 up give: line breaks alone, or stray and unusual elements too.
 */
#include "script_shape.h"

#include <array>

#include "rom/layout.h"

namespace mf::fuzz {
namespace {

constexpr std::uint8_t kEnd = 0xFF;
constexpr std::uint8_t kLineBreak = 13;

// Every byte whose token is a glyph: letters, contractions, punctuation,
// the blank, the text digits.
constexpr std::array<std::uint8_t, 76> kGlyphs = [] {
    // The six ranges hold 26 + 5 + 26 + 6 + 10 + 3 = 76 bytes, the size of the array. A range
    // widened without the size writes past the end, which does not compile in a constant; one
    // narrowed leaves zeros at the tail.
    std::array<std::uint8_t, 76> g{};
    std::size_t n = 0;
    for (int b = 32; b <= 57; ++b)
        g[n++] = static_cast<std::uint8_t>(b);
    for (int b = 59; b <= 63; ++b)
        g[n++] = static_cast<std::uint8_t>(b);
    for (int b = 64; b <= 89; ++b)
        g[n++] = static_cast<std::uint8_t>(b);
    for (int b = 90; b <= 95; ++b)
        g[n++] = static_cast<std::uint8_t>(b);
    for (int b = 96; b <= 105; ++b)
        g[n++] = static_cast<std::uint8_t>(b);
    for (int b = 115; b <= 117; ++b)
        g[n++] = static_cast<std::uint8_t>(b);
    return g;
}();

// Arguments a tag holds: 0 to 15 but 13, which reads as a line break.
constexpr std::array<std::uint8_t, 15> kTagArguments{0, 1, 2,  3,  4,  5,  6, 7,
                                                     8, 9, 10, 11, 12, 14, 15};
constexpr std::array<std::uint8_t, 7> kPortraitBytes{0, 1, 2, 3, 4, 5, 10};

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> input) : input_(input) {}
    bool done() const { return pos_ >= input_.size(); }
    // An exhausted input ends the string it is in.
    std::uint8_t next() { return done() ? kEnd : input_[pos_++]; }

  private:
    std::span<const std::uint8_t> input_;
    std::size_t pos_ = 0;
};

void head(Reader& in, Bytes& s) {
    const std::uint8_t h = in.next();
    // Bit 0 asks for code 5 with bit 1 as its argument, bit 2 for code 4 with a portrait picked by
    // bits 3 to 7. 0x2F gives 5, 1, 4, 5. An 0xFF here does not end the string: it gives 5, 1, 4,
    // 3.
    if (h & 1) {
        s.push_back(5);
        s.push_back((h >> 1) & 1);
    }
    if (h & 4) {
        s.push_back(4);
        s.push_back(kPortraitBytes[(h >> 3) % kPortraitBytes.size()]);
    }
}

// Elements that only the broad shape holds.
void odd_element(Reader& in, Bytes& s, std::uint8_t b) {
    switch (b & 3) {
        case 1: {
            const std::uint8_t stray = in.next();
            // 0xFF is the terminator, so it must not stand inside a string; 0 takes its place.
            s.push_back(stray == kEnd ? 0 : stray);
            break;
        }
        case 2: {
            const std::uint8_t code = 1 + in.next() % 5;
            const std::uint8_t arg = in.next();
            s.push_back(code);
            s.push_back(arg == kEnd ? kLineBreak : arg);
            break;
        }
        default:
            s.push_back(kLineBreak);
    }
}

Bytes one_string(Reader& in, Shape shape) {
    Bytes s;
    head(in, s);
    for (std::uint8_t b = in.next(); b != kEnd; b = in.next()) {
        if (b < 0xB0) {
            s.push_back(kGlyphs[b % kGlyphs.size()]);
        } else if (b < 0xE0) {
            // With b = 0xB3 (179) the clean shape gives code 1 + 179 % 3 = 3, the broad one 1 +
            // 179 % 5 = 5.
            s.push_back(static_cast<std::uint8_t>(1 + b % (shape == Shape::Broad ? 5 : 3)));
            s.push_back(kTagArguments[in.next() % kTagArguments.size()]);
        } else if (shape == Shape::Broad) {
            odd_element(in, s, b);
        } else {
            s.push_back(kLineBreak);
        }
    }
    return s;
}

}  // namespace

std::vector<Bytes> shape_strings(std::span<const std::uint8_t> input, Shape shape) {
    Reader in(input);
    std::vector<Bytes> strings;
    std::size_t used = 0;
    // Each pass reads at least the head byte, so the loop ends.
    while (!in.done() && strings.size() < kMaxStrings) {
        Bytes s = one_string(in, shape);
        // The extra 1 is the terminator, which takes room in the block though the strings returned
        // leave it out. The string that does not fit is dropped.
        if (used + s.size() + 1 > kScriptBlockSize) {
            break;
        }
        used += s.size() + 1;
        strings.push_back(std::move(s));
    }
    return strings;
}

}  // namespace mf::fuzz
