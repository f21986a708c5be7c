/*
 * Checks a scaled division whose product may exceed int: INT_MAX * 2 / 1 comes back as INT_MAX,
 * not wrapped.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/mul_div.h"

TEST(MulDiv, RoundsHalvesAwayFromZeroClampsToIntAndSurvivesAZeroDivisor) {
    EXPECT_EQ(mulDiv(3, 144, 96), 5);     // 4.5
    EXPECT_EQ(mulDiv(-3, 144, 96), -5);   // -4.5
    EXPECT_EQ(mulDiv(3, 144, -96), -5);
    EXPECT_EQ(mulDiv(5, 7, 3), 12);       // 11.67
    EXPECT_EQ(mulDiv(INT_MAX, 2, 1), INT_MAX);
    EXPECT_EQ(mulDiv(7, 7, 0), 0);
}
