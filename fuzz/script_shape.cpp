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

bool is_argument_byte(std::uint8_t b) {
    return b <= 15 && b != kLineBreak;
}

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

// A colour or portrait code in the body is dropped by the load, so it is
// no part of either shape: pair the bytes the way the decoder does and turn
// such codes into pauses.
void demote_body_head_codes(Bytes& s, std::size_t body) {
    for (std::size_t i = body; i < s.size();) {
        const bool code = s[i] >= 1 && s[i] <= 5 && i + 1 < s.size() && is_argument_byte(s[i + 1]);
        if (!code) {
            ++i;
            continue;
        }
        if (s[i] >= 4) {
            s[i] = 1;
        }
        i += 2;
    }
}

Bytes one_string(Reader& in, Shape shape) {
    Bytes s;
    head(in, s);
    const std::size_t body = s.size();
    for (std::uint8_t b = in.next(); b != kEnd; b = in.next()) {
        if (b < 0xB0) {
            s.push_back(kGlyphs[b % kGlyphs.size()]);
        } else if (b < 0xE0) {
            s.push_back(1 + b % 3);
            s.push_back(kTagArguments[in.next() % kTagArguments.size()]);
        } else if (shape == Shape::Broad) {
            odd_element(in, s, b);
        } else {
            s.push_back(kLineBreak);
        }
    }
    if (shape == Shape::Broad) {
        demote_body_head_codes(s, body);
    }
    return s;
}

}  // namespace

std::vector<Bytes> shape_strings(std::span<const std::uint8_t> input, Shape shape) {
    Reader in(input);
    std::vector<Bytes> strings;
    std::size_t used = 0;
    while (!in.done() && strings.size() < kMaxStrings) {
        Bytes s = one_string(in, shape);
        if (used + s.size() + 1 > kScriptBlockSize) {
            break;
        }
        used += s.size() + 1;
        strings.push_back(std::move(s));
    }
    return strings;
}

Bytes expected_after_save(const Bytes& string) {
    constexpr std::uint8_t kApostrophe = 90, kDot = 92, kTwoDots = 94;
    // The letter bytes of l, m, r, s, t, v and the contractions they form.
    auto contraction = [](std::uint8_t letter) -> int {
        switch (letter) {
            case 75:
                return 59;
            case 76:
                return 60;
            case 81:
                return 61;
            case 82:
                return 62;
            case 83:
                return 63;
            case 85:
                return 93;
            default:
                return -1;
        }
    };
    Bytes out;
    out.reserve(string.size());
    for (std::size_t i = 0; i < string.size();) {
        const std::uint8_t b = string[i];
        if (b == kDot || b == kTwoDots) {
            // A run of dots comes back as pairs, then a single one if odd.
            std::size_t dots = 0;
            for (; i < string.size() && (string[i] == kDot || string[i] == kTwoDots); ++i) {
                dots += string[i] == kDot ? 1 : 2;
            }
            out.insert(out.end(), dots / 2, kTwoDots);
            if (dots % 2) {
                out.push_back(kDot);
            }
            continue;
        }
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

}  // namespace mf::fuzz
