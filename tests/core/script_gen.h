#pragma once

// Random script strings for property tests.

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace mf::test {

class ScriptGen {
  public:
    explicit ScriptGen(unsigned seed) : rng_(seed) {}

    // Strings made of glyph tokens, line breaks, codes 1 to 3 with
    // arguments 0 to 15 other than 13, and head codes (colour 0 or 1,
    // portrait from the catalogue) at the head.
    std::vector<std::uint8_t> clean_string() { return make(false); }

    // As clean, plus bytes that no token spells (escapes), stray control
    // bytes 0 and 6 to 9, and codes with arguments no tag can hold.
    std::vector<std::uint8_t> broad_string() { return make(true); }

  private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    std::uint8_t glyph() {
        static constexpr std::array<std::uint8_t, 16> kPunct{59, 60, 61, 62,  63,  90,  91, 92,
                                                             93, 94, 95, 115, 116, 117, 95, 95};
        switch (pick(0, 3)) {
            case 0:
                return static_cast<std::uint8_t>(pick(32, 57));
            case 1:
                return static_cast<std::uint8_t>(pick(64, 89));
            case 2:
                return static_cast<std::uint8_t>(pick(96, 105));
            default:
                return kPunct[static_cast<std::size_t>(pick(0, 15))];
        }
    }

    std::uint8_t escape_byte() {
        static constexpr std::array<std::uint8_t, 4> kLow{10, 11, 12, 58};
        switch (pick(0, 3)) {
            case 0:
                return kLow[static_cast<std::size_t>(pick(0, 3))];
            case 1:
                return static_cast<std::uint8_t>(pick(14, 31));
            case 2:
                return static_cast<std::uint8_t>(pick(106, 114));
            default:
                return static_cast<std::uint8_t>(pick(118, 254));
        }
    }

    std::uint8_t tag_argument() {
        const int a = pick(0, 14);
        return static_cast<std::uint8_t>(a >= 13 ? a + 1 : a);
    }

    // An argument that no tag holds: 13 or 16 and up, any token.
    std::uint8_t odd_argument() {
        return static_cast<std::uint8_t>(pick(0, 5) == 0 ? 13 : pick(16, 254));
    }

    // Byte runs that the table spells in two ways come back in one way
    // only; keep them out.
    bool ambiguous_after(int prev_text, std::uint8_t b) const {
        if (prev_text == 92 && (b == 92 || b == 94)) {
            return true;
        }
        const bool letter = b == 75 || b == 76 || b == 81 || b == 82 || b == 83 || b == 85;
        return prev_text == 90 && letter;
    }

    static bool is_text_byte(std::uint8_t b) {
        return (b >= 32 && b <= 57) || (b >= 59 && b <= 105) || (b >= 115 && b <= 117);
    }

    std::vector<std::uint8_t> make(bool broad) {
        std::vector<std::uint8_t> s;
        if (pick(0, 2) > 0) {
            s.push_back(5);
            s.push_back(static_cast<std::uint8_t>(pick(0, 1)));
        }
        if (pick(0, 2) > 0) {
            static constexpr std::array<std::uint8_t, 7> kPortraits{0, 1, 2, 3, 4, 5, 10};
            s.push_back(4);
            s.push_back(kPortraits[static_cast<std::size_t>(pick(0, 6))]);
        }
        int prev_text = -1;
        const int length = pick(0, 40);
        for (int n = 0; n < length; ++n) {
            const int kind = pick(0, broad ? 9 : 6);
            if (kind <= 3) {
                const std::uint8_t b = glyph();
                if (!ambiguous_after(prev_text, b)) {
                    s.push_back(b);
                    prev_text = b;
                }
            } else if (kind == 4) {
                s.push_back(13);
                prev_text = -1;
            } else if (kind <= 6) {
                s.push_back(static_cast<std::uint8_t>(pick(1, 3)));
                s.push_back(tag_argument());
                prev_text = -1;
            } else if (kind == 7) {
                s.push_back(escape_byte());
                prev_text = -1;
            } else if (kind == 8) {
                static constexpr std::array<std::uint8_t, 5> kStray{0, 6, 7, 8, 9};
                s.push_back(kStray[static_cast<std::size_t>(pick(0, 4))]);
                prev_text = -1;
            } else {
                const std::uint8_t arg = odd_argument();
                s.push_back(static_cast<std::uint8_t>(pick(1, 5)));
                s.push_back(arg);
                prev_text = is_text_byte(arg) ? arg : -1;
            }
        }
        if (broad && pick(0, 9) == 0) {
            s.push_back(static_cast<std::uint8_t>(pick(1, 5)));  // a code cut off by the end
        }
        return s;
    }

    std::mt19937 rng_;
};

}  // namespace mf::test
