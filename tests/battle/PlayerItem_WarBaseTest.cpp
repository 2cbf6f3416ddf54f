/*
 * Checks that a tap with the commander's item only queues a move, which reaches the war base fake
 * on the next RunTick, and that a queued move is dropped when the commander is gone by then.
 */
#include <gtest/gtest.h>

#include "battle/PlayerItemsTestRig.h"

class PlayerItem_WarBaseTest : public PlayerItemsRig {};

TEST_F(PlayerItem_WarBaseTest, TapAnywhereOnTheFieldMovesTheCommanderOnTheNextTick)
{
    StartBattle();
    ASSERT_TRUE(Tap(WB_ITEM, NEUTRAL_CELL));
    EXPECT_TRUE(warBases->moves.empty());
    RunTick();
    ASSERT_EQ(warBases->moves.size(), 1u);
    EXPECT_EQ(warBases->moves[0], (std::pair<std::int32_t, WarUtils::WarPos>{50001, NEUTRAL_CELL}));
    EXPECT_EQ(Item(WB_ITEM)->ProcessError(), ErrorType::NONE);
    ASSERT_NE(hud->Btn(WB_ITEM), nullptr);
    EXPECT_FLOAT_EQ(hud->Btn(WB_ITEM)->liveBar, 0.75f);
    EXPECT_EQ(Points(), 1500) << "a commander move costs nothing";
}

TEST_F(PlayerItem_WarBaseTest, MoveOfACommanderThatDiedBeforeTheTickIsDropped)
{
    StartBattle();
    ASSERT_TRUE(Tap(WB_ITEM, OWN_CELL));
    // With no entry left in alive, the fake refuses moves and has no live value to report.
    warBases->alive.clear();
    RunTick();
    EXPECT_TRUE(warBases->moves.empty());
    EXPECT_EQ(Item(WB_ITEM)->ProcessError(), ErrorType::NONE);
    EXPECT_TRUE(Item(WB_ITEM)->IsWaitingCMD());
}
