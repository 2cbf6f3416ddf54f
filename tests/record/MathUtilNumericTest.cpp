/*
 * Pins down how the MathUtil number helpers behave at the edges: ties, tolerance, zero divisors,
 * NaN, infinities and values outside the integer ranges. Conversions from floating point saturate
 * and turn NaN into 0, while narrowing a long to an int keeps its low bits. Some of them log when
 * a value does not fit and others stay quiet, so the tests compare the log as well as the result.
 * Many tests run a table of rows, with a trace naming the row that failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "RecordLog.h"
#include "engine/core/Random.h"
#include "record/MathUtil.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();

TEST(MathUtilNumericTest, TolerantFloorAndCeiling)
{
    // The tolerance is 0.0001: 0.99995 + 0.0001 passes 1 and floors to 1, whereas 0.9998 + 0.0001
    // is still below 1 and floors to 0. The ceiling works the other way, so 1.00005 gives 1 and
    // 1.0002 gives 2.
    EXPECT_EQ(MathUtil::floor(0.99995f), 1.0f);
    EXPECT_EQ(MathUtil::floor(0.9998f), 0.0f);
    EXPECT_EQ(MathUtil::ceil(1.00005f), 1.0f);
    EXPECT_EQ(MathUtil::ceil(1.0002f), 2.0f);
    EXPECT_EQ(MathUtil::floor(0.99995), 1.0);
    EXPECT_EQ(MathUtil::ceil(1.00005), 1.0);
    EXPECT_EQ(MathUtil::ceilToInt(2.5f), 3);
}

TEST(MathUtilNumericTest, ConvertedValuesTruncateAndSaturate)
{
    struct Case {
        const char* name;
        float value;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {"Fraction", 2.9f, 2},
        {"NegativeFraction", -2.9f, -2},
        {"PositiveInfinity", kInf, kIntMax},
        {"NegativeInfinity", -kInf, kIntMin},
        {"NaN", kNaN, 0},
        {"TooLarge", 3e9f, kIntMax},
        {"TooSmall", -3e9f, kIntMin},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MathUtil::toInt(row.value), row.expected);
        EXPECT_EQ(MathUtil::modf(row.value), row.expected);
        // Flooring differs from truncation for negative fractions: -2.9 gives -3 here but -2
        // above. The cast is made only for finite values under 1e9, since casting a float outside
        // the int range is undefined; the other rows use the saturated result.
        EXPECT_EQ(MathUtil::floorToInt(row.value), std::isfinite(row.value) && std::fabs(row.value) < 1e9f
                                                       ? static_cast<std::int32_t>(std::floor(row.value + 0.0001f))
                                                       : row.expected);
    }
    EXPECT_FALSE(MathUtil::isInt(kInf));
    EXPECT_FALSE(MathUtil::isInt(kNaN));
    EXPECT_TRUE(MathUtil::isInt(-7.0f));
    EXPECT_FALSE(MathUtil::isInt(0.5f));
}

TEST(MathUtilNumericTest, RoundingInTwoTieRules)
{
    struct Case {
        float value;
        std::int32_t even;
        std::int32_t away;
    };
    // The rules differ only on ties: 2.5 goes to the even 2 or away from zero to 3, while 3.5
    // gives 4 under both.
    const std::vector<Case> cases = {{2.5f, 2, 3}, {3.5f, 4, 4}, {-2.5f, -2, -3}, {0.4f, 0, 0}, {-0.6f, -1, -1}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(MathUtil::round(row.value), row.even);
        EXPECT_EQ(MathUtil::RoundToInt(row.value), row.away);
        EXPECT_EQ(MathUtil::Round(row.value), static_cast<float>(row.away));
        EXPECT_EQ(MathUtil::RoundToInt(static_cast<double>(row.value)), row.away);
    }
    EXPECT_EQ(MathUtil::round(kInf), kIntMax);
    EXPECT_EQ(MathUtil::round(kNaN), 0);
    // The quotient is rounded and multiplied back: 7 / 5 = 1.4 gives 1 * 5, and 7.5 / 5 = 1.5
    // gives 2 * 5. A multiple of 0 returns the value unchanged.
    EXPECT_FLOAT_EQ(MathUtil::RoundToMultipleOf(7.0f, 5.0f), 5.0f);
    EXPECT_FLOAT_EQ(MathUtil::RoundToMultipleOf(7.5f, 5.0f), 10.0f);
    EXPECT_EQ(MathUtil::RoundToMultipleOf(7.3f, 0.0f), 7.3f);
}

TEST(MathUtilNumericTest, DecimalHelpers)
{
    // Closest is meant on the logarithmic scale: log10 of 300 is about 2.48 and rounds to 2,
    // giving 100; log10 of 0.04 is about -1.4 and gives 0.1. Zero has no finite logarithm and is
    // expected to give 1.
    EXPECT_FLOAT_EQ(MathUtil::GetClosestPowerOfTen(300.0f), 100.0f);
    EXPECT_FLOAT_EQ(MathUtil::GetClosestPowerOfTen(0.04f), 0.1f);
    EXPECT_EQ(MathUtil::GetClosestPowerOfTen(0.0f), 1.0f);
    // The count is the negated floor of log10: for 0.05 that is -1.3, floored to -2, hence 2
    // decimals. For 1000 it would be -3 and is held at 0, and a difference of zero gives the upper
    // limit of 15.
    EXPECT_EQ(MathUtil::GetNumberOfDecimalsForMinimumDifference(0.05f), 2);
    EXPECT_EQ(MathUtil::GetNumberOfDecimalsForMinimumDifference(1000.0f), 0);
    EXPECT_EQ(MathUtil::GetNumberOfDecimalsForMinimumDifference(0.0f), 15);
    EXPECT_EQ(MathUtil::DiscardLeastSignificantDecimal(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(MathUtil::DiscardLeastSignificantDecimal(1234.56789f), 1234.6f);
    EXPECT_FLOAT_EQ(MathUtil::RoundBasedOnMinimumDifference(1.23456f, 0.05f), 1.23f);
    // 0.01f lies just below 0.01, so it asks for three decimals.
    EXPECT_FLOAT_EQ(MathUtil::RoundBasedOnMinimumDifference(1.23456f, 0.01f), 1.235f);
    // With a minimum difference of zero the result matches DiscardLeastSignificantDecimal for the
    // same value.
    EXPECT_FLOAT_EQ(MathUtil::RoundBasedOnMinimumDifference(1234.56789f, 0.0f), 1234.6f);
}

TEST(MathUtilNumericTest, RemainderAndQuotientNeverDivideByZeroOrMinusOne)
{
    // A zero divisor returns the dividend as the remainder and 0 as the quotient. Otherwise both
    // follow C++ truncation, so the remainder takes the sign of the dividend: -7 by 3 leaves -1.
    EXPECT_EQ(MathUtil::quyu(7, 0), 7);
    EXPECT_EQ(MathUtil::quyu(7, -1), 0);
    EXPECT_EQ(MathUtil::quyu(-7, 3), -1);
    EXPECT_EQ(MathUtil::quyu(kIntMin, -1), 0);
    EXPECT_EQ(MathUtil::qumo(7, 0), 0);
    EXPECT_EQ(MathUtil::qumo(-7, 2), -3);
    // The true quotient, 2147483648, does not fit in an int, and the plain C++ division is
    // undefined. The expected result wraps back to the minimum.
    EXPECT_EQ(MathUtil::qumo(kIntMin, -1), kIntMin);
    EXPECT_EQ(MathUtil::qumo(9, -1), -9);
    EXPECT_EQ(MathUtil::fmod(7.9f, 3.2f), 1);
    // Both operands are cut to integers first: 0.5 becomes 0, and a zero divisor returns the
    // dividend, -7. NaN becomes 0 in the same way, so its remainder is 0.
    EXPECT_EQ(MathUtil::fmod(-7.0, 0.5), -7);
    EXPECT_EQ(MathUtil::fmod(kNaN, 3.0f), 0);
    // Fmod folds into 0..mod for a positive mod.
    EXPECT_FLOAT_EQ(MathUtil::Fmod(-1.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(MathUtil::Fmod(7.0f, 3.0f), 1.0f);
}

TEST(MathUtilNumericTest, IntegerChecksLogWithTheirFormats)
{
    RecordLog log;
    EXPECT_EQ(MathUtil::ParseInt(3.0f), 3);
    // Passing false silences the report but still truncates; the same value without it logs a line
    // below.
    EXPECT_EQ(MathUtil::ParseInt(2.5f, false), 2);
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(MathUtil::ParseInt(2.5f), 2);
    EXPECT_EQ(MathUtil::ParseInt(-1.25), -1);
    EXPECT_EQ(MathUtil::parseInt(kInf), kIntMax);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"parse:2.5 to Int failed", "parse:-1.25 to Int failed",
                                                     "parse:Infinity to Int failed"}));
    log.Clear();
    bool ok = false;
    EXPECT_EQ(MathUtil::ParseLong(12.0f, ok), 12);
    EXPECT_TRUE(ok);
    // A value beyond the long range saturates, clears the flag and logs. NaN does the same with 0
    // as its result, which makes the two lines counted below.
    EXPECT_EQ(MathUtil::ParseLong(1e30f, ok), kLongMax);
    EXPECT_FALSE(ok);
    EXPECT_EQ(MathUtil::ParseLong(kNaN, ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(log.Count(), 2);
    EXPECT_TRUE(log.Contains(" to long failed"));
}

TEST(MathUtilNumericTest, LongToIntKeepsTheLowBits)
{
    struct Case {
        const char* name;
        std::int64_t value;
        std::int32_t expected;
        bool inside;
    };
    // The accepted range excludes both ends: the int minimum and maximum convert unchanged but are
    // still reported. Further out the low 32 bits remain, so 4294967297, which is 2^32 + 1, gives
    // 1.
    const std::vector<Case> cases = {
        {"Inside", 5, 5, true},
        {"LowestInside", -2147483647, -2147483647, true},
        {"IntMax", 2147483647, kIntMax, false},
        {"IntMin", -2147483648LL, kIntMin, false},
        {"Wraps", 4294967297LL, 1, false},
        {"WrapsNegative", 2147483648LL, kIntMin, false},
        {"LongMin", kLongMin, 0, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        RecordLog log;
        EXPECT_EQ(MathUtil::ParseIntByLong(row.value), row.expected);
        EXPECT_EQ(log.Lines(), row.inside
                                   ? std::vector<std::string>{}
                                   : std::vector<std::string>{"parse:" + std::to_string(row.value) + " to Int failed"});
        log.Clear();
        // Starts as the opposite of the expected flag, so a call that failed to write it would be
        // caught.
        bool ok = !row.inside;
        // This overload ends its message in long, not Int, unlike ParseIntByLong above, so the two
        // texts cannot be shared.
        EXPECT_EQ(MathUtil::ParseInt(row.value, ok), row.expected);
        EXPECT_EQ(ok, row.inside);
        EXPECT_EQ(log.Lines(),
                  row.inside ? std::vector<std::string>{}
                             : std::vector<std::string>{"parse:" + std::to_string(row.value) + " to long failed"});
    }
}

TEST(MathUtilNumericTest, RoundedUpConversions)
{
    RecordLog log;
    // Positive values go up to the next integer. Negative ones are rounded to the nearest, with
    // ties to even, so -1.5 and -2.5 both give -2 where a plain ceiling would give -1 for the
    // first.
    EXPECT_EQ(MathUtil::RoundedUpToInt(1.2f), 2);
    EXPECT_EQ(MathUtil::RoundedUpToInt(-1.2f), -1);
    EXPECT_EQ(MathUtil::RoundedUpToInt(-1.5f), -2);
    EXPECT_EQ(MathUtil::RoundedUpToInt(-2.5f), -2);
    EXPECT_EQ(MathUtil::RoundedUpToInt(0.0f), 0);
    // The digit in the name is the number of decimal places in the scale: 4 means 10000 and 3
    // means 1000. Going back rounds up, so 15001 is 1.5001 and gives 2.
    EXPECT_EQ(MathUtil::FloatToInt4(0.5f), 5000);
    EXPECT_EQ(MathUtil::FloatToInt3(1.5f), 1500);
    EXPECT_EQ(MathUtil::RoundedUpToLong(-3.5f), -4);
    EXPECT_EQ(MathUtil::Int4ToInt(15001), 2);
    EXPECT_EQ(MathUtil::MilToSecondInt(2500), 3);
    EXPECT_EQ(MathUtil::SecondToMil(1.5f), 1500);
    EXPECT_FLOAT_EQ(MathUtil::Int3ToFlat(1500), 1.5f);
    EXPECT_EQ(log.Count(), 0) << log.Dump();
    // Positive infinity is a ceiling: saturated quietly, to the largest value.
    EXPECT_EQ(MathUtil::RoundedUpToInt(kInf), kIntMax);
    EXPECT_EQ(MathUtil::RoundedUpToLong(kInf), kLongMax);
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

// These overflowed into the caller before: now they saturate and log.
TEST(MathUtilNumericTest, RoundedUpAndSecondToMilSaturateWithALog)
{
    struct Case {
        const char* name;
        // Wide enough for both int and long results, so one table can hold them.
        std::int64_t actual;
        std::int64_t expected;
        const char* line;
    };
    // Must exist before the table below, because the conversions run while its rows are being
    // built. Braced initializers are evaluated from left to right, so the lines arrive in row
    // order.
    RecordLog log;
    const std::vector<Case> cases = {
        {"IntBelowRange", MathUtil::RoundedUpToInt(-3e9f), kIntMin, "Overflow:3000000000 to int"},
        {"IntNaN", MathUtil::RoundedUpToInt(kNaN), 0, "Overflow:NaN to int"},
        {"IntNegativeInfinity", MathUtil::RoundedUpToInt(-kInf), kIntMin, "Overflow:Infinity to int"},
        {"LongBelowRange", MathUtil::RoundedUpToLong(-1e19f), kLongMin, "Overflow:9.999999980506448E+18 to long"},
        {"MilAboveRange", MathUtil::SecondToMil(1e17f), kLongMax, "Overflow:1.0000000200408773E+20 to long"},
        {"MilNaN", MathUtil::SecondToMil(kNaN), 0, "Overflow:NaN to long"},
        {"MilBelowRange", MathUtil::SecondToMil(-kInf), kLongMin, "Overflow:-Infinity to long"},
    };
    std::vector<std::string> expectedLines;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.actual, row.expected);
        expectedLines.emplace_back(row.line);
    }
    EXPECT_EQ(log.Lines(), expectedLines);
}

TEST(MathUtilNumericTest, SmallArithmetic)
{
    // The int minimum has no positive counterpart in 32 bits, so it comes back unchanged and
    // callers can still receive a negative number.
    EXPECT_EQ(MathUtil::abs(kIntMin), kIntMin);
    EXPECT_EQ(MathUtil::abs(-4), 4);
    EXPECT_EQ(MathUtil::abs(-1.5f), 1.5f);
    // The order of the operands matters with NaN: comparisons with it are false, so the second
    // operand is returned in both cases.
    EXPECT_TRUE(std::isnan(MathUtil::max(1.0f, kNaN)));
    EXPECT_EQ(MathUtil::max(kNaN, 1.0f), 1.0f);
    EXPECT_EQ(MathUtil::min(3, 2), 2);
    EXPECT_EQ(MathUtil::Or(0, 5), 5);
    EXPECT_EQ(MathUtil::Or(std::int64_t{3}, std::int64_t{5}), 3);
    // NaN is not equal to 0, so it counts as a set value and the fallback is not used.
    EXPECT_TRUE(std::isnan(MathUtil::Or(kNaN, 2.0f)));
    EXPECT_EQ(MathUtil::Or(NullableText(""), NullableText("b")), "b");
    EXPECT_EQ(MathUtil::Or(NullableText("a"), NullableText("b")), "a");
    EXPECT_TRUE(MathUtil::IsPowerOf2(64));
    EXPECT_FALSE(MathUtil::IsPowerOf2(0));
    // The minimum has a single bit set, so a bit test alone would accept it; the value must also
    // be positive.
    EXPECT_FALSE(MathUtil::IsPowerOf2(kIntMin));
    // A missing operand is ignored and the other one returned.
    EXPECT_EQ(MathUtil::Min(std::nullopt, std::optional<std::int32_t>(4)), 4);
    EXPECT_EQ(MathUtil::Max(std::optional<double>(1.5), std::optional<double>(2.5)), 2.5);
    EXPECT_EQ(MathUtil::HexToInt('G'), -1);
    EXPECT_EQ(MathUtil::HexToInt('B'), 11);
    EXPECT_EQ(MathUtil::IntToHex(15), 'f');
    EXPECT_EQ(MathUtil::IntToHex(3), '3');
}

TEST(MathUtilNumericTest, ApproxEqualsHoldsForEqualValues)
{
    EXPECT_TRUE(MathUtil::ApproxEquals(0.0, 0.0));
    // The tolerance scales with the operands: 0.00001 off at 100 passes, but 1e-12 against 0
    // fails. Two zeros must still be equal, though their scaled tolerance is 0 too.
    EXPECT_TRUE(MathUtil::ApproxEquals(100.0, 100.00001));
    EXPECT_FALSE(MathUtil::ApproxEquals(0.0, 1e-12));
    EXPECT_FALSE(MathUtil::ApproxEquals(100.0, 100.1));
}

TEST(MathUtilNumericTest, RandomChoices)
{
    // A fixed seed makes the draws repeat from run to run.
    engine::Random::InitState(7);
    EXPECT_EQ(MathUtil::Prob_Abs({}), -1);
    EXPECT_EQ(MathUtil::Prob_Rel({}), -1);
    // Weights that add up to 0 leave nothing to draw from and give -1, the same as an empty list.
    EXPECT_EQ(MathUtil::Prob_Rel({0.0f, 0.0f}), -1);
    EXPECT_EQ(MathUtil::Prob_Abs({0.0f, 2.0f}), 1);
    for (int i = 0; i < 50; ++i) {
        const std::int32_t drawn = MathUtil::random(3, 6);
        EXPECT_GE(drawn, 3);
        // The int form excludes its upper bound, while the float form below may return it.
        EXPECT_LT(drawn, 6);
        const float real = MathUtil::random(1.0f, 2.0f);
        EXPECT_GE(real, 1.0f);
        EXPECT_LE(real, 2.0f);
        const std::int32_t chosen = MathUtil::Prob_Rel({1.0f, 3.0f});
        EXPECT_TRUE(chosen == 0 || chosen == 1);
    }
    const std::vector<float> weights{0.0f, 5.0f};
    EXPECT_EQ(MathUtil::Prob_Rel(weights), 1);
    EXPECT_EQ(weights, (std::vector<float>{0.0f, 5.0f}));
}

TEST(MathUtilNumericTest, ElementaryFunctionsNarrowSafely)
{
    EXPECT_FLOAT_EQ(MathUtil::toAngle(MathUtil::PI), 180.0f);
    // The double forms narrow first: past the float range that is an infinity, never undefined.
    EXPECT_EQ(MathUtil::sqrt(1e300), std::numeric_limits<double>::infinity());
    // The result carries only float precision, so it is compared with the float root widened to
    // double, not with the double root.
    EXPECT_EQ(MathUtil::sqrt(2.0), static_cast<double>(std::sqrt(2.0f)));
    EXPECT_FLOAT_EQ(MathUtil::pow(2.0, 10.0), 1024.0f);
    EXPECT_FLOAT_EQ(MathUtil::lerp(0.0f, 10.0f, 0.25f), 2.5f);
    // The last two arguments are a total and a position within it: 1 of 4 is a quarter of the way,
    // which gives 2.5.
    EXPECT_FLOAT_EQ(MathUtil::Lerp(0.0f, 10.0f, 4.0f, 1.0f), 2.5f);
    float f1 = 0.0f;
    float f2 = 0.0f;
    // Gives the blend weights of both ends: 1 lies a quarter of the way from 0 to 4, so the near
    // end gets 0.75 and the far end 0.25.
    MathUtil::Step(0.0f, 4.0f, 1.0f, f1, f2);
    EXPECT_FLOAT_EQ(f1, 0.75f);
    EXPECT_FLOAT_EQ(f2, 0.25f);
}

}  // namespace
