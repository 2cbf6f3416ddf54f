#include <gtest/gtest.h>

#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "opponent/World/WorldBattle.h"

namespace {

// Without collaborators the world is an empty battle: nothing on the field, nothing to pay with,
// every creation refused, and no lookup reaches a missing manager.
TEST(WorldBattleTest, MissingCollaboratorsReadAsAnEmptyBattle)
{
    WorldBattle world(WorldBattle::Collaborators{});
    EXPECT_FALSE(world.WarStarted());
    EXPECT_EQ(world.CurTick(), 0);
    EXPECT_FALSE(world.CheckWarPosIsValid(0, 0));
    EXPECT_FALSE(world.AreaByIndex(0).has_value());
    EXPECT_FALSE(world.AreaByPos(0, 0).has_value());
    EXPECT_FALSE(world.SituationScore(0, 0).has_value());
    EXPECT_FALSE(world.HighestScoreSituation().has_value());
    EXPECT_FALSE(world.SafestArea(false).has_value());
    EXPECT_FALSE(world.TryToUseCommandPoint(false, 1));
    EXPECT_EQ(world.CreateTroop(1, false, TroopType::SWORDSMAN, 0, 0, 3, false), ITroopsManager::CREATE_TROOP_REFUSED);
    std::int32_t id = 5;
    EXPECT_EQ(
        world.CreateStrategy(1, false, StrategyType::SQUARE_CLOSE_SWORDSMAN, 0, 0, StrategyOrientation::RIGHT, id),
        IStrategyManager::CREATE_NOT_AVAILABLE);
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(world.GetStrategyStatus(20000000).has_value());
    EXPECT_FALSE(world.DismissStrategy(20000000));
    EXPECT_EQ(world.WarBaseByPlayerId(1), nullptr);
    EXPECT_FALSE(world.HasWarWindow());
    EXPECT_EQ(world.Localize("Next wave is coming in {0} !"), "Next wave is coming in {0} !");
}

}  // namespace
