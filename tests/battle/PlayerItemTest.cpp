/*
 * Follows one command through the cycle the item kinds share. Tap offers a cell to an item; if the
 * item takes it, a record is queued and the item goes to ITEM_CMD_READY, and RunTick hands the
 * record back for execution and returns the item to ITEM_WAITING_CMD. Selection and lock matter at
 * the tap, while the tick goes by the item id in the record. Some tests skip the tap and pass
 * records straight to ProcessItems to reach the tick's half alone.
 */
#include <gtest/gtest.h>

#include "battle/PlayerItemsTestRig.h"

// The command path every kind shares: tap -> queued record -> carried out on the next tick.
class PlayerItemTest : public PlayerItemsRig {};

TEST_F(PlayerItemTest, TapQueuesOneRecordThatIsCarriedOutOnTheNextTick)
{
    StartBattle();
    ASSERT_TRUE(Tap(TROOP_ITEM, OWN_CELL));
    EXPECT_EQ(Item(TROOP_ITEM)->State(), FSMState::ITEM_CMD_READY);
    EXPECT_TRUE(troops->creates.empty()) << "nothing happens at the tap";
    // The item has left ITEM_WAITING_CMD, so one card cannot have two records under way.
    EXPECT_FALSE(Tap(TROOP_ITEM, OWN_CELL)) << "a second tap before the tick is not consumed";
    ASSERT_EQ(items->PendingNotifications().size(), 1u);
    // Key "i" carries the item id, "r" the row and "e" the column; hand-made records must use the
    // same keys.
    EXPECT_EQ(items->PendingNotifications()[0],
              (WarCommandRecord{{{"i", TROOP_ITEM}, {"r", OWN_CELL.Row}, {"e", OWN_CELL.Col}}}));

    const WarCommandRecordList done = RunTick();
    EXPECT_EQ(done.size(), 1u);
    ASSERT_EQ(troops->creates.size(), 1u);
    EXPECT_EQ(troops->creates[0].row, OWN_CELL.Row);
    EXPECT_EQ(troops->creates[0].col, OWN_CELL.Col);
    EXPECT_EQ(Item(TROOP_ITEM)->State(), FSMState::ITEM_WAITING_CMD);
    EXPECT_EQ(Item(TROOP_ITEM)->ProcessError(), ErrorType::NONE);
}

TEST_F(PlayerItemTest, RecordIsCarriedOutEvenWhenTheItemWasUnselectedOrLockedAfterTheTap)
{
    StartBattle();
    ASSERT_TRUE(Tap(TROOP_ITEM, OWN_CELL));
    items->UnselectedAllPlayerItems();
    // Neither change reaches the queued record, so the troops still arrive and the 150 points are
    // still paid.
    Item(TROOP_ITEM)->SetLocked(true);
    RunTick();
    EXPECT_EQ(troops->creates.size(), 1u);
    EXPECT_EQ(Points(), 1500 - 150);
}

TEST_F(PlayerItemTest, QueuedCommandTimesOutSilentlyFifteenTicksAfterTheTap)
{
    StartBattle();
    // The tick is set before the tap because the deadline counts from it: 40 + 15 = 55.
    tick = 40;
    ASSERT_TRUE(Tap(TROOP_ITEM, OWN_CELL));
    EXPECT_EQ(Item(TROOP_ITEM)->EndWaitingNetResponseTick(), 55);
    items->GetItemNotificationsByTick();  // the record is lost on its way
    // The deadline itself still counts as waiting: tick 55 changes nothing and 56 is the first to
    // give up.
    for (std::int64_t t = 41; t <= 55; ++t) {
        items->UpdatePlayerItems_OnTick(t);
        ASSERT_EQ(Item(TROOP_ITEM)->State(), FSMState::ITEM_CMD_READY) << "still waiting at tick " << t;
    }
    items->UpdatePlayerItems_OnTick(56);
    EXPECT_EQ(Item(TROOP_ITEM)->State(), FSMState::ITEM_WAITING_CMD);
    EXPECT_EQ(Item(TROOP_ITEM)->ProcessError(), ErrorType::TIME_OUT);
    EXPECT_TRUE(Messages().empty()) << "a time-out shows nothing";
    EXPECT_TRUE(troops->creates.empty());
}

