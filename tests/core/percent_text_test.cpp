/*
 * Checks the progress text, which is the first three characters of a percentage, and the function
 * that tells at which step that text may next change. The text is compared with fixed examples and
 * then with a floating-point calculation at every step of two totals. The last test walks from
 * change point to change point and makes sure that no step in between shows another text.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "rom/percent_text.h"

namespace mf {
namespace {

// "%.15g" drops trailing zeros, so exactly 50 stays "50", while 14048 of 28094 gives 50.0035...
// and is cut to "50." with its point.
std::string shortest_decimal_head(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return std::string(buf).substr(0, 3);
}

TEST(PercentText, ShowsTheFirstThreeCharactersOfTheDecimalText) {
    EXPECT_EQ(percent_text(0, 28094), "0");
    EXPECT_EQ(percent_text(14047, 28094), "50");
    EXPECT_EQ(percent_text(14048, 28094), "50.");
    EXPECT_EQ(percent_text(28094, 28094), "100");
    EXPECT_EQ(percent_text(1, 511), "0.1");
    EXPECT_EQ(percent_text(6, 511), "1.1");
    EXPECT_EQ(percent_text(52, 511), "10.");
    EXPECT_EQ(percent_text(256, 511), "50.");
    EXPECT_EQ(percent_text(511, 511), "100");
}

TEST(PercentText, AgreesWithFloatingPointAtEveryStep) {
    for (unsigned long i = 0; i <= 28094; ++i) {
        ASSERT_EQ(percent_text(i, 28094), shortest_decimal_head(100.0 * i / 28094.0)) << i;
    }
    for (unsigned long i = 0; i <= 511; ++i) {
        ASSERT_EQ(percent_text(i, 511), shortest_decimal_head(100.0 * (i / 511.0))) << i;
    }
}

}  // namespace
}  // namespace mf

namespace mf {
namespace {

TEST(PercentText, NoTextChangesBetweenTheChangePoints) {
    for (unsigned long whole : {28094ul, 511ul, 1ul, 7ul, 300ul}) {
        for (unsigned long i = 0; i <= whole;) {
            const unsigned long next = next_percent_change(i, whole);
            // The next change point may lie beyond `whole`, so the inner loop tests both limits.
            // It must be greater than `i`, or this walk would not end.
            ASSERT_GT(next, i);
            for (unsigned long j = i + 1; j < next && j <= whole; ++j) {
                ASSERT_EQ(percent_text(j, whole), percent_text(i, whole)) << whole << " " << j;
            }
            i = next;
        }
    }
}

}  // namespace
}  // namespace mf
