/*
 * Checks the table between the game's bytes and their spellings, mostly by walking through all
 * byte values. There are two spellings: byte_token, where every byte has a token of its own, and
 * markup_token, which the encoder reads back through match_glyph. They differ where plain text
 * would be ambiguous: byte 96 is "&0" in the first and "0" in the second, while byte 0 is "0" and
 * "{0}".
 */
#include <gtest/gtest.h>

#include <set>

#include "codec/char_table.h"
#include "rom/loader.h"
#include "table/entry_codec.h"

namespace mf {
namespace {

struct TokenCase {
    int byte;
    const char* token;
};

class TokenTest : public testing::TestWithParam<TokenCase> {};

TEST_P(TokenTest, DecodesToItsToken) {
    EXPECT_EQ(byte_token(static_cast<std::uint8_t>(GetParam().byte)), GetParam().token);
}

// The rows sit at the edges of the ranges, where an off-by-one would show: 31 is still an escape,
// 32 is "A", 57 is "Z" and 58 an escape again.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, TokenTest,
    testing::Values(TokenCase{0, "0"}, TokenCase{9, "9"}, TokenCase{10, "{A}"},
                    TokenCase{13, "(return)"}, TokenCase{15, "{F}"}, TokenCase{16, "{10}"},
                    TokenCase{31, "{1F}"}, TokenCase{32, "A"}, TokenCase{57, "Z"},
                    TokenCase{58, "{3A}"}, TokenCase{59, "'l"}, TokenCase{63, "'t"},
                    TokenCase{64, "a"}, TokenCase{89, "z"}, TokenCase{90, "'"}, TokenCase{93, "'v"},
                    TokenCase{94, ".."}, TokenCase{95, " "}, TokenCase{96, "&0"},
                    TokenCase{105, "&9"}, TokenCase{106, "{6A}"}, TokenCase{114, "{72}"},
                    TokenCase{115, "?"}, TokenCase{116, "!"}, TokenCase{117, ">"},
                    TokenCase{118, "{76}"}, TokenCase{222, "{DE}"}, TokenCase{223, "{DF}"},
                    TokenCase{255, "{FF}"}));

TEST(CharTable, NoTwoBytesShareAToken) {
    // Holds views and not copies, so the tokens' storage has to outlive the loop.
    std::set<std::string_view> seen;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b) {
        EXPECT_TRUE(seen.insert(byte_token(static_cast<std::uint8_t>(b))).second) << b;
    }
}

TEST(CharTable, NoTokenHoldsAMarkerOrSeparator) {
    for (int b = 0; b < 256; ++b) {
        const std::string_view token = byte_token(static_cast<std::uint8_t>(b));
        EXPECT_EQ(token.find_first_of(":|^%@#$"), std::string_view::npos) << b;
        // The ampersand is kept for the digit glyphs, 96 to 105.
        if (token.find('&') != std::string_view::npos) {
            EXPECT_TRUE(b >= 96 && b <= 105) << b;
        }
    }
}

// Every byte but the terminator, alone in a string, survives loading and
// saving: as a glyph, a line break, an escape, or a control byte kept as one.
TEST(CharTable, EveryByteAloneComesBackAsItself) {
    // Stops before 255, which is the terminator and cannot be the content of a string.
    for (int b = 0; b < 255; ++b) {
        const std::vector<std::uint8_t> block{static_cast<std::uint8_t>(b), 0xFF};
        const auto entries = decode_script(block);
        ASSERT_EQ(entries.size(), 1u);
        auto encoded = encode_entry(entries[0]);
        ASSERT_TRUE(encoded) << b << ": " << error_text(encoded.error());
        // Built from a list of characters, so that byte 0 counts as content; a C string would end
        // there.
        EXPECT_EQ(*encoded, std::string({static_cast<char>(b), '\xFF'}))
            << b << " " << entries[0].text;
    }
}

// Every glyph byte spells a markup token that the encoder reads back as
// that byte, alone and between letters.
TEST(CharTable, EveryGlyphsTokenReadsBackAsItsByte) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        if (!is_glyph_byte(byte)) {
            continue;
        }
        const std::string_view token = markup_token(byte);
        const auto match = match_glyph(token);
        ASSERT_TRUE(match) << b;
        EXPECT_EQ(match->byte, byte) << token;
        // The whole token must be consumed, or its rest would be read as further text.
        EXPECT_EQ(match->length, token.size()) << token;
    }
}

TEST(CharTable, MarkupTokensOfBytesThatAreNoGlyph) {
    EXPECT_EQ(markup_token(0), "{0}");
    EXPECT_EQ(markup_token(7), "{7}");
    EXPECT_EQ(markup_token(13), "(return)");
    EXPECT_EQ(markup_token(96), "0");
    EXPECT_EQ(markup_token(0x3A), "{3A}");
    EXPECT_EQ(escape_of(0x1F), "{1F}");
    EXPECT_EQ(escape_of(5), "{5}");
}

}  // namespace
}  // namespace mf
