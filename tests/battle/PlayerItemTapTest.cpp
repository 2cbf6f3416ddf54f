#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/PlayerItemsTestRig.h"
#include "battle/WarSystem/Input/WarInputController.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"

namespace {

// Taps by screen position, the way the touch layer delivers them: through the battle's tap
// dispatcher to the selected command item, which finds the cell through the battle camera.
class PlayerItemTapTest : public PlayerItemsRig {
protected:
    void SetUp() override
    {
        PlayerItemsRig::SetUp();
        IWarTapInput::Install(touchLayer);
        // A screen tap reaches the items as the player's entry, through the installed manager.
        IPlayerItemManager::Install(items);
        context->input = &dispatcher;
        StartBattle();
        dispatcher.Reset();
        dispatcher.WarUpdate_Enter();
    }
    void TearDown() override
    {
        dispatcher.Clear();
        IWarTapInput::Install(nullptr);
        IPlayerItemManager::Install(nullptr);
        PlayerItemsRig::TearDown();
    }

    bool TapScreen(std::int32_t itemId, WarUtils::WarPos cell)
    {
        if (items->CurSelectedItemId() != itemId) items->OnSelectedPlayerItem(itemId);
        return touchLayer->DispatchTap(scene->ConvertScenePosToScreenPos(cell));
    }

    // What a tap did: whether it was taken, the records it queued for the next tick, the messages.
    struct Outcome {
        bool taken = false;
        WarCommandRecordList records;
        std::vector<std::string> messages;
        friend bool operator==(const Outcome&, const Outcome&) = default;
    };
    Outcome Play(bool taken)
    {
        Outcome outcome{taken, RunTick(), Messages()};
        messages->shown.clear();
        return outcome;
    }

    std::shared_ptr<NullWarTapInput> touchLayer = std::make_shared<NullWarTapInput>();
    WarInputController dispatcher;
};

TEST_F(PlayerItemTapTest, AScreenTapGivesWhatTheSameCellGivesTheHeadlessRunner)
{
    struct Case {
        const char* name;
        std::int32_t itemId;
        WarUtils::WarPos cell;
    };
    const std::vector<Case> cases = {
        {"a commander move to the top-left cell", WB_ITEM, {0, 0}},
        {"a commander move to the bottom-right cell", WB_ITEM, {11, 19}},
        {"troops deployed in the own area", TROOP_ITEM, OWN_CELL},
        {"troops refused outside the own area", TROOP_ITEM, NEUTRAL_CELL},
        {"the formation moved", FORMATION_ITEM, {2, 3}},
    };
    // A formation is made once: by a tap on the screen.
    ASSERT_TRUE(TapScreen(FORMATION_ITEM, {6, 16}));
    RunTick();
    ASSERT_EQ(strategies->createCalls.size(), 1u);
    EXPECT_EQ(strategies->createCalls[0].row, 6);
    EXPECT_EQ(strategies->createCalls[0].col, 16);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome byScreen = Play(TapScreen(c.itemId, c.cell));
        const Outcome byCell = Play(Tap(c.itemId, c.cell));
        EXPECT_TRUE(byScreen.taken);
        EXPECT_EQ(byScreen, byCell);
    }
    ASSERT_EQ(warBases->moves.size(), 4u);
    EXPECT_EQ(warBases->moves[0].second, (WarUtils::WarPos{0, 0}));
    EXPECT_EQ(troops->creates.size(), 2u);
    EXPECT_EQ(strategies->formations.at(7).moves.size(), 2u);
}

TEST_F(PlayerItemTapTest, ATapBesideTheFieldIsLeftToOthers)
{
    ASSERT_TRUE(Tap(FORMATION_ITEM, {6, 16}));
    RunTick();
    ASSERT_TRUE(strategies->IsStrategyLiving(7));
    for (const WarUtils::WarPos beside : {WarUtils::WarPos{5, -1}, WarUtils::WarPos{12, 4}}) {
        for (const std::int32_t itemId : {WB_ITEM, TROOP_ITEM, FORMATION_ITEM}) {
            SCOPED_TRACE(std::to_string(itemId));
            EXPECT_FALSE(TapScreen(itemId, beside));
            EXPECT_TRUE(RunTick().empty());
        }
    }
    // A formation's move no longer takes a cell off the field from a tap there.
    EXPECT_TRUE(strategies->formations.at(7).moves.empty());
    EXPECT_TRUE(warBases->moves.empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PlayerItemTapTest, OnlyTheSelectedItemListens)
{
    EXPECT_EQ(dispatcher.HandlerCount(), 0);
    EXPECT_FALSE(touchLayer->DispatchTap(scene->ConvertScenePosToScreenPos(OWN_CELL))) << "nothing selected";
    items->OnSelectedPlayerItem(TROOP_ITEM);
    items->OnSelectedPlayerItem(WB_ITEM);
    EXPECT_EQ(dispatcher.HandlerCount(), 1);
    EXPECT_TRUE(touchLayer->DispatchTap(scene->ConvertScenePosToScreenPos(OWN_CELL)));
    RunTick();
    EXPECT_EQ(warBases->moves.size(), 1u);
    EXPECT_TRUE(troops->creates.empty()) << "the unselected troop card no longer takes taps";

    items->OnUnselectedCurrentPlayerItem();
    EXPECT_EQ(dispatcher.HandlerCount(), 0);
    items->OnSelectedPlayerItem(TROOP_ITEM);
    items->Clear();
    EXPECT_EQ(dispatcher.HandlerCount(), 0) << "a selected item takes its handler along when it goes";
}

}  // namespace
