// Script maths: the tolerant floor and ceiling, rounding halves away from zero.
#include "runtime/maths/Math.h"

#include <gtest/gtest.h>

namespace {

using runtime::maths::Math;

TEST(MathTest, RoundingTreatsValuesNearAWholeNumberAsIt)
{
    // 2.99995 is 0.00005 below 3 and counts as 3. The ceiling of 2.0002 below is 3, so a distance
    // of 0.0002 is already outside the tolerance.
    EXPECT_EQ(Math::floor(2.99995f), 3.0f);
    EXPECT_EQ(Math::floor(2.99995), 3.0);
    EXPECT_EQ(Math::floor(2.5f), 2.0f);
    EXPECT_EQ(Math::ceil(1.00005f), 1.0f);
    EXPECT_EQ(Math::ceil(1.00005), 1.0);
    EXPECT_EQ(Math::ceil(1.2f), 2.0f);
    EXPECT_EQ(Math::floorToInt(-0.00005f), 0);
    // Floors towards minus infinity, where a plain cast to int would give 0.
    EXPECT_EQ(Math::floorToInt(-0.5), -1);
    EXPECT_EQ(Math::ceilToInt(2.0002f), 3);
    EXPECT_EQ(Math::round(-2.5f), -3.0f);
    EXPECT_EQ(Math::round(2.5f), 3.0f);
    EXPECT_EQ(Math::max(3, 3), 3);
    EXPECT_EQ(Math::max(2, 7), 7);
    EXPECT_EQ(Math::pow(10.0f, 2.0f), 100.0f);
    EXPECT_EQ(Math::abs(-1.5), 1.5);
    EXPECT_FLOAT_EQ(Math::PI, 3.14159265f);
}

TEST(MathTest, RandomStaysWithinZeroAndOne)
{
    for (int i = 0; i < 1000; ++i) {
        const float value = Math::random();
        // Both ends are allowed. ASSERT ends the test at the first bad value instead of repeating
        // the failure for the rest.
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

}  // namespace
