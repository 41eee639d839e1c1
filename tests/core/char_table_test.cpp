#include <gtest/gtest.h>

#include "codec/char_table.h"

TEST(CharTable, Smoke) {
    EXPECT_EQ(mf::toascii(32), "A");
}
