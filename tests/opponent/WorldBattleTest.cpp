/*
 * Checks WorldBattle at two extremes: with no collaborators, and over a real scene. The first test
 * expects neutral answers where a manager is absent; the second compares looked-up areas and
 * rectangles with fixed values for a known field. There the scene is set up before the world is
 * built on it, and lookups just past an edge must answer none, false or 0.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleTestData.h"
#include "battle/WarSceneFixture.h"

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
    // Starts at 5 so that the -1 below proves the refused call wrote to it.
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

// Over a real battlefield of 12 x 20 cells in 3 x 4 areas and 4 x 5 situation rectangles: the copies
// carry the area's own index, and indexes and rectangles off the field answer none instead of the
// battlefield's logged default.
class WorldBattleFieldTest : public WarSceneFixture {};

TEST_F(WorldBattleFieldTest, AreasAndSituationsAreLookedUpWithinTheField)
{
    // 4 and 5 are the rows and columns of one situation rectangle, so 12 x 20 cells give a 3 x 4
    // grid.
    WarSceneRecord::Background background = PlainBackground(12, 20, 4, 5);
    background.OAreaRows = 3;
    background.OAreaCols = 4;
    WorldBattle::Collaborators collaborators;
    collaborators.scene = std::shared_ptr<WarScene>(Make(background));
    collaborators.scene->InitOccupiedAreaEffect();
    // Gives area 6 to the opponent's side; the ownership checks below rest on it.
    collaborators.scene->GetOccupiedAreaInfoByIndex(6)->UpdateAreaCamp(2, false, 0);
    WorldBattle world(collaborators);

    // With 4 areas to a row, index 5 is area row 1, column 1: rows 4..7, columns 5..9.
    const std::optional<World::Area> area = world.AreaByIndex(5);
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ(area->Index, 5);
    EXPECT_EQ(area->MinRow, 4);
    EXPECT_EQ(area->MaxRow, 7);
    EXPECT_EQ(area->MinCol, 5);
    EXPECT_EQ(area->MaxCol, 9);
    // The last cell lies in area row 2, column 3: 2 x 4 + 3 = 11, so 12 is the first index off the
    // field.
    EXPECT_EQ(world.AreaByPos(11, 19)->Index, 11);
    EXPECT_FALSE(world.AreaByIndex(12).has_value());
    EXPECT_FALSE(world.AreaByIndex(-1).has_value());
    EXPECT_FALSE(world.AreaByPos(12, 0).has_value());
    EXPECT_TRUE(world.IsAreaOccupiedByCamp(6, false));
    EXPECT_FALSE(world.IsAreaOccupiedByCamp(12, false));
    // Cell (5, 12) lies in area 6 itself, which the side holds, so the nearest area is the one
    // around the cell.
    EXPECT_EQ(world.NearestOwnArea(5, 12, false)->Index, 6);
    EXPECT_FALSE(world.NearestOwnArea(-1, 12, false).has_value());

    EXPECT_EQ(world.SituationScore(2, 3), 0);
    EXPECT_FALSE(world.SituationScore(3, 0).has_value());
    EXPECT_FALSE(world.SituationScore(0, 4).has_value());
    // 7 / 4 = 1 and 15 / 5 = 3, rounded down.
    EXPECT_EQ(world.SituationOfCell(WarUtils::WarPos(7, 15)), WarUtils::WarPos(1, 3));
    const World::Rect rect = world.SituationBoundary(1, 3);
    EXPECT_EQ(rect.MinRow, 4);
    EXPECT_EQ(rect.MaxRow, 7);
    EXPECT_EQ(rect.MinCol, 15);
    EXPECT_EQ(rect.MaxCol, 19);
    EXPECT_TRUE(world.CheckWarPosIsValid(11, 19));
    EXPECT_FALSE(world.CheckWarPosIsValid(11, 20));
    EXPECT_EQ(world.EnemyCountInPos(false, 12, 0), 0);
}

}  // namespace
