/*
 * Checks LongData through records built by MakeRecord: narrowing to int, comparison in 64 bits,
 * and the kinds and texts it reports. Only the narrowing test watches the log, by holding a
 * RecordLog while the call runs and comparing its lines afterwards. The comparison test passes
 * DataRef operands, apart from one that is plain text.
 */
#include "record/LongData.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "RecordLog.h"
#include "record/DValue.h"
#include "record/RecordAllocator.h"

namespace {

struct IntValueCase {
    const char* name;
    std::int64_t value;
    std::int32_t expected;
    bool logs;
};

TEST(LongDataTest, IntValueKeepsTheLowBitsAndLogsOutsideTheIntRange)
{
    // Narrowing keeps the low 32 bits: 4294967297 is 2^32 + 1 and gives 1, while the lowest long
    // has 32 zero low bits and gives 0. The silent range includes the int minimum but not the int
    // maximum.
    const std::vector<IntValueCase> cases = {
        {"Small", 5, 5, false},
        {"LargestBelowTheLimit", 2147483646, 2147483646, false},
        {"IntMaxIsReportedToo", 2147483647, 2147483647, true},
        {"JustAbove", 2147483648LL, -2147483647 - 1, true},
        {"IntMinIsSilent", -2147483648LL, -2147483647 - 1, false},
        {"BelowIntMin", -2147483649LL, 2147483647, true},
        {"FarAbove", 4294967297LL, 1, true},
        {"LongMin", std::numeric_limits<std::int64_t>::min(), 0, true},
    };
    for (const IntValueCase& row : cases) {
        SCOPED_TRACE(row.name);
        RecordLog log;
        EXPECT_EQ(MakeRecord<LongData>(row.value)->IntValue(), row.expected);
        const std::vector<std::string> expected =
            row.logs ? std::vector<std::string>{"failed to parse:" + std::to_string(row.value) + " to int"}
                     : std::vector<std::string>{};
        EXPECT_EQ(log.Lines(), expected);
    }
}

TEST(LongDataTest, ComparesIn64Bits)
{
    const auto big = MakeRecord<LongData>((std::int64_t{1} << 40) + 1);
    EXPECT_TRUE(big->IsEqual(DataRef(MakeRecord<LongData>((std::int64_t{1} << 40) + 1))));
    EXPECT_FALSE(big->IsEqual(DataRef(MakeRecord<LongData>(std::int64_t{1} << 40))));
    EXPECT_TRUE(big->greaterThan(DataRef(MakeRecord<LongData>(std::int64_t{1} << 40))));
    // A null value equals 0 here, and -1 counts as less than an empty DataRef.
    EXPECT_TRUE(MakeRecord<LongData>(0)->IsEqual(DataRef(DValue::CreateNull())));
    EXPECT_TRUE(MakeRecord<LongData>(-1)->lessThan(DataRef()));
    EXPECT_TRUE(big->IsEqual("1099511627777"));
}

TEST(LongDataTest, ReportsItsKindsAndText)
{
    const auto value = MakeRecord<LongData>(-12);
    EXPECT_EQ(value->Type(), DTokenType::Integer);
    EXPECT_EQ(value->SubType(), DTokenSubType::Long);
    EXPECT_EQ(value->MiscType(), DTokenMiscType::Long);
    EXPECT_EQ(value->ToString(), "-12");
    EXPECT_EQ(value->StringValue(), "-12");
    EXPECT_EQ(value->DoubleValue(), -12.0);
    EXPECT_TRUE(value->BoolValue());
}

}  // namespace
