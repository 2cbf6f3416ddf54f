/*
 * Tests NumberCast at the edges of its input: clamping 64-bit values to 32 bits, and reducing a
 * value of either width to its sign.
 */
#include "base/NumberCast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Held in 64 bits, so that kMax32 + 1 and kMin32 - 1 in the table step past the 32-bit range
// without overflowing.
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();

TEST(NumberCastTest, ClampToInt32KeepsWhatFitsAndSaturatesTheRest)
{
    const struct {
        std::int64_t value;
        std::int32_t expected;
    } cases[] = {
        {0, 0},
        {-7, -7},
        {kMax32, static_cast<std::int32_t>(kMax32)},
        {kMax32 + 1, static_cast<std::int32_t>(kMax32)},
        {kMin32, static_cast<std::int32_t>(kMin32)},
        {kMin32 - 1, static_cast<std::int32_t>(kMin32)},
        {std::numeric_limits<std::int64_t>::max(), static_cast<std::int32_t>(kMax32)},
        {std::numeric_limits<std::int64_t>::min(), static_cast<std::int32_t>(kMin32)},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberCast::ClampToInt32(c.value), c.expected) << c.value;
}

TEST(NumberCastTest, SignOfNarrowAndWideValues)
{
    EXPECT_EQ(NumberCast::Sign(0), 0);
    EXPECT_EQ(NumberCast::Sign(5), 1);
    EXPECT_EQ(NumberCast::Sign(-5), -1);
    EXPECT_EQ(NumberCast::Sign(std::numeric_limits<std::int32_t>::min()), -1);
    EXPECT_EQ(NumberCast::Sign(std::numeric_limits<std::int64_t>::max()), 1);
    // This is -2^40, whose low 32 bits are all zero: narrowing it before looking at the sign would
    // give 0.
    EXPECT_EQ(NumberCast::Sign(std::int64_t{-1} << 40), -1);
}

}  // namespace
