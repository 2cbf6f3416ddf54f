/*
 * Checks how a double record turns into text, integers, a float and a bool. Each case builds its
 * own record, while the conversion test shares one RecordLog across its calls so that it can count
 * the failures reported so far.
 */
#include "record/DoubleData.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "RecordLog.h"
#include "record/RecordAllocator.h"

namespace {

TEST(DoubleDataTest, StringValueIsPlainDecimalWithFifteenDigits)
{
    // At most fifteen significant digits are kept and no exponent is used: 123456789012345678
    // rounds to 123456789012346 and is filled up with three zeros.
    const std::vector<std::pair<double, const char*>> cases = {
        {0.1, "0.1"}, {1e-10, "0.0000000001"}, {123456789012345678.0, "123456789012346000"},
        {2.0, "2"},   {-1.25, "-1.25"},        {1.0 / 3.0, "0.333333333333333"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MakeRecord<DoubleData>(value)->StringValue(), text);
    }
}

TEST(DoubleDataTest, TextFormIsTheShortestRoundTrip)
{
    EXPECT_EQ(MakeRecord<DoubleData>(0.1)->ToString(), "0.1");
    // This text form switches to an exponent at 1e15, which StringValue does not do for the larger
    // number above.
    EXPECT_EQ(MakeRecord<DoubleData>(1e15)->ToString(), "1E+15");
}

TEST(DoubleDataTest, ConversionsHaveADefinedResultOutsideTheRanges)
{
    RecordLog log;
    // Halves go to the even neighbour, so 2.5 gives 2 and -3.5 gives -4, and the lost fraction is
    // not logged.
    EXPECT_EQ(MakeRecord<DoubleData>(2.5)->IntValue(), 2);
    EXPECT_EQ(MakeRecord<DoubleData>(-3.5)->IntValue(), -4);
    EXPECT_EQ(log.Count(), 0);
    // An integer conversion that cannot hold the value answers 0 and logs one line, which makes
    // three lines for the three calls.
    EXPECT_EQ(MakeRecord<DoubleData>(1e20)->IntValue(), 0);
    EXPECT_EQ(MakeRecord<DoubleData>(std::numeric_limits<double>::quiet_NaN())->IntValue(), 0);
    EXPECT_EQ(MakeRecord<DoubleData>(1e300)->LongValue(), 0);
    EXPECT_EQ(log.Count(), 3) << log.Dump();
    EXPECT_EQ(log.Lines()[0], "can't cast:1E+20 to int exp:Value was either too large or too small for an Int32.");
    // Narrowing to float overflows to an infinity of the same sign and not to 0.
    EXPECT_EQ(MakeRecord<DoubleData>(1e300)->FloatValue(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(MakeRecord<DoubleData>(-1e300)->FloatValue(), -std::numeric_limits<float>::infinity());
}

TEST(DoubleDataTest, BoolValueIsNonZero)
{
    EXPECT_FALSE(MakeRecord<DoubleData>(0.0)->BoolValue());
    // The test is against zero itself: -0.5 is true although it would round to 0 as an integer.
    EXPECT_TRUE(MakeRecord<DoubleData>(-0.5)->BoolValue());
    EXPECT_EQ(MakeRecord<DoubleData>(1.0)->SubType(), DTokenSubType::Double);
    EXPECT_EQ(MakeRecord<DoubleData>(1.0)->MiscType(), DTokenMiscType::Double);
}

}  // namespace
