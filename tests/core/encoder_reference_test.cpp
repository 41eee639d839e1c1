/*
 * Compares the encoder with a reference encoder on thousands of generated texts. MarkupGen strings
 * together random pieces of markup, valid and broken, and the test gives each text to both
 * encoders with the same portrait and colour. Either both must refuse or the bytes must be equal,
 * except that a result with a terminator before its end must be refused by encode_entry.
 */
#include <gtest/gtest.h>

#include <random>

#include "codec/encoder.h"
#include "reference_encoder.h"
#include "table/entry_codec.h"
#include "table/portraits.h"

namespace mf {
namespace {

class MarkupGen {
  public:
    // A fixed seed gives the same texts on every run with the same standard library, so a failure
    // can be repeated.
    explicit MarkupGen(unsigned seed) : rng_(seed) {}

    std::string text() {
        std::string s;
        const int pieces = pick(0, 25);
        for (int n = 0; n < pieces; ++n) {
            std::string next = piece();
            // An escape right after a ":" is read as digits everywhere it
            // occurs by the step-by-step encoder, and only there by ours.
            while (!s.empty() && s.back() == ':' && next.front() == '{') {
                next = piece();
            }
            s += next;
        }
        return s;
    }

  private:
    // Both ends are included, hence the N - 1 in one_of.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    template <std::size_t N>
    const char* one_of(const char* const (&options)[N]) {
        return options[pick(0, static_cast<int>(N) - 1)];
    }

    // Takes values up to 255 and writes no leading zero: 10 gives "A", 16 gives "10".
    std::string hex(int v) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string out;
        if (v >= 16) {
            out += kHex[v >> 4];
        }
        return out + kHex[v & 15];
    }

    // Mixes plain numbers with padded, fractional, signed, empty, oversized and escaped ones.
    std::string argument() {
        static const char* const kArgs[] = {"5",   "12",  " 7 ", "0",   "254", "{A}",
                                            "{F}", "{C}", "3.9", ".5",  "+4",  "",
                                            "abc", "256", "-1",  "1 2", "{7}"};
        return one_of(kArgs);
    }

    std::string piece() {
        static const char* const kText[] = {
            "a", "Z",  "q",     " ",        "!",        "?",    ".",    "..",   "...", ",",
            "'", "'s", "'v",    "''l",      "'V",       ">",    "0",    "9",    "-",   ":",
            "(", ")",  "x(y)z", "(return)", "(Return)", "\xE9", "\xF5", "\x80", "\r"};
        static const char* const kTags[] = {"(Pause:", "(TextSpeed:", "(Animation:"};
        // Half of the draws give plain text; tags, escapes and line breaks get a sixth each.
        switch (pick(0, 5)) {
            case 0:
            case 1:
            case 2:
                return one_of(kText);
            case 3:
                // One tag in ten is left unclosed.
                return std::string(one_of(kTags)) + argument() + (pick(0, 9) ? ")" : "");
            case 4:
                // Ends at 254 because 255 is the terminator.
                return "{" + hex(pick(16, 254)) + "}";  // two digits: never a tag argument
            default:
                return "(return)";
        }
    }

    std::mt19937 rng_;
};

// The one-pass encoder gives the bytes of the step-by-step encoder, and
// refuses exactly where those steps find no encoding.
TEST(EncoderReference, GivesTheSameBytesAsTheStepByStepEncoder) {
    MarkupGen gen(7);
    const std::int16_t portraits[] = {-1, 0, 3, 6, 7};
    const char* colours[] = {"?", "Yes", "No", ""};
    // Runs parallel to colours: both are indexed by n % 4, so their order must stay the same. As 5
    // and 4 share no factor, every pair of portrait and colour comes up once in 20 rounds.
    const Colour typed_colours[] = {Colour::Absent, Colour::Yes, Colour::No, Colour::Unspecified};
    int compared = 0;
    for (int n = 0; n < 8000; ++n) {
        const std::string text = gen.text();
        const std::int16_t portrait = portraits[n % 5];
        const char* coloured = colours[n % 4];
        const auto expected = test::reference_encode(portrait, coloured, text);
        Entry entry;
        entry.number = 1;
        entry.portrait = *portrait_at(portrait);
        entry.colour = typed_colours[n % 4];
        entry.text = text;
        const auto ours = encode_entry(entry);
        if (!expected) {
            EXPECT_FALSE(ours) << text;
            continue;
        }
        if (expected->find('\xFF') != expected->size() - 1) {
            EXPECT_FALSE(ours) << text;  // a terminator inside would cut the string
            continue;
        }
        ++compared;
        ASSERT_TRUE(ours) << text << ": " << error_text(ours.error());
        EXPECT_EQ(*ours, *expected) << text;
    }
    // Guards against a test that passes because nearly every text was refused.
    EXPECT_GT(compared, 2000);
}

}  // namespace
}  // namespace mf
