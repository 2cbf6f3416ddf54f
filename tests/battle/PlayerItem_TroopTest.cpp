/*
 * Checks how a troop card turns a tap into a block of 5 units. The tap tests reinforcements, area,
 * space and points in that order, shows the message of the first failure and spends nothing. The
 * tick tests the points again, because they may have gone since the tap, and then asks the troops
 * manager in the context. If the deployment fails, the player ends up with the points held before
 * it. Several tests set score, space and the manager's answer by hand after StartBattle to hit one
 * step at a time.
 */
#include <gtest/gtest.h>

#include "battle/PlayerItemsTestRig.h"

class PlayerItem_TroopTest : public PlayerItemsRig {};

TEST_F(PlayerItem_TroopTest, CostIsUnitsTimesScoreAndTheCardDeploysItsUnits)
{
    StartBattle();
    ASSERT_NE(Item(TROOP_ITEM), nullptr);
    // 5 units at 30 points each make 150.
    EXPECT_EQ(Item(TROOP_ITEM)->CmdPointCost(), 150);
    EXPECT_EQ(Item(TROOP_ITEM)->Units(), 5);
    ASSERT_TRUE(Tap(TROOP_ITEM, OWN_CELL));
    RunTick();
    ASSERT_EQ(troops->creates.size(), 1u);
    EXPECT_EQ(troops->creates[0].units, 5);
    EXPECT_EQ(troops->creates[0].playerId, 0);
    EXPECT_TRUE(troops->creates[0].isPlayer);
    EXPECT_FALSE(troops->creates[0].ignoreSpace);
    EXPECT_EQ(Points(), 1350);
    EXPECT_EQ(hud->orderSounds, (std::vector<float>{1.0f}));
}

// The items reach the troops through their manager's context alone: a manager installed in the
// global slot is never asked, not even when the context's is missing.
TEST_F(PlayerItem_TroopTest, TheInstalledTroopsManagerIsNeverAskedOnlyTheContextOne)
{
    // The decoy shares the real troop data, so it could serve a request; its empty list then shows
    // that it was not asked.
    const auto decoy = std::make_shared<ItemTroops>(std::make_shared<CallLog>(), std::make_shared<CellChangeCounter>());
    decoy->datas = troops->datas;
    ITroopsManager::Install(decoy);
    StartBattle();
    ASSERT_TRUE(Tap(TROOP_ITEM, OWN_CELL));
    RunTick();
    EXPECT_EQ(troops->creates.size(), 1u);
    // Without a manager the tap is still consumed, but it ends at the space check and queues
    // nothing.
    context->troops = nullptr;
    EXPECT_TRUE(Tap(TROOP_ITEM, OWN_CELL));
    RunTick();
    // The slot is global and outlives this test, so it is emptied for the tests that follow.
    ITroopsManager::Install(nullptr);
    EXPECT_TRUE(decoy->creates.empty());
    EXPECT_EQ(Messages().back(), "Not enough battle space!") << "the null manager has no room";
}

