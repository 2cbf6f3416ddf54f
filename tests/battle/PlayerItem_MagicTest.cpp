/*
 * Checks what limits spell casting: the stock of the spell and a cap on spells per battle. A cast
 * carried out on the tick sends a stock request, and Count drops when the server accepts it, so
 * AvailableCount has to cover the time in between. The tap checks stock and cap first and queues
 * nothing on refusal; the tick checks both again, since either may have changed. The cap is chosen
 * when the battle starts and is counted separately for each side.
 */
#include <gtest/gtest.h>

#include "battle/PlayerItemsTestRig.h"

class PlayerItem_MagicTest : public PlayerItemsRig {
protected:
    // The cast is unchecked and the pointer is dereferenced, so FIRE_ITEM must exist and be a
    // spell item.
    PlayerItem_Magic& Fire() { return static_cast<PlayerItem_Magic&>(*Item(FIRE_ITEM)); }
    // Taps, runs the tick and lets the server accept every stock request sent meanwhile.
    void CastAndAccept(WarUtils::WarPos cell)
    {
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_TRUE(Tap(FIRE_ITEM, cell));
        RunTick();
        clockSeconds += 1.0;
        // The loop starts at 0 on each call, so requests from earlier casts get Accept again along
        // with the new one.
        for (std::size_t i = 0; i < request->sent.size(); ++i) request->Accept(i);
    }
};

TEST_F(PlayerItem_MagicTest, SpellItemsAreControlledOnlyWhenTheBattleEnablesSpells)
{
    // The first argument switches spells off: the items are still created, but get no control and
    // no button.
    StartBattle(false);
    for (const std::int32_t id : {FIRE_ITEM, ROCK_ITEM, HEAL_ITEM}) {
        SCOPED_TRACE(id);
        ASSERT_NE(Item(id), nullptr);
        EXPECT_FALSE(Item(id)->IsControlled());
        EXPECT_EQ(hud->Btn(id), nullptr);
    }
    EXPECT_EQ(items->GetMyMagicItemByIndex(0), nullptr) << "an empty list answers none";
    EXPECT_FALSE(Tap(FIRE_ITEM, OWN_CELL));
    EXPECT_EQ(static_cast<PlayerItem_Magic*>(Item(FIRE_ITEM))->Count(), PlayerItem_Magic::DEFAULT_COUNT);

    StartBattle(true);
    EXPECT_TRUE(Item(FIRE_ITEM)->IsControlled());
    EXPECT_TRUE(Item(HEAL_ITEM)->IsControlled());
    EXPECT_FALSE(Item(ROCK_ITEM)->IsControlled()) << "no data: disabled";
    ASSERT_NE(hud->Btn(FIRE_ITEM), nullptr);
    EXPECT_EQ(hud->Btn(FIRE_ITEM)->count, 3) << "a new profile holds 3 fire spells";
    EXPECT_EQ(items->GetMyMagicItemByIndex(5), Item(HEAL_ITEM)) << "past the end: the last one";
}

TEST_F(PlayerItem_MagicTest, StockOfOneAllowsOneCastWhileTheReplyIsPending)
{
    // The stock is set before the battle starts, so the item begins with a count of 1.
    profile->SetMagicItemsCountByType(MagicType::FIRE, 1);
    StartBattle();
    ASSERT_TRUE(Tap(FIRE_ITEM, OWN_CELL));
    RunTick();
    EXPECT_EQ(magic->MagicList().size(), 1u);
    ASSERT_EQ(request->sent.size(), 1u);
    EXPECT_EQ(Fire().Count(), 1) << "the count follows the server";
    // One spell in stock minus one request without a reply leaves 0 to cast.
    EXPECT_EQ(Fire().AvailableCount(), 0);

    // The tap is taken although nothing is queued: it opens the get-more window instead of passing
    // to another handler.
    EXPECT_TRUE(Tap(FIRE_ITEM, NEUTRAL_CELL));
    EXPECT_TRUE(items->PendingNotifications().empty()) << "the second cast is not queued";
    EXPECT_EQ(hud->getMoreWnds, (std::vector<MagicType>{MagicType::FIRE}));

    // Acceptance brings profile, item and button down to 0 together, without waiting for a tick.
    request->Accept(0);
    EXPECT_EQ(profile->GetMagicItemsCountByType(MagicType::FIRE), 0);
    EXPECT_EQ(Fire().Count(), 0);
    EXPECT_EQ(hud->Btn(FIRE_ITEM)->count, 0);
    EXPECT_EQ(request->sent.size(), 1u);
}

