/*
 * Checks how a BoolData record reads as numbers and text and how it compares with other records.
 */
#include "record/BoolData.h"

#include <gtest/gtest.h>

#include "RecordLog.h"
#include "record/DValue.h"
#include "record/IntData.h"
#include "record/RecordAllocator.h"

namespace {

TEST(BoolDataTest, AnswersNumbersAndItsDefaultText)
{
    const auto yes = MakeRecord<BoolData>(true);
    EXPECT_EQ(yes->IntValue(), 1);
    EXPECT_EQ(yes->LongValue(), 1);
    EXPECT_EQ(yes->FloatValue(), 1.0f);
    EXPECT_EQ(yes->DoubleValue(), 1.0);
    EXPECT_EQ(yes->ToString(), "True");
    EXPECT_EQ(MakeRecord<BoolData>(false)->ToString(), "False");
    EXPECT_EQ(yes->MiscType(), DTokenMiscType::Boolean);
}

TEST(BoolDataTest, EqualityTreatsANullAsFalseAndOrderIsUnsupported)
{
    EXPECT_TRUE(MakeRecord<BoolData>(false)->IsEqual(DataRef(DValue::CreateNull())));
    // The number 2 counts as true, so equality isn't limited to 1.
    EXPECT_TRUE(MakeRecord<BoolData>(true)->IsEqual(DataRef(MakeRecord<IntData>(2))));
    RecordLog log;
    // An unsupported comparison answers false and logs the class name; the log must exist before
    // the call to catch it.
    EXPECT_FALSE(MakeRecord<BoolData>(true)->greaterThan(DataRef()));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"没重写:BoolData"});
}

}  // namespace