TEST_F(PlayerItem_TroopTest, TapChecksRunInOrderAndAFailedCheckConsumesTheTapWithItsMessage)
{
    struct Case {
        const char* name;
        bool reinforce;
        WarUtils::WarPos cell;
        std::int32_t space;
        int points;
        const char* message;
    };
    // Each row fails its own check and also all later ones, so the message shown proves the order.
    // The last two rows sit on the limits: space 4 is one short of 5 units while 5 is just enough,
    // and 149 points are one short of 150.
    const Case cases[] = {
        {"no reinforcements first", false, NEUTRAL_CELL, 0, 0, "We have not any reinforcements !"},
        {"area before space and points", true, NEUTRAL_CELL, 0, 0, "Unoccupied field !"},
        {"space before points", true, OWN_CELL, 4, 0, "Not enough battle space!"},
        {"points last", true, OWN_CELL, 5, 149, "Not enough Command Points!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBattle(true, c.reinforce);
        messages->shown.clear();
        troops->playerSpace = c.space;
        ScoreManager::Instance().ResetScores(nullptr);
        // Spending the difference leaves exactly c.points: for 149 that is 1500 - 1351.
        ScoreManager::Instance().TryToUseCommandPoint(true, 1500 - c.points);
        // A refused tap still counts as taken, so it does not go on to other handlers.
        EXPECT_TRUE(Tap(TROOP_ITEM, c.cell));
        EXPECT_EQ(Messages(), (std::vector<std::string>{c.message}));
        EXPECT_TRUE(items->PendingNotifications().empty());
        EXPECT_TRUE(Item(TROOP_ITEM)->IsWaitingCMD());
    }
}

TEST_F(PlayerItem_TroopTest, TickRepeatsPointsAndRefundsEveryFailedDeployment)
{
    struct Case {
        const char* name;
        int spendAfterTap;
        int createAnswer;
        bool dropWarPlayer;
        ErrorType error;
        std::vector<std::string> messages;
        int pointsAfter;
        bool created;
    };
    // The created flag tells whether the manager was reached. Missing points or a missing war
    // player stop the command before that, while the last three rows are refused by the manager
    // itself. Its answers 1 and 2 become the area and space errors with their messages; the
    // refused block ends as error 9, which shows none.
    const Case cases[] = {
        {"points gone before the tick",
         1400,
         0,
         false,
         ErrorType::NOT_ENOUGH_CMD_POINT,
         {"Not enough Command Points!"},
         100,
         false},
        {"no war player any more", 0, 0, true, ErrorType::INVALID_PLAYER, {}, 1500, false},
        {"area lost on the tick",
         0,
         1,
         false,
         ErrorType::AREA_IS_OCCUPIED_BY_ENEMY,
         {"Unoccupied field !"},
         1500,
         true},
        {"space gone on the tick",
         0,
         2,
         false,
         ErrorType::OVER_MAX_BATTLE_SPACE,
         {"Not enough battle space!"},
         1500,
         true},
        {"block refused", 0, ITroopsManager::CREATE_TROOP_REFUSED, false, static_cast<ErrorType>(9), {}, 1500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One case removes the war player, so the players are loaded afresh before each battle
        // starts.
        players->ResetWarPlayersAndLoadAIDatas();
        StartBattle();
        ScoreManager::Instance().ResetScores(nullptr);
        messages->shown.clear();
        troops->creates.clear();
        troops->createAnswer = c.createAnswer;
        ASSERT_TRUE(Tap(TROOP_ITEM, OWN_CELL));
        // Spent between tap and tick: with 1400 gone only 100 points remain, and a command that
        // passed at the tap must fail on the tick without charging anything.
        ScoreManager::Instance().TryToUseCommandPoint(true, c.spendAfterTap);
        if (c.dropWarPlayer) players->RemoveWarPlayerByPlayerId(0);
        RunTick();
        EXPECT_EQ(Item(TROOP_ITEM)->ProcessError(), c.error);
        EXPECT_EQ(Messages(), c.messages);
        // Where the deployment fails after the points check, the total is back at 1500 and not at
        // 1350.
        EXPECT_EQ(Points(), c.pointsAfter);
        EXPECT_EQ(troops->creates.size(), c.created ? 1u : 0u);
        EXPECT_TRUE(Item(TROOP_ITEM)->IsWaitingCMD());
    }
}

TEST_F(PlayerItem_TroopTest, ButtonNeedsPointsSpaceAndReinforcements)
{
    // The second argument takes the reinforcements away while spells stay enabled.
    StartBattle(true, false);
    items->UpdatePlayerItemsUI_PerTick();
    ASSERT_NE(hud->Btn(TROOP_ITEM), nullptr);
    EXPECT_FALSE(hud->Btn(TROOP_ITEM)->enabled) << "no reinforcements";
    EXPECT_TRUE(hud->Btn(FORMATION_ITEM)->enabled) << "formation cards do not depend on reinforcements";

    StartBattle();
    // Points and reinforcements are in order here, so the space of 4 alone disables the button.
    troops->playerSpace = 4;
    items->UpdatePlayerItemsUI_PerTick();
    EXPECT_FALSE(hud->Btn(TROOP_ITEM)->enabled) << "no space for 5 units";
}

TEST_F(PlayerItem_TroopTest, SelectionHighlightsTheOwnAreas)
{
    StartBattle();
    items->OnSelectedPlayerItem(TROOP_ITEM);
    // The flag belongs to the OccupiedAreaInfo class and not to one card, so it has to be cleared
    // when the troop card loses the selection, or the areas would stay lit under the commander
    // card.
    EXPECT_TRUE(OccupiedAreaInfo::IsHighlightedAllMyOccupiedArea);
    items->OnSelectedPlayerItem(WB_ITEM);
    EXPECT_FALSE(OccupiedAreaInfo::IsHighlightedAllMyOccupiedArea);
}
