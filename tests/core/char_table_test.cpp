#include <gtest/gtest.h>

#include <set>

#include "codec/char_table.h"
#include "codec/encoder.h"
#include "rom/loader.h"
#include "table/portraits.h"
#include "table/string_table.h"

namespace mf {
namespace {

struct TokenCase {
    int byte;
    const char* token;
};

class TokenTest : public testing::TestWithParam<TokenCase> {};

TEST_P(TokenTest, DecodesToItsToken) {
    EXPECT_EQ(toascii(static_cast<std::uint8_t>(GetParam().byte)), GetParam().token);
}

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
    std::set<std::string_view> seen;
    for (int b = 0; b < 256; ++b) {
        EXPECT_TRUE(seen.insert(toascii(static_cast<std::uint8_t>(b))).second) << b;
    }
}

TEST(CharTable, NoTokenHoldsAMarkerOrSeparator) {
    for (int b = 0; b < 256; ++b) {
        const std::string_view token = toascii(static_cast<std::uint8_t>(b));
        EXPECT_EQ(token.find_first_of(":|^%@#$"), std::string_view::npos) << b;
        if (token.find('&') != std::string_view::npos) {
            EXPECT_TRUE(b >= 96 && b <= 105) << b;
        }
    }
}

// Every byte but the terminator, alone in a string, survives loading and
// saving: as a glyph, a line break, an escape, or a control byte kept as one.
TEST(CharTable, EveryByteAloneComesBackAsItself) {
    for (int b = 0; b < 255; ++b) {
        const std::vector<std::uint8_t> block{static_cast<std::uint8_t>(b), 0xFF};
        auto records = cut_strings(block);
        ASSERT_EQ(records.size(), 2u);
        const Row row = UpdateStringtable(records).at(0);
        auto encoded = StringtoMF(GetPortraitNumber(row.portrait), row.coloured, row.text);
        ASSERT_TRUE(encoded) << b << ": " << encoded.error().message;
        EXPECT_EQ(*encoded, std::string({static_cast<char>(b), '\xFF'})) << b << " " << row.text;
    }
}

}  // namespace
}  // namespace mf
