/*
 * Checks that an int record converts to the other kinds, compares by value with records of other
 * types, and can be given a new value while remaining the same object.
 */
#include "record/IntData.h"

#include <gtest/gtest.h>

#include "RecordLog.h"
#include "record/BoolData.h"
#include "record/DValue.h"
#include "record/FloatData.h"
#include "record/RecordAllocator.h"
#include "record/StringData.h"

namespace {

TEST(IntDataTest, ConvertsToEveryKind)
{
    const auto value = MakeRecord<IntData>(-7);
    EXPECT_EQ(value->IntValue(), -7);
    EXPECT_EQ(value->LongValue(), -7);
    EXPECT_EQ(value->FloatValue(), -7.0f);
    EXPECT_EQ(value->DoubleValue(), -7.0);
    EXPECT_TRUE(value->BoolValue());
    EXPECT_FALSE(MakeRecord<IntData>(0)->BoolValue());
    EXPECT_EQ(value->StringValue(), "-7");
    // A single value is answered as an array of one item.
    EXPECT_EQ(value->ToArray().size(), 1u);
}

TEST(IntDataTest, ComparesAsFloatsWithANullAsZero)
{
    const auto zero = MakeRecord<IntData>(0);
    EXPECT_TRUE(zero->IsEqual(DataRef(DValue::CreateNull())));
    EXPECT_TRUE(zero->IsEqual(DataRef()));
    // A string record and a bool record take part by their numeric value, so "1" and true both
    // equal 1.
    EXPECT_TRUE(MakeRecord<IntData>(1)->IsEqual(DataRef(MakeRecord<StringData>("1"))));
    EXPECT_TRUE(MakeRecord<IntData>(1)->IsEqual(DataRef(MakeRecord<BoolData>(true))));
    EXPECT_TRUE(MakeRecord<IntData>(2)->greaterThan(DataRef(MakeRecord<FloatData>(1.5f))));
    EXPECT_TRUE(MakeRecord<IntData>(1)->lessThanOrEqualTo(DataRef(MakeRecord<IntData>(1))));
    EXPECT_TRUE(MakeRecord<IntData>(12)->IsEqual("12"));
    // Against a plain text the comparison goes by the written form: 12 matches "12" but not
    // "12.0", though the numbers are equal.
    EXPECT_FALSE(MakeRecord<IntData>(12)->IsEqual("12.0"));
    EXPECT_TRUE(MakeRecord<IntData>(3)->IsEqual(3.0f));
}

TEST(IntDataTest, InitReplacesTheValueInPlace)
{
    const auto value = MakeRecord<IntData>(1);
    // Taken before Init so that the later check can show the id is unchanged by the new value.
    const std::int64_t id = value->GID();
    value->Init(9);
    EXPECT_EQ(value->IntValue(), 9);
    EXPECT_EQ(value->GID(), id);
    // Created after Init(9), so the single line expected below belongs to the bool call.
    RecordLog log;
    value->Init(true);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"没重写:IntData"});
}

}  // namespace
