/*
 * Takes Latin-1 text to UTF-8 and back, and checks which UTF-8 is refused.
 */
#include <gtest/gtest.h>

#include "common/latin1.h"

namespace mf {
namespace {

TEST(Latin1, EveryCodeTravelsThroughUtf8AndBack) {
    std::string all;
    for (int c = 1; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    EXPECT_EQ(utf8_to_latin1(latin1_to_utf8(all)), all);
    EXPECT_EQ(latin1_to_utf8("\xE9"), "\xC3\xA9");
}

TEST(Latin1, RefusesWhatLiesAboveU00FF) {
    std::size_t at = 0;
    EXPECT_FALSE(utf8_to_latin1("ab\xE2\x82\xAC", &at));  // the euro sign
    // Reports where the refused character begins: "ab" fills bytes 0 and 1.
    EXPECT_EQ(at, 2u);
    EXPECT_FALSE(utf8_to_latin1("\xC3"));      // cut off
    EXPECT_FALSE(utf8_to_latin1("\xC3\x41"));  // not a continuation
    EXPECT_FALSE(utf8_to_latin1("\xC1\xBF"));  // overlong
}

}  // namespace
}  // namespace mf
