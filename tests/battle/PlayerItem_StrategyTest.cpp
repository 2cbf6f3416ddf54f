/*
 * Follows a formation card from creation to the end of its formation. The same tap means different
 * things: with no formation it queues a creation, while one is massing it only reports progress,
 * and afterwards it queues a move. The record's "t" key tells them apart on the tick: 0 creates, 1
 * moves, 2 dismisses. Creation pays on the tick and stores the id the manager answers, or -1 on
 * failure. Selecting the card takes control of the living formation, and losing the selection
 * releases it.
 */
#include <gtest/gtest.h>

#include "battle/PlayerItemsTestRig.h"

class PlayerItem_StrategyTest : public PlayerItemsRig {
protected:
    // Deploys the card's formation on tick 1; answers its id.
    std::int32_t Deploy()
    {
        // EXPECT is used because ASSERT macros work only in functions that return void.
        EXPECT_TRUE(Tap(FORMATION_ITEM, NEUTRAL_CELL));
        RunTick();
        return Card().HandlingStartegyId();
    }
    // The answer is dereferenced at once, so the battle must have at least one formation card.
    PlayerItem_Strategy& Card() { return *items->GetMyStrategyItemByIndex(0); }
};

TEST_F(PlayerItem_StrategyTest, CreationTapChecksNothingAndTheTickPaysFacesAndControls)
{
    StartBattle();
    // Emptied first so that the check after the tap sees effects of that tap alone.
    particles->created.clear();
    ASSERT_TRUE(Tap(FORMATION_ITEM, NEUTRAL_CELL)) << "no area check for a formation";
    EXPECT_TRUE(particles->created.empty()) << "no input-confirmed effect for a creation";
    ASSERT_EQ(items->PendingNotifications().size(), 1u);
    EXPECT_EQ(items->PendingNotifications()[0],
              (WarCommandRecord{{{"i", FORMATION_ITEM}, {"t", 0}, {"r", NEUTRAL_CELL.Row}, {"e", NEUTRAL_CELL.Col}}}));
    RunTick();
    ASSERT_EQ(strategies->createCalls.size(), 1u);
    EXPECT_EQ(strategies->createCalls[0].orientation, StrategyOrientation::LEFT);
    // The card costs 300, and 1500 - 300 = 1200.
    EXPECT_EQ(Points(), 1200);
    EXPECT_EQ(Card().HandlingStartegyId(), 7);
    EXPECT_TRUE(strategies->Find(7)->controlled) << "the selected card takes control at once";
    EXPECT_EQ(items->GetMyStrategyItemByStrategyId(7), &Card());
    EXPECT_EQ(items->GetMyStrategyItemByStrategyId(8), nullptr);
    EXPECT_EQ(items->GetMyStrategyItemByStrategyId(-1), nullptr);
}