TEST_F(PlayerItemTest, TapsThatAreNotTheItemsAreLeftToOthers)
{
    StartBattle();
    // Cells go straight to ProcessInputCell here, which leaves selection and lock in the test's
    // hands.
    EXPECT_FALSE(items->ProcessInputCell(OWN_CELL)) << "nothing selected";
    items->OnSelectedPlayerItem(TROOP_ITEM);
    Item(TROOP_ITEM)->SetLocked(true);
    EXPECT_FALSE(items->ProcessInputCell(OWN_CELL)) << "locked";
    Item(TROOP_ITEM)->SetLocked(false);
    // Rows run from 0 to 11, so 12 and -1 are the nearest misses on either side.
    EXPECT_FALSE(items->ProcessInputCell({12, 3})) << "off the battlefield";
    EXPECT_FALSE(items->ProcessInputCell({-1, 3})) << "off the battlefield";
    EXPECT_TRUE(items->PendingNotifications().empty());
}

TEST_F(PlayerItemTest, RecordsNamingNoItemAreSkippedAndMissingKeysReadZero)
{
    StartBattle();
    // Id 77 matches no item and must not stop the record after it; that one lacks "r" and "e", so
    // the commander is sent to cell {0, 0}.
    WarCommandRecordList records{WarCommandRecord{{{"i", 77}, {"r", 1}, {"e", 1}}}, WarCommandRecord{{{"i", WB_ITEM}}}};
    items->ProcessItems(records);
    ASSERT_EQ(warBases->moves.size(), 1u);
    EXPECT_EQ(warBases->moves[0].second, (WarUtils::WarPos{0, 0}));
    EXPECT_TRUE(troops->creates.empty());
}

TEST_F(PlayerItemTest, FailureShowsItsMessageOnceOnlyOnAControlledItem)
{
    StartBattle();
    // The manager answers with a plain int, which the item takes over as its error code.
    troops->createAnswer = static_cast<int>(ErrorType::AREA_IS_OCCUPIED_BY_ENEMY);
    ASSERT_TRUE(Tap(TROOP_ITEM, OWN_CELL));
    RunTick();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Unoccupied field !"}));
    EXPECT_EQ(Item(TROOP_ITEM)->State(), FSMState::ITEM_WAITING_CMD);

    // A record naming an item that is not controlled enters its normal machine directly.
    messages->shown.clear();
    items->CreatePlayerItem(1, "TROOP_SWORDSMAN", 1);
    ASSERT_NE(Item(101), nullptr);
    EXPECT_FALSE(Item(101)->IsControlled());
    items->ProcessItems({WarCommandRecord{{{"i", 101}, {"r", 5}, {"e", 2}}}});
    // The error is kept on the item whether or not it is controlled; control decides only about
    // the message.
    EXPECT_EQ(Item(101)->ProcessError(), ErrorType::AREA_IS_OCCUPIED_BY_ENEMY);
    EXPECT_EQ(Item(101)->State(), FSMState::ITEM_WAITING_CMD);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PlayerItemTest, ButtonIsDisabledFromTheTapUntilItsTick)
{
    StartBattle();
    items->UpdatePlayerItemsUI_PerTick();
    HeadlessPlayerItemBtn* btn = hud->Btn(TROOP_ITEM);
    ASSERT_NE(btn, nullptr);
    EXPECT_TRUE(btn->enabled);
    EXPECT_EQ(btn->cost, 150);
    ASSERT_TRUE(Tap(TROOP_ITEM, OWN_CELL));
    // The button does not follow the tap by itself and needs this refresh; after RunTick below no
    // extra call is needed.
    items->UpdatePlayerItemsUI_PerTick();
    EXPECT_FALSE(btn->enabled);
    RunTick();
    EXPECT_TRUE(btn->enabled);
}
