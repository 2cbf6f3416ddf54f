/*
 * Checks that the shared temporary cache keeps one object per id.
 */
#include "record/runtime/GlobalTempCache.h"

#include <gtest/gtest.h>

#include "../RecordLog.h"

namespace {

class Kept : public Caller {};

TEST(GlobalTempCacheTest, AddReplacesAndRemoveIsSilent)
{
    RecordLog log;
    auto first = std::make_shared<Kept>();
    auto second = std::make_shared<Kept>();
    Global::AddTempCache(first->GID(), first);
    // The key decides, not the object: second is stored under the first one's id and replaces it.
    Global::AddTempCache(first->GID(), second);
    EXPECT_EQ(Global::tempCached().at(first->GID()).get(), second.get());
    Global::RemoveTempCache(first->GID());
    // Nothing is left to remove, and that must not log.
    Global::RemoveTempCache(first->GID());
    EXPECT_EQ(Global::tempCached().count(first->GID()), 0u);
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

}  // namespace
