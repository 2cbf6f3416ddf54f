/*
 * Exercises the actions that move, dismiss, follow, pursue and swap formations on the fake world.
 * The fake records each movement order in `world.moves` but leaves the formation where it is, so a
 * test changes cells, targets and flags by hand between calls to `Run`. The same action is run
 * repeatedly with the same record, as a behaviour tree would do, and the tests check both the
 * status and whether a new order was given. Following aims at where the other is heading, whereas
 * pursuit and step-by-step following aim at the cell it is on.
 */
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "opponent/support/ActionsFixture.h"
#include "support/LogCapture.h"

namespace {

using S = BehaviourStatus;
using Move = std::pair<std::int32_t, WarUtils::WarPos>;

class AIActionsStrategyMovementTest : public ActionsFixture {
protected:
    // `following` is the slot that gets the orders and `followed` the slot it keeps to. Both index
    // the same group, and the offsets are added to the followed formation's position.
    static std::unique_ptr<Params_Strategy_Follow_Target> Follow(int following, int followed, int rowOffset,
                                                                 int colOffset)
    {
        auto p = std::make_unique<Params_Strategy_Follow_Target>();
        p->FollowingIndex = following;
        p->FollowedIndex = followed;
        p->RowOffset = rowOffset;
        p->ColOffset = colOffset;
        return p;
    }
    // A march under way, not yet long.
    void March(std::int32_t id, WarPos to)
    {
        // The cell is left alone, so the formation is under way but has not arrived. Tests that
        // need an arrival set the cell themselves.
        world.At(id).status.isStanding = false;
        world.At(id).status.isMovingLongTime = false;
        world.At(id).status.moveTarget = to;
    }
};

TEST_F(AIActionsStrategyMovementTest, MovesWaitForTheTroopsAndPassUnclampedCells)
{
    const std::int32_t id = world.AddFormation({10, 18}, true, 1);
    auto one = One(id);
    Params_Strategy_Move offsets;
    offsets.RowOffset = 5;
    offsets.ColOffset = 5;
    // A formation that is still massing gets no order. The action keeps running, so the move is
    // made up for once the troops are there.
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOVE, one.get(), &offsets), S::RUNNING);
    EXPECT_TRUE(world.moves.empty());
    world.At(id).status.isMassing = false;
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOVE, one.get(), &offsets), S::SUCCESS);
    Params_Strategy_Move_To_Target to;
    to.Row = -4;
    to.Col = 2;
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOVE_TO_TARGET, one.get(), &to), S::SUCCESS);
    // The relative move is 10 + 5 and 18 + 5, and the absolute one keeps its row of -4. Neither is
    // brought back into the field here, unlike the follow and pursuit targets further down.
    EXPECT_EQ(world.moves, (std::vector<Move>{{id, {15, 23}}, {id, {-4, 2}}}));

    world.At(id).status.isEnd = true;
    // With the formation gone there is nothing to move, so both actions succeed without an order
    // and a sequence can go on.
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOVE, one.get(), &offsets), S::SUCCESS);
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOVE_TO_TARGET, one.get(), &to), S::SUCCESS);
    EXPECT_EQ(world.moves.size(), 2u);
}

TEST_F(AIActionsStrategyMovementTest, DismissalIsAskedUntilTakenAndLifeIsTested)
{
    const std::int32_t id = world.AddFormation({3, 3});
    const std::int32_t other = world.AddFormation({4, 4});
    auto group = Group({other, id});
    Params_Index slot;
    slot.Index = 1;
    // The formation refuses to be dismissed for now, so the action has to ask again on each run.
    // That makes three requests in all, two refused and one taken.
    world.At(id).takesDismiss = false;
    EXPECT_EQ(Run(AIActionType::STRATEGY_DISMISS, group.get(), &slot), S::RUNNING);
    EXPECT_EQ(Run(AIActionType::STRATEGY_DISMISS, group.get(), &slot), S::RUNNING);
    world.At(id).takesDismiss = true;
    EXPECT_EQ(Run(AIActionType::STRATEGY_DISMISS, group.get(), &slot), S::SUCCESS);
    EXPECT_EQ(world.dismissAsked, (std::vector<std::int32_t>{id, id, id}));

    // A dismissal that was taken does not end the formation at once. Until the end flag is set it
    // counts as active and the wait goes on.
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_STARTEGY_DISMISS, group.get(), &slot), S::RUNNING);
    EXPECT_EQ(Run(AIActionType::CHECK_STRATEGY_IS_ACTIVE, group.get(), &slot), S::SUCCESS);
    Params_Int_Array both;
    both.IntArray = {1, 0};
    EXPECT_EQ(Run(AIActionType::CHECK_SPECIAL_STRATEGIES_IN_ARRAY_IS_ALL_ACTIVE, group.get(), &both), S::SUCCESS);
    // Slot 2 does not exist in this group of two, and a missing slot counts as not active.
    both.IntArray = {1, 0, 2};
    EXPECT_EQ(Run(AIActionType::CHECK_SPECIAL_STRATEGIES_IN_ARRAY_IS_ALL_ACTIVE, group.get(), &both), S::FAILED);

    world.At(id).status.isEnd = true;
    both.IntArray = {1, 0};
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_STARTEGY_DISMISS, group.get(), &slot), S::SUCCESS);
    EXPECT_EQ(Run(AIActionType::CHECK_STRATEGY_IS_ACTIVE, group.get(), &slot), S::FAILED);
    EXPECT_EQ(Run(AIActionType::CHECK_SPECIAL_STRATEGIES_IN_ARRAY_IS_ALL_ACTIVE, group.get(), &both), S::FAILED);
    EXPECT_EQ(Run(AIActionType::STRATEGY_DISMISS, group.get(), &slot), S::SUCCESS);
    // Dismissing an ended formation succeeds without another request, so the count stays at 3.
    EXPECT_EQ(world.dismissAsked.size(), 3u);
}

