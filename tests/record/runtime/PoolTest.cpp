/*
 * Checks that the pool, which files objects under a text sign, queues an object once and hands it
 * out only for the requested class.
 */
#include "record/runtime/Pool.h"

#include <gtest/gtest.h>

using runtime::utils::Pool;

namespace {

class Owner : public Caller {};
class Pooled : public Caller {};

TEST(PoolTest, RecoverQueuesAnObjectOnce)
{
    // The queues outlive a single test, so this one starts from an empty queue.
    Pool::clearBySign("test");
    auto item = Pool::getItemByClass<Pooled>("test");
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->InPool);
    Pool::recover("test", item);
    // The object is already marked as pooled, so this repeat adds nothing.
    Pool::recover("test", item);
    EXPECT_EQ(Pool::getCachedCount("test"), 1u);
    EXPECT_EQ(Pool::getItem<Pooled>("test").get(), item.get());
    EXPECT_FALSE(item->InPool);
    EXPECT_EQ(Pool::getItem<Pooled>("test"), nullptr);
    Pool::recover("test", item);
    EXPECT_EQ(Pool::getItem<Owner>("test"), nullptr);
    EXPECT_EQ(Pool::getCachedCount("test"), 1u);  // the wrong class leaves it queued
    EXPECT_EQ(Pool::getItem<Pooled>("test").get(), item.get());
}

}  // namespace
