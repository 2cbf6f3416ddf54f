#include "record/DataBasePool.h"

#include <gtest/gtest.h>

#include "record/DataBase.h"
#include "services/GlobalEx.h"

namespace {

TEST(DataBasePoolTest, WhileOffTheFactoriesMakeNewRecordsAndThePoolKeepsNothing)
{
    ASSERT_FALSE(DataBasePool::enable);
    const DataRef first = DataBasePool::getIntData(7);
    const DataRef second = DataBasePool::getIntData(7);
    EXPECT_FALSE(Same(first, second));
    EXPECT_EQ(first->IntValue(), 7);
    DataBasePool::putIn(first);
    EXPECT_EQ(DataBasePool::PooledCount(DTokenMiscType::Integer), 0u);
    EXPECT_FALSE(DataBasePool::GetOne(DTokenMiscType::Integer));
    EXPECT_EQ(DataBasePool::getStringData("s")->ClassName(), "StringData");
}

TEST(DataBasePoolTest, WhileOnARecordIsReusedWithItsNewValue)
{
    DataBasePool::enable = true;
    const DataRef first = DataBasePool::getFloatData(1.5f);
    DataBasePool::putIn(first);
    const DataRef again = DataBasePool::getFloatData(2.5f);
    EXPECT_TRUE(Same(first, again));
    EXPECT_EQ(again->FloatValue(), 2.5f);
    DataBasePool::enable = false;
}

}  // namespace