TEST_F(AIActionsStrategyMovementTest, FollowingReTargetsWhenTheFollowedTargetMovesAndNotDuringAShortMarch)
{
    const std::int32_t leader = world.AddFormation({4, 10});
    const std::int32_t follower = world.AddFormation({4, 4});
    auto group = Group({leader, follower});
    const auto behind = Follow(1, 0, 0, -3);
    // The leader is on column 10 but heads for 15. With the offset of -3 the follower is sent to
    // column 12, not 7, so it is the target that counts.
    March(leader, {4, 15});
    EXPECT_EQ(Run(AIActionType::STRATEGY_FOLLOW_ANOTHER_STRAEGY, group.get(), behind.get()), S::RUNNING);
    EXPECT_EQ(world.moves, (std::vector<Move>{{follower, {4, 12}}}));
    // Same target: nothing new.
    EXPECT_EQ(Run(AIActionType::STRATEGY_FOLLOW_ANOTHER_STRAEGY, group.get(), behind.get()), S::RUNNING);
    EXPECT_EQ(world.moves.size(), 1u);
    // The leader turns while the follower marches: not before the march has gone on for long.
    March(follower, {4, 12});
    // The wanted cell is now row 8, column 15 - 3 = 12. The order for it is held back while the
    // follower's present march is still short, which avoids turning it at every change.
    world.At(leader).status.moveTarget = WarPos(8, 15);
    EXPECT_EQ(Run(AIActionType::STRATEGY_FOLLOW_ANOTHER_STRAEGY, group.get(), behind.get()), S::RUNNING);
    EXPECT_EQ(world.moves.size(), 1u);
    world.At(follower).status.isMovingLongTime = true;
    EXPECT_EQ(Run(AIActionType::STRATEGY_FOLLOW_ANOTHER_STRAEGY, group.get(), behind.get()), S::RUNNING);
    EXPECT_EQ(world.moves.back(), (Move{follower, {8, 12}}));

    world.At(leader).status.isEnd = true;
    EXPECT_EQ(Run(AIActionType::STRATEGY_FOLLOW_ANOTHER_STRAEGY, group.get(), behind.get()), S::SUCCESS);
    const auto badSlot = Follow(1, 4, 0, 0);
    // The leader is alive again, so the success below comes from slot 4 being outside the group. A
    // missing leader ends the following in the same way as an ended one.
    world.At(leader).status.isEnd = false;
    EXPECT_EQ(Run(AIActionType::STRATEGY_FOLLOW_ANOTHER_STRAEGY, group.get(), badSlot.get()), S::SUCCESS);
}

TEST_F(AIActionsStrategyMovementTest, StepByStepAndPursuitTakeTheOthersCellClamped)
{
    const std::int32_t leader = world.AddFormation({10, 18});
    const std::int32_t follower = world.AddFormation({4, 4});
    auto group = Group({leader, follower});
    const auto beside = Follow(1, 0, 3, 3);
    EXPECT_EQ(Run(AIActionType::STRATEGY_FOLLOW_ANOTHER_STRAEGY_STEP_BY_STEP, group.get(), beside.get()), S::RUNNING);
    EXPECT_EQ(Run(AIActionType::STRATEGY_PURSUE_ANOTHER_STRAEGY, group.get(), beside.get()), S::RUNNING);
    // The leader's cell plus the offset is 13, 21, which is clamped to 11, 19. Both actions give
    // the same order.
    EXPECT_EQ(world.moves, (std::vector<Move>{{follower, {11, 19}}, {follower, {11, 19}}}));
    // With the follower on the wanted cell neither action gives a new order. The pursuit is then
    // complete, while the step-by-step following goes on for as long as there is a leader.
    world.At(follower).status.cell = WarPos(11, 19);
    EXPECT_EQ(Run(AIActionType::STRATEGY_FOLLOW_ANOTHER_STRAEGY_STEP_BY_STEP, group.get(), beside.get()), S::RUNNING);
    EXPECT_EQ(Run(AIActionType::STRATEGY_PURSUE_ANOTHER_STRAEGY, group.get(), beside.get()), S::SUCCESS);
    EXPECT_EQ(world.moves.size(), 2u);
}