TEST_F(PlayerItem_StrategyTest, CreationFailuresOnTheTick)
{
    struct Case {
        const char* name;
        int points;
        int createAnswer;
        ErrorType error;
        std::vector<std::string> messages;
        int pointsAfter;
    };
    // 299 is one point short of the cost. In the second case the price can be paid, but the
    // manager answers -1, so the 300 points return and the -1 is kept as an error that has no
    // message.
    const Case cases[] = {
        {"cannot pay", 299, 0, ErrorType::NOT_ENOUGH_CMD_POINT, {"Not enough Command Points!"}, 299},
        {"manager refuses: points back, no id", 1500, -1, static_cast<ErrorType>(-1), {}, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBattle();
        messages->shown.clear();
        ScoreManager::Instance().ResetScores(nullptr);
        // For the first case 1500 - 299 = 1201 points are spent, which leaves 299.
        ScoreManager::Instance().TryToUseCommandPoint(true, 1500 - c.points);
        strategies->createAnswer = c.createAnswer;
        ASSERT_TRUE(Tap(FORMATION_ITEM, NEUTRAL_CELL)) << "the tap never tests points";
        RunTick();
        EXPECT_EQ(Card().ProcessError(), c.error);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(Points(), c.pointsAfter);
        EXPECT_EQ(Card().HandlingStartegyId(), -1);
    }
}

TEST_F(PlayerItem_StrategyTest, SecondCreationWhileTheFormationLivesFailsSilently)
{
    StartBattle();
    Deploy();
    messages->shown.clear();
    // The creation record is built by hand because a tap would now queue a move.
    items->ProcessItems({WarCommandRecord{{{"i", FORMATION_ITEM}, {"t", 0}, {"r", 2}, {"e", 2}}}});
    EXPECT_EQ(Card().ProcessError(), ErrorType::FORMATION_EXITS);
    EXPECT_TRUE(Messages().empty());
    // The count stays at 1: the card refuses before asking the manager.
    EXPECT_EQ(strategies->createCalls.size(), 1u);
}

TEST_F(PlayerItem_StrategyTest, TapOnAMassingFormationShowsProgressAndIsNotConsumed)
{
    StartBattle();
    // Must be set before Deploy, so that the new formation starts out massing.
    strategies->newMassing = true;
    const std::int32_t id = Deploy();
    strategies->Find(id)->live = 0.425f;
    strategies->Find(id)->missing = TroopType::SWORDSMAN;
    messages->shown.clear();
    EXPECT_FALSE(Tap(FORMATION_ITEM, OWN_CELL));
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Square is forming ... (42%)", "Please deploy more Swordsman first."}));
    EXPECT_TRUE(items->PendingNotifications().empty());
    // Here 43.5 becomes 44, while 42.5 above became 42. Rounding halves up would show 43 there, so
    // the two values together pin the rule.
    EXPECT_EQ(PlayerItem_Strategy::MassingPercent(0.435f), 44) << "halves go to the even neighbour";
}

TEST_F(PlayerItem_StrategyTest, MoveMayBeTappedBesideTheFieldAndIsCarriedOutOnTheTick)
{
    StartBattle();
    const std::int32_t id = Deploy();
    // Both row and column lie outside the 12 by 20 field. The cell must reach the formation
    // unchanged, neither refused nor clamped.
    const WarUtils::WarPos beside{-2, 25};
    particles->created.clear();
    ASSERT_TRUE(Tap(FORMATION_ITEM, beside));
    EXPECT_EQ(items->PendingNotifications()[0].Get("t"), 1);
    ASSERT_EQ(particles->created.size(), 1u);
    EXPECT_EQ(particles->created[0].type, WarParticleType::INPUT_CONFIRMED_PARTICLE_EMITTER);
    EXPECT_TRUE(particles->created[0].emitter) << "the accepted-command marker takes the emitter form";
    RunTick();
    EXPECT_EQ(strategies->Find(id)->moves, (std::vector<WarUtils::WarPos>{beside}));

    // The manager's consent is asked at the tap already, so a refused move leaves no record and no
    // waiting state.
    strategies->moveAllowed = false;
    EXPECT_FALSE(Tap(FORMATION_ITEM, OWN_CELL)) << "a refused move is not consumed";
    EXPECT_TRUE(items->PendingNotifications().empty());
}

TEST_F(PlayerItem_StrategyTest, DismissalRecordHoldsNoCellAndDismissesOnTheTick)
{
    StartBattle();
    const std::int32_t id = Deploy();
    items->OnCtrlStrategyItemByActionDismiss(FORMATION_ITEM);
    ASSERT_EQ(items->PendingNotifications().size(), 1u);
    EXPECT_EQ(items->PendingNotifications()[0], (WarCommandRecord{{{"i", FORMATION_ITEM}, {"t", 2}}}));
    RunTick();
    EXPECT_EQ(strategies->Find(id)->dismissals, 1);
    // The record has no "r" or "e", so both read 0 and replace the cell left over from the
    // creation.
    EXPECT_EQ(Card().PendingRow(), 0);
    EXPECT_EQ(Card().PendingCol(), 0);

    // The formation still lives; losing the selection alone is enough to make the dismissal do
    // nothing.
    items->OnSelectedPlayerItem(WB_ITEM);
    items->OnCtrlStrategyItemByActionDismiss(FORMATION_ITEM);
    EXPECT_TRUE(items->PendingNotifications().empty()) << "only the selected card is dismissed";
}

TEST_F(PlayerItem_StrategyTest, ButtonShowsNoCostWhileTheFormationLivesAndItsCostAfterItEnded)
{
    StartBattle();
    const std::int32_t id = Deploy();
    HeadlessPlayerItemBtn* btn = hud->Btn(FORMATION_ITEM);
    ASSERT_NE(btn, nullptr);
    // With a living formation the next command is a move, which costs nothing, so the button stays
    // enabled at 0.
    EXPECT_EQ(btn->cost, 0);
    EXPECT_TRUE(btn->enabled);
    EXPECT_TRUE(btn->living);
    // The formation ends in the manager, without a call to the card; the button catches up on the
    // next tick.
    strategies->Find(id)->living = false;
    RunTick();
    EXPECT_EQ(btn->cost, 300);
    EXPECT_FALSE(btn->living);
}

TEST_F(PlayerItem_StrategyTest, SelectionControlsTheLivingFormation)
{
    StartBattle();
    // The tap inside Deploy has selected the card, so the formation is under control from here on.
    const std::int32_t id = Deploy();
    items->OnSelectedPlayerItem(WB_ITEM);
    EXPECT_FALSE(strategies->Find(id)->controlled);
    items->OnSelectedPlayerItem(FORMATION_ITEM);
    EXPECT_TRUE(strategies->Find(id)->controlled);
    items->OnUnselectedCurrentPlayerItem();
    EXPECT_FALSE(strategies->Find(id)->controlled);
    // -1 stands for no selection.
    EXPECT_EQ(items->CurSelectedItemId(), -1);
}
