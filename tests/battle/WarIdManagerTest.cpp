/*
 * Checks that a plain integer id tells what it names, because war bases, troops and formations
 * take their ids from separate number ranges. The functions that make ids from running numbers are
 * held against fixed results and against the range checks. A running number that doesn't fit its
 * range gives a default id and an error in the log.
 */
#include "battle/WarSystem/WarIdManager.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using Kind = WarIdManager::AttackableKind;

TEST(WarIdManagerTest, AttackTargetIdsAreToldApartByRange)
{
    struct Case {
        std::int32_t id;
        Kind kind;
    };
    const Case cases[] = {
        {0, Kind::NONE},
        {49999, Kind::NONE},
        {50000, Kind::WAR_BASE},
        {50001, Kind::WAR_BASE},
        {9999999, Kind::WAR_BASE},
        {10000000, Kind::TROOP},
        {10000001, Kind::TROOP},
        // A formation id is looked up among the troops and finds nothing there.
        {20000000, Kind::TROOP},
        {-5, Kind::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(WarIdManager::GetAttackableKindById(c.id), c.kind);
    }
}

TEST(WarIdManagerTest, RunningNumbersMakeIdsInTheirRanges)
{
    EXPECT_EQ(WarIdManager::TroopId(1), 10000001);
    EXPECT_EQ(WarIdManager::StrategyId(0), 20000000);
    EXPECT_EQ(WarIdManager::WarBaseId(1), 50001);
    // The first number counts hundreds and the second fills the last two digits: 3 * 100 + 7 =
    // 307.
    EXPECT_EQ(WarIdManager::CommandItemId(3, 7), 307);
    EXPECT_EQ(WarIdManager::MAGIC_EFFECT_ID, 60001);
    EXPECT_TRUE(WarIdManager::IsTroopId(WarIdManager::TroopId(42)));
    EXPECT_TRUE(WarIdManager::IsStrategyId(WarIdManager::StrategyId(5)));
    EXPECT_TRUE(WarIdManager::IsWarBaseId(WarIdManager::WarBaseId(2)));
    EXPECT_FALSE(WarIdManager::IsTroopId(WarIdManager::STRATEGY_BASE_ID));
    EXPECT_FALSE(WarIdManager::IsWarBaseId(WarIdManager::WAR_BASE_BASE_ID));
}

TEST(WarIdManagerTest, NumbersPastTheirRangeAreLoggedAndGiveTheDefaultId)
{
    LogCapture log;
    EXPECT_EQ(WarIdManager::TroopId(0), WarIdManager::DEFAULT_PF_ITEM_ID);
    // Adding this number to the troop range would give 20000000, which is already the id of
    // formation 0.
    EXPECT_EQ(WarIdManager::TroopId(10000000), WarIdManager::DEFAULT_PF_ITEM_ID);
    EXPECT_EQ(WarIdManager::StrategyId(-1), WarIdManager::DEFAULT_PF_ITEM_ID);
    EXPECT_EQ(WarIdManager::WarBaseId(10000), WarIdManager::DEFAULT_PF_ITEM_ID);
    // The second number must stay below 100: 1 * 100 + 100 would give 200, the same id as for the
    // pair 2 and 0.
    EXPECT_EQ(WarIdManager::CommandItemId(1, 100), WarIdManager::DEFAULT_PF_ITEM_ID);
    EXPECT_EQ(WarIdManager::CommandItemId(-1, 0), WarIdManager::DEFAULT_PF_ITEM_ID);
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
}

}  // namespace
