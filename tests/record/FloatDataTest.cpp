/*
 * Checks the conversions and comparisons of a float record. The text and integer tests walk tables
 * of named rows, and SCOPED_TRACE puts the row's name into a failure. RecordLog captures what a
 * conversion reports, so the tests can tell a silent result from a logged one. IntValue and
 * LongValue follow different rules for fractions and for values out of range, and the two tests
 * pin them separately.
 */
#include "record/FloatData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "RecordLog.h"
#include "record/DValue.h"
#include "record/IntData.h"
#include "record/RecordAllocator.h"

namespace {

struct TextCase {
    const char* name;
    float value;
    const char* text;
};

TEST(FloatDataTest, StringValueIsPlainDecimalWithSevenDigits)
{
    // Seven significant digits are kept, so 123456.789 becomes 123456.8. Large and tiny values
    // stay free of exponents, and negative zero loses its sign.
    const std::vector<TextCase> cases = {
        {"Whole", 2.0f, "2"},
        {"Half", 2.5f, "2.5"},
        {"Tenth", 0.1f, "0.1"},
        {"Tiny", 1e-10f, "0.0000000001"},
        {"Large", 1e20f, "100000000000000000000"},
        {"SevenDigits", 123456.789f, "123456.8"},
        {"Negative", -0.25f, "-0.25"},
        {"Zero", 0.0f, "0"},
        {"NegativeZero", -0.0f, "0"},
        {"Third", 1.0f / 3.0f, "0.3333333"},
        {"Infinity", std::numeric_limits<float>::infinity(), "Infinity"},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const TextCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto value = MakeRecord<FloatData>(row.value);
        EXPECT_EQ(value->StringValue(), row.text);
        EXPECT_EQ(value->ToString(), row.text);
    }
}

// The logs field says whether the conversion must report a loss, in which case exactly one line is
// expected.
struct IntCase {
    const char* name;
    float value;
    std::int32_t expected;
    bool logs;
};

TEST(FloatDataTest, IntValueDropsTheFractionAndSaturates)
{
    // The fraction is cut towards zero, so -2.5 gives -2. Values out of range stop at the nearest
    // end, and NaN gives 0. The lowest int is spelled as a subtraction because 2147483648 alone
    // does not fit an int.
    const std::vector<IntCase> cases = {
        {"Whole", 3.0f, 3, false},
        {"Fraction", 2.5f, 2, true},
        {"NegativeFraction", -2.5f, -2, true},
        {"AboveTheRange", 3e9f, 2147483647, true},
        {"BelowTheRange", -3e9f, -2147483647 - 1, true},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 0, true},
    };
    for (const IntCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A new log for each row keeps the count at 0 or 1, whatever the earlier rows reported.
        RecordLog log;
        EXPECT_EQ(MakeRecord<FloatData>(row.value)->IntValue(), row.expected);
        EXPECT_EQ(log.Count(), row.logs ? 1 : 0) << log.Dump();
        if (row.logs) {
            EXPECT_TRUE(log.Contains(" to Int failed"));
        }
    }
    RecordLog log;
    MakeRecord<FloatData>(2.5f)->IntValue();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"parse:2.5 to Int failed"});
}

TEST(FloatDataTest, LongValueRoundsHalfToEvenAndFailsOutsideTheRange)
{
    RecordLog log;
    // Unlike IntValue, this rounds halves to the even neighbour and does so without logging: 2.5
    // gives 2 and 3.5 gives 4.
    EXPECT_EQ(MakeRecord<FloatData>(2.5f)->LongValue(), 2);
    EXPECT_EQ(MakeRecord<FloatData>(3.5f)->LongValue(), 4);
    EXPECT_EQ(log.Count(), 0);
    // Out of range the answer is 0 with a log line; it does not stop at the end of the range as
    // IntValue does.
    EXPECT_EQ(MakeRecord<FloatData>(1e30f)->LongValue(), 0);
    EXPECT_EQ(MakeRecord<FloatData>(std::numeric_limits<float>::quiet_NaN())->LongValue(), 0);
    EXPECT_EQ(log.Count(), 2);
    EXPECT_TRUE(log.Contains("to long exp:")) << log.Dump();
}

TEST(FloatDataTest, ComparesIn32BitFloats)
{
    // 16777216 is 2^24, beyond which a float cannot hold every whole number. 16777217 becomes
    // 16777216 as a float, so the two records compare equal.
    const DataRef power = MakeRecord<FloatData>(16777216.0f);
    EXPECT_TRUE(MakeRecord<IntData>(16777217)->IsEqual(power));
    EXPECT_TRUE(MakeRecord<FloatData>(0.0f)->IsEqual(DataRef(DValue::CreateNull())));
    EXPECT_TRUE(MakeRecord<FloatData>(1.5f)->IsEqual(1.5f));
    EXPECT_TRUE(MakeRecord<FloatData>(2.5f)->IsEqual("2.5"));
    // The exponent form matches here, although StringValue writes even 1e20 in plain digits.
    EXPECT_TRUE(MakeRecord<FloatData>(1e15f)->IsEqual("1E+15"));
    // An empty reference stands for 0 in the comparison, so -1 is less than it.
    EXPECT_TRUE(MakeRecord<FloatData>(-1.0f)->lessThan(DataRef()));
    EXPECT_TRUE(MakeRecord<FloatData>(2.0f)->greaterThan(DataRef(MakeRecord<IntData>(1))));
}

TEST(FloatDataTest, DoubleValueIsTheFloatNotTheDecimal)
{
    // Widening keeps the exact value of the float nearest to 0.1, and that differs from the double
    // nearest to 0.1.
    EXPECT_EQ(MakeRecord<FloatData>(0.1f)->DoubleValue(), static_cast<double>(0.1f));
    EXPECT_NE(MakeRecord<FloatData>(0.1f)->DoubleValue(), 0.1);
}

}  // namespace