TEST_F(AIActionsStrategyMovementTest, FormationsFollowAndPursueTheCommandersAndSuppressTheEnemy)
{
    const std::int32_t id = world.AddFormation({4, 4});
    auto one = One(id);
    const auto offset = Follow(0, 0, 1, 0);
    // No commander has been placed yet, so all three actions have nobody to go to and succeed
    // without an order.
    EXPECT_EQ(Run(AIActionType::STRATEGY_FOLLOW_WB, one.get(), offset.get()), S::SUCCESS);
    EXPECT_EQ(Run(AIActionType::STRATEGY_PURSUE_WB, one.get(), offset.get()), S::SUCCESS);
    EXPECT_EQ(Run(AIActionType::STRATEGY_SUPPRESS_FIRST_PLAYER, one.get(), offset.get()), S::SUCCESS);

    const auto own = world.AddCommander(FakeWorld::OPPONENT_ID, false, {6, 2});
    own->target = WarPos(7, 9);
    const auto enemy = world.AddCommander(FakeWorld::PLAYER_ID, true, {6, 17});
    enemy->target = WarPos(2, 13);
    // The actions look up their own commander when they are built, so they must be rebuilt after
    // he is placed.
    Rebuild();
    EXPECT_EQ(Run(AIActionType::STRATEGY_FOLLOW_WB, one.get(), offset.get()), S::RUNNING);
    EXPECT_EQ(Run(AIActionType::STRATEGY_SUPPRESS_FIRST_PLAYER, one.get(), offset.get()), S::RUNNING);
    EXPECT_EQ(Run(AIActionType::STRATEGY_PURSUE_WB, one.get(), offset.get()), S::RUNNING);
    // In the order of the calls, with one row added: following uses the own commander's target 7,
    // 9, suppression the enemy's target 2, 13, and pursuit the own commander's cell 6, 2.
    EXPECT_EQ(world.moves, (std::vector<Move>{{id, {8, 9}}, {id, {3, 13}}, {id, {7, 2}}}));
    // Marching, not yet long: only the pursuit waits for it, the others keep running.
    March(id, {7, 2});
    world.moves.clear();
    EXPECT_EQ(Run(AIActionType::STRATEGY_FOLLOW_WB, one.get(), offset.get()), S::RUNNING);
    EXPECT_EQ(Run(AIActionType::STRATEGY_PURSUE_WB, one.get(), offset.get()), S::RUNNING);
    EXPECT_TRUE(world.moves.empty());
    // Standing on the wanted cell is what completes the pursuit.
    world.At(id).status.isStanding = true;
    world.At(id).status.cell = WarPos(7, 2);
    EXPECT_EQ(Run(AIActionType::STRATEGY_PURSUE_WB, one.get(), offset.get()), S::SUCCESS);
    enemy->dying = true;
    EXPECT_EQ(Run(AIActionType::STRATEGY_SUPPRESS_FIRST_PLAYER, one.get(), offset.get()), S::SUCCESS);
}

TEST_F(AIActionsStrategyMovementTest, SwapChecksBothSlots)
{
    LogCapture log;
    // No formation exists for these ids. The swap works on the list alone.
    auto group = Group({11, 22, 33});
    Params_Swap_Strategy_Index p;
    p.Index_1 = 2;
    p.Index_2 = 0;
    EXPECT_EQ(Run(AIActionType::SWAP_STRATEGY_INDEX_IN_GROUP, group.get(), &p), S::SUCCESS);
    EXPECT_EQ(*group->StrategyIds, (std::vector<std::int32_t>{33, 22, 11}));
    p.Index_1 = 1;
    p.Index_2 = 1;
    EXPECT_EQ(Run(AIActionType::SWAP_STRATEGY_INDEX_IN_GROUP, group.get(), &p), S::SUCCESS);
    EXPECT_EQ(*group->StrategyIds, (std::vector<std::int32_t>{33, 22, 11}));
    // Slot 1 is valid and slot 3 is not. Both are checked before anything is written, so the list
    // keeps its order.
    p.Index_2 = 3;
    EXPECT_EQ(Run(AIActionType::SWAP_STRATEGY_INDEX_IN_GROUP, group.get(), &p), S::FAILED);
    EXPECT_EQ(*group->StrategyIds, (std::vector<std::int32_t>{33, 22, 11}));
    AIContext_StrategyIdsGroup empty;
    EXPECT_EQ(Run(AIActionType::SWAP_STRATEGY_INDEX_IN_GROUP, &empty, &p), S::FAILED);
    EXPECT_TRUE(log.Contains("SWAP_STRATEGY_INDEX_IN_GROUP: slot 3 is outside the group of 3"));
}

}  // namespace
