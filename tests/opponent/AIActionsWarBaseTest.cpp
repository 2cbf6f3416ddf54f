/*
 * Checks the AI actions that steer the own commander, and the test of the enemy commander's cell,
 * against the fake world. A test places both commanders, runs an action tick by tick and reads the
 * target that the own commander was given. Several actions set a new target only when the current
 * one is old, and the fake commander marks its target as fresh again on each new order, so tests
 * set targetIsOld before each step that should move it. Target cells are clamped to the field,
 * whose last cell is (11, 19).
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/EnumNames.h"
#include "opponent/support/ActionsFixture.h"
#include "support/LogCapture.h"

namespace {

using S = BehaviourStatus;

class AIActionsWarBaseTest : public ActionsFixture {
protected:
    // Places both commanders and rebuilds the actions, which is what lets them find the own one.
    // Must run before own or enemy is used.
    void PlaceCommanders()
    {
        own = world.AddCommander(FakeWorld::OPPONENT_ID, false, {5, 2});
        enemy = world.AddCommander(FakeWorld::PLAYER_ID, true, {6, 17});
        Rebuild();
    }

    // Builds the record for the following actions: index is a slot in the group, and the offsets
    // are added to the cell being followed before it is clamped.
    static std::unique_ptr<Params_WB_Follow_Target> Follow(int index, int rowOffset, int colOffset)
    {
        auto p = std::make_unique<Params_WB_Follow_Target>();
        p->StrategyIndex = index;
        p->RowOffset = rowOffset;
        p->ColOffset = colOffset;
        return p;
    }

    // Shared with the world, so a change made here is seen by the next run. Both are null until
    // PlaceCommanders is called.
    std::shared_ptr<FakeCommander> own;
    std::shared_ptr<FakeCommander> enemy;
};

// The commanders are in the world but Rebuild is deliberately left out, so the actions have no own
// commander. They must report success instead of running for ever and blocking the script.
TEST_F(AIActionsWarBaseTest, WithoutAnOwnCommanderEveryCommanderActionIsDoneAtOnce)
{
    // Made before the commanders were placed, as in the army selection preview.
    world.AddCommander(FakeWorld::OPPONENT_ID, false, {5, 2});
    world.AddCommander(FakeWorld::PLAYER_ID, true, {6, 17});
    const std::int32_t formation = world.AddFormation({4, 4});
    auto one = One(formation);
    Params_Map_Pos pos;
    // Differs from the row of the commander in the world, so the wait for a cell cannot succeed by
    // accident.
    pos.Row = 1;
    Params_WB_Follow_Target follow;
    for (const AIActionType action : {AIActionType::RESET_WB_TARGET_POS, AIActionType::WAITING_UNTIL_WB_STAND_ON_POS,
                                      AIActionType::WB_SUPPRESS_FIRST_PLAYER,
                                      AIActionType::WB_FOLLOW_STRATEGY_STEP_BY_STEP, AIActionType::WB_FOLLOW_STRATEGY,
                                      AIActionType::WB_PURSUE_STRATEGY, AIActionType::WB_MOVE_TO_THE_MOST_SAFE_ZONE}) {
        SCOPED_TRACE(std::string(EnumName(action)));
        // The first two actions read a cell, the others a follow record. The cast gives both
        // branches the same pointer type.
        BehaviourRecord* params =
            action == AIActionType::RESET_WB_TARGET_POS || action == AIActionType::WAITING_UNTIL_WB_STAND_ON_POS
                ? static_cast<BehaviourRecord*>(&pos)
                : &follow;
        EXPECT_EQ(Run(action, one.get(), params), S::SUCCESS);
    }
    // Success alone could also mean that an order was given, so the absence of targets and draws
    // is checked too.
    for (const auto& commander : world.commanders) EXPECT_TRUE(commander->targets.empty());
    EXPECT_EQ(FakeWorld::Draws(), 0);
}

TEST_F(AIActionsWarBaseTest, ResetAndWaitForTheCommandersCell)
{
    PlaceCommanders();
    Params_Map_Pos pos;
    pos.Row = -3;
    pos.Col = 25;
    EXPECT_EQ(Run(AIActionType::RESET_WB_TARGET_POS, nullptr, &pos), S::SUCCESS);
    // The row -3 is raised to 0 and the column 25 is lowered to 19.
    EXPECT_EQ(own->target, WarPos(0, 19));
    pos.Row = 5;
    pos.Col = 3;
    // Waiting compares the commander's position, which is still (5, 2), and not its target.
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_WB_STAND_ON_POS, nullptr, &pos), S::RUNNING);
    own->pos = WarPos(5, 3);
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_WB_STAND_ON_POS, nullptr, &pos), S::SUCCESS);
    // A dying commander will never arrive, so the wait ends although it stands on (5, 3) and not
    // on (5, 9).
    own->dying = true;
    pos.Col = 9;
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_WB_STAND_ON_POS, nullptr, &pos), S::SUCCESS);
}

TEST_F(AIActionsWarBaseTest, FollowingReTargetsOnlyWhenItsRuleSaysSo)
{
    PlaceCommanders();
    const std::int32_t formation = world.AddFormation({4, 8});
    world.At(formation).status.moveTarget = WarPos(4, 12);
    // The formation is in slot 1; the empty slot 0 makes a wrong use of the index visible.
    auto group = Group({-1, formation});
    const auto behind = Follow(1, 0, -2);

    // Step by step: the formation's cell, every tick, whatever the target's age.
    own->targetIsOld = false;
    EXPECT_EQ(Run(AIActionType::WB_FOLLOW_STRATEGY_STEP_BY_STEP, group.get(), behind.get()), S::RUNNING);
    // The formation stands on (4, 8), and the column offset -2 gives (4, 6).
    EXPECT_EQ(own->target, WarPos(4, 6));
    // Following: the formation's move target, only once the own target is old.
    EXPECT_EQ(Run(AIActionType::WB_FOLLOW_STRATEGY, group.get(), behind.get()), S::RUNNING);
    EXPECT_EQ(own->target, WarPos(4, 6));
    own->targetIsOld = true;
    EXPECT_EQ(Run(AIActionType::WB_FOLLOW_STRATEGY, group.get(), behind.get()), S::RUNNING);
    EXPECT_EQ(own->target, WarPos(4, 10));
    // Suppressing: the enemy commander's target, clamped, once old.
    enemy->target = WarPos(11, 18);
    const auto past = Follow(0, 3, 3);
    EXPECT_EQ(Run(AIActionType::WB_SUPPRESS_FIRST_PLAYER, nullptr, past.get()), S::RUNNING);
    EXPECT_EQ(own->target, WarPos(4, 10));
    own->targetIsOld = true;
    EXPECT_EQ(Run(AIActionType::WB_SUPPRESS_FIRST_PLAYER, nullptr, past.get()), S::RUNNING);
    EXPECT_EQ(own->target, WarPos(11, 19));
    // The full history proves that the runs which kept a target gave no repeated order either.
    EXPECT_EQ(own->targets, (std::vector<WarPos>{{4, 6}, {4, 10}, {11, 19}}));

    // No formation in the slot, or none living: done.
    const auto badSlot = Follow(5, 0, 0);
    EXPECT_EQ(Run(AIActionType::WB_FOLLOW_STRATEGY_STEP_BY_STEP, group.get(), badSlot.get()), S::SUCCESS);
    world.At(formation).status.isEnd = true;
    EXPECT_EQ(Run(AIActionType::WB_FOLLOW_STRATEGY, group.get(), behind.get()), S::SUCCESS);
    enemy->dying = true;
    EXPECT_EQ(Run(AIActionType::WB_SUPPRESS_FIRST_PLAYER, nullptr, past.get()), S::SUCCESS);
}

// The goal (10 + 3, 18 + 3) = (13, 21) is clamped before it is compared with the commander's
// position. Compared unclamped, it could never be reached and the pursuit would not end.
TEST_F(AIActionsWarBaseTest, PursuitIsDoneOnTheTickTheCommanderStandsOnTheClampedCell)
{
    PlaceCommanders();
    const std::int32_t formation = world.AddFormation({10, 18});
    auto one = One(formation);
    const auto beyond = Follow(0, 3, 3);
    EXPECT_EQ(Run(AIActionType::WB_PURSUE_STRATEGY, one.get(), beyond.get()), S::RUNNING);
    EXPECT_EQ(own->target, WarPos(11, 19));
    // One column short: being near the cell is not enough.
    own->pos = WarPos(11, 18);
    EXPECT_EQ(Run(AIActionType::WB_PURSUE_STRATEGY, one.get(), beyond.get()), S::RUNNING);
    own->pos = WarPos(11, 19);
    EXPECT_EQ(Run(AIActionType::WB_PURSUE_STRATEGY, one.get(), beyond.get()), S::SUCCESS);
}

TEST_F(AIActionsWarBaseTest, RetreatDrawsACellOfTheSafestAreaElseOfTheBestSituation)
{
    PlaceCommanders();
    // Both areas are the own side's; the three troops in area 6 make it the safer one.
    world.areas[2].camp = 2;
    world.areas[6].camp = 2;
    world.areas[6].opponentTroops = 3;
    own->targetIsOld = false;
    EXPECT_EQ(Run(AIActionType::WB_MOVE_TO_THE_MOST_SAFE_ZONE), S::RUNNING);
    // A fresh target stops the action before it draws, so the random sequence is not used up by
    // waiting ticks.
    EXPECT_EQ(FakeWorld::Draws(), 0);

    // Area 6: rows 4..7, cols 10..14; draws 42 then 999.
    own->targetIsOld = true;
    EXPECT_EQ(Run(AIActionType::WB_MOVE_TO_THE_MOST_SAFE_ZONE), S::RUNNING);
    // 42 % 4 = 2 gives row 4 + 2, and 999 % 5 = 4 gives column 10 + 4.
    EXPECT_EQ(own->target, WarPos(6, 14));
    EXPECT_EQ(FakeWorld::Draws(), 2);

    // No own area: the opponent side's best rectangle is the lowest score (row 2, col 1: rows 8..11,
    // cols 5..9); draws 500, 3.
    world.areas[2].camp = 0;
    world.areas[6].camp = 1;
    // The index is row 2 * 4 + column 1 = 9.
    world.situationScores[9] = -4;
    own->targetIsOld = true;
    EXPECT_EQ(Run(AIActionType::WB_MOVE_TO_THE_MOST_SAFE_ZONE), S::RUNNING);
    // 500 % 4 = 0 gives row 8 + 0, and 3 % 5 = 3 gives column 5 + 3. The draw count below runs on
    // from the first retreat.
    EXPECT_EQ(own->target, WarPos(8, 8));
    EXPECT_EQ(FakeWorld::Draws(), 4);
}

TEST_F(AIActionsWarBaseTest, TheEnemyCommandersCellInARectangle)
{
    Params_Map_Rect rect;
    rect.MinRow = 6;
    rect.MaxRow = 8;
    rect.MinCol = 10;
    rect.MaxCol = 17;
    // No enemy commander exists yet, and the check passes in that case.
    EXPECT_EQ(Run(AIActionType::CHECK_FIRST_PLAYER_POS_IN_RECT, nullptr, &rect), S::SUCCESS);
    PlaceCommanders();
    // The enemy at (6, 17) is on the corner of the rectangle, so the limits are inclusive. The two
    // cells below miss it by one row and by one column.
    EXPECT_EQ(Run(AIActionType::CHECK_FIRST_PLAYER_POS_IN_RECT, nullptr, &rect), S::SUCCESS);
    enemy->pos = WarPos(5, 17);
    EXPECT_EQ(Run(AIActionType::CHECK_FIRST_PLAYER_POS_IN_RECT, nullptr, &rect), S::FAILED);
    enemy->pos = WarPos(8, 18);
    EXPECT_EQ(Run(AIActionType::CHECK_FIRST_PLAYER_POS_IN_RECT, nullptr, &rect), S::FAILED);
}

TEST_F(AIActionsWarBaseTest, AContextThatNamesNoFormationIsAScriptError)
{
    // Needed to reach the context check, because without an own commander these actions succeed at
    // once.
    PlaceCommanders();
    LogCapture log;
    AIContext_TickRecord tick;
    Params_WB_Follow_Target follow;
    EXPECT_EQ(Run(AIActionType::WB_PURSUE_STRATEGY, &tick, &follow), S::FAILED);
    EXPECT_EQ(Run(AIActionType::WB_FOLLOW_STRATEGY, nullptr, &follow), S::FAILED);
    EXPECT_TRUE(log.Contains("WB_PURSUE_STRATEGY: needs a STRATEGY_ID or STRATEGY_IDS_GROUP context"));
    EXPECT_TRUE(own->targets.empty());
}

}  // namespace