TEST_F(PlayerItem_MagicTest, StockSpentOnTheTickFailsWithNoMagicAndSendsNothing)
{
    profile->SetMagicItemsCountByType(MagicType::FIRE, 1);
    StartBattle();
    ASSERT_TRUE(Tap(FIRE_ITEM, OWN_CELL));
    // The count falls to 0 after the tap has passed its stock check, so only the check on the tick
    // can stop this cast.
    ClientEventManager::Instance().FireEvent(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE,
                                             std::any(MagicManager::MagicCountInfos(0, MagicType::FIRE)));
    RunTick();
    EXPECT_EQ(Fire().ProcessError(), ErrorType::NO_MAGIC);
    EXPECT_TRUE(magic->MagicList().empty());
    EXPECT_TRUE(request->sent.empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PlayerItem_MagicTest, SeventhSpellOfACampaignBattleIsRefusedWithTheCapMessage)
{
    // A stock of 20 is well above the cap of 6, so the refusal below comes from the cap.
    profile->SetMagicItemsCountByType(MagicType::FIRE, 20);
    StartBattle();
    for (int i = 0; i < 6; ++i) CastAndAccept(OWN_CELL);
    EXPECT_EQ(request->sent.size(), 6u);
    EXPECT_EQ(items->GetRemainedMagicItemsUsage(true), 0);
    // The pair reads as spells left and cap: 0 of 6.
    EXPECT_EQ(hud->limitationUI, (std::pair<int, int>{0, 6}));
    EXPECT_TRUE(Tap(FIRE_ITEM, OWN_CELL));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Max 6 spells per battle!"}));
    EXPECT_TRUE(items->PendingNotifications().empty());

    // The same check on the tick, for a record that got past the tap.
    messages->shown.clear();
    items->ProcessItems({WarCommandRecord{{{"i", FIRE_ITEM}, {"r", 5}, {"e", 17}}}});
    EXPECT_EQ(Fire().ProcessError(), ErrorType::TOUCH_MAGIC_ITEMS_USAGE_LIMITATION);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Max 6 spells per battle!"}));
    EXPECT_EQ(request->sent.size(), 6u) << "no request for a refused spell";
    items->UpdatePlayerItemsUI_PerTick();
    EXPECT_FALSE(hud->Btn(FIRE_ITEM)->enabled);
}

TEST_F(PlayerItem_MagicTest, PvpBattleAllowsFourSpellsPerSide)
{
    context->battleType = BattleType::PVP;
    StartBattle();
    // The type is switched back while the battle runs, yet the cap stays 4, because it was fixed
    // by StartBattle. The next StartBattle picks up the campaign type and gives 6.
    context->battleType = BattleType::CAMPAIGN;
    EXPECT_EQ(items->CurMaxMagicItemUsage(), 4);
    // Four uses fill the cap of 4 for this side and leave the other side's count untouched.
    for (int i = 0; i < 4; ++i) items->IncrMagicItemsUsage(false);
    EXPECT_TRUE(items->CheckIsTouchMagicItemsUsageLimitation(false));
    EXPECT_FALSE(items->CheckIsTouchMagicItemsUsageLimitation(true)) << "each side has its own count";
    StartBattle();
    EXPECT_EQ(items->CurMaxMagicItemUsage(), 6);
    EXPECT_EQ(items->GetRemainedMagicItemsUsage(false), 6) << "every battle starts with the full cap";
}

TEST_F(PlayerItem_MagicTest, SelectionWithoutStockOpensTheGetMoreWindowElseTheTip)
{
    StartBattle();
    items->OnSelectedPlayerItem(FIRE_ITEM);
    EXPECT_TRUE(hud->Btn(FIRE_ITEM)->tipsShown);
    items->OnSelectedPlayerItem(HEAL_ITEM);
    EXPECT_FALSE(hud->Btn(FIRE_ITEM)->tipsShown);
    EXPECT_EQ(hud->getMoreWnds, (std::vector<MagicType>{MagicType::HEAL})) << "no heal spells in a new profile";
    // Selecting the item that is already selected is not ignored: the stock is looked at again and
    // the window opens a second time.
    items->OnSelectedPlayerItem(HEAL_ITEM);
    EXPECT_EQ(hud->getMoreWnds.size(), 2u) << "pressed again";
}
