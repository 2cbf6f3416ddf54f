/*
 * Checks the command items a player has in battle and the texts an army is stored in. The fixture
 * tests start a battle, in which the manager turns the player's army into numbered items, and then
 * select, lock, tap and clear them. The text tests need no battle: they call static functions that
 * write an army to a string or read one into a PlayerInfos. Two formats exist, a saved one with
 * names, which is repaired where possible, and a two-player one with numbers, which is accepted or
 * refused as a whole.
 */
#include <gtest/gtest.h>

#include "battle/PlayerItemsTestRig.h"

class PlayerItemManagerTest : public PlayerItemsRig {};

TEST_F(PlayerItemManagerTest, ItemsOfEachHumanPlayerAreCommanderArmyThenSpellsInCatalogueOrder)
{
    StartBattle();
    std::vector<std::int32_t> ids;
    std::vector<std::string> typeIds;
    for (const auto& item : items->PlayerItemList()) {
        ids.push_back(item->ItemId());
        typeIds.push_back(item->TypeId());
    }
    // Ids follow creation order: the commander is 0, the army comes next, and the spells take what
    // follows.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5})) << "the computer has no command items";
    EXPECT_EQ(typeIds, (std::vector<std::string>{"WB_WB_ARMS", "TROOP_SWORDSMAN", "FORMATION_SQUARE_CLOSE_SWORDSMAN",
                                                 "MAGIC_FIRE", "MAGIC_ROCK", "MAGIC_HEAL"}));
    EXPECT_EQ(items->GetWarBaseItemByPlayerId(0), Item(WB_ITEM));
    // ROCK keeps its item and its id 4 without a button, so ids and button positions must not be
    // mixed up.
    EXPECT_EQ(hud->buttonOrder, (std::vector<std::int32_t>{0, 1, 2, 3, 5})) << "ROCK has no data, so no button";

    // An id is the player's number times 100 plus the index: 1 * 100 + 3 = 103.
    EXPECT_EQ(PlayerItemManager::CalItemId(1, 3), 103);
    items->CreatePlayerItem(1, "TROOP_ARCHER", 3);
    // Index 100 would give id 200, which is index 0 of player 2, so no item is made.
    items->CreatePlayerItem(1, "TROOP_ARCHER", 100);
    EXPECT_NE(Item(103), nullptr);
    EXPECT_EQ(Item(200), nullptr) << "an index must stay below 100";
}

TEST_F(PlayerItemManagerTest, TypeIdWithoutAKindPrefixMakesAnItemThatDoesNothing)
{
    army = {"BANNER_RED"};
    players->SetPlayerItems(0, army);
    StartBattle();
    PlayerItem* item = Item(1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ItemBtnCtrl(), nullptr);
    EXPECT_FALSE(Tap(1, OWN_CELL));
    // A command record that reaches an item without a kind must leave it as it was, with no error
    // and still waiting.
    items->ProcessItems({WarCommandRecord{{{"i", 1}, {"r", 5}, {"e", 17}}}});
    EXPECT_EQ(item->ProcessError(), ErrorType::NONE);
    EXPECT_TRUE(item->IsWaitingCMD());
}

TEST_F(PlayerItemManagerTest, LookupsOnEmptyListsAndUnknownFormationsAnswerNone)
{
    army = {};
    players->SetPlayerItems(0, army);
    StartBattle(false);
    EXPECT_EQ(items->GetMyTroopItemByIndex(0), nullptr);
    EXPECT_EQ(items->GetMyStrategyItemByIndex(3), nullptr);
    EXPECT_EQ(items->GetMyMagicItemByIndex(0), nullptr);
    EXPECT_EQ(items->GetMyStrategyItemByStrategyId(7), nullptr);
    EXPECT_EQ(items->GetCurSelectedPlayerItem(), nullptr);
    // Locking by index falls back to the last item when the index is too high, so an empty list
    // needs its own way out.
    items->SetMyTroopItemsLocked(true, 2);
    items->SetMyStrategyItemsLocked(true, -1);
    // An unknown id leaves the selection at -1, the value for nothing selected.
    items->OnSelectedPlayerItem(42);
    EXPECT_EQ(items->CurSelectedItemId(), -1);
}

TEST_F(PlayerItemManagerTest, PressingTheSelectedItemAgainKeepsTheSelection)
{
    StartBattle();
    items->OnSelectedPlayerItem(TROOP_ITEM);
    // A second press is not a toggle; only choosing another item takes the selection away.
    items->OnSelectedPlayerItem(TROOP_ITEM);
    EXPECT_EQ(items->CurSelectedItemId(), TROOP_ITEM);
    EXPECT_TRUE(Item(TROOP_ITEM)->IsSelected());
    items->OnSelectedPlayerItem(WB_ITEM);
    EXPECT_FALSE(Item(TROOP_ITEM)->IsSelected());
    EXPECT_TRUE(Item(WB_ITEM)->IsSelected());
    items->SetMyWarBaseItemLocked(true);
    EXPECT_TRUE(hud->Btn(WB_ITEM)->locked);
    // There is a single troop item, so index 5 is brought back to it.
    items->SetMyTroopItemsLocked(true, 5);
    EXPECT_TRUE(Item(TROOP_ITEM)->IsLocked()) << "past the end: the last one";
}

TEST_F(PlayerItemManagerTest, ClearDropsItemsQueueAndSelection)
{
    StartBattle();
    // Clear is called after an accepted tap, so it has to cope with a battle already in use and
    // not just a fresh one.
    ASSERT_TRUE(Tap(TROOP_ITEM, OWN_CELL));
    items->Clear();
    EXPECT_TRUE(items->PlayerItemList().empty());
    EXPECT_TRUE(items->PendingNotifications().empty());
    EXPECT_EQ(items->CurSelectedItemId(), -1);
    // The event manager is a shared instance that outlives the items; a callback left behind would
    // refer to an item that is gone.
    EXPECT_EQ(ClientEventManager::Instance().CallbackCount(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE), 0)
        << "the spell items stopped listening";
}

TEST(PlayerItemManagerArmyTextTest, ArmyTextsJoinTheCommanderAndThePrefixedItems)
{
    // The commander is written as it stands, while troops and formations receive their kind's
    // prefix.
    EXPECT_EQ(PlayerItemManager::GetItemString("WB_ARMS", {"CAVALRY"}, {}), "WB_ARMS,TROOP_CAVALRY");
    EXPECT_EQ(PlayerItemManager::GetItemString("WB_ARMS", {"CAVALRY", "ARCHER"}, {"SQUARE_CLOSE_ARCHER"}),
              "WB_ARMS,TROOP_CAVALRY,TROOP_ARCHER,FORMATION_SQUARE_CLOSE_ARCHER");
    // The comma after the commander is written even without items, so a reader meets an empty
    // field there.
    EXPECT_EQ(PlayerItemManager::GetItemString(TroopType::WB_ARMS, {}), "WB_ARMS,");
    // Works in the other direction: it keeps the entries with the given prefix, strips it, and
    // passes over the rest.
    EXPECT_EQ(PlayerItemManager::UnpackedItemNameList("TROOP_", {"TROOP_CAVALRY", "FORMATION_SQUARE_CLOSE_SWORDSMAN"}),
              (std::vector<std::string>{"CAVALRY"}));
    PlayerInfos infos(0);
    PlayerItemManager::ResetPlayerItems(infos, "WB_CAVALRY", {"ARCHER"}, {"SQUARE_CLOSE_ARCHER"});
    EXPECT_EQ(infos.WBType, TroopType::WB_CAVALRY);
    EXPECT_EQ(infos.Items, (std::vector<std::string>{"TROOP_ARCHER", "FORMATION_SQUARE_CLOSE_ARCHER"}));
}

TEST(PlayerItemManagerArmyTextTest, SavedArmyTextIsReadStrictlyAgainstTheCatalogues)
{
    struct Case {
        const char* name;
        const char* text;
        TroopType warBase;
        std::vector<std::string> items;
    };
    // A bad commander discards the whole text, including valid troops, in favour of the default
    // army. A bad item costs only itself. In the long row ARCHER, PIKEMAN and CAVALRY fill the
    // three troop places, so SWORDSMAN at the end is surplus, and MAGIC_FIRE goes because an army
    // holds just troops and formations.
    const Case cases[] = {
        {"the default army", "WB_ARMS,TROOP_CAVALRY", TroopType::WB_ARMS, {"TROOP_CAVALRY"}},
        {"empty field dropped", "WB_ARCHER,", TroopType::WB_ARCHER, {}},
        {"unknown commander: the default army", "WB_NOPE,TROOP_ARCHER", TroopType::WB_ARMS, {"TROOP_CAVALRY"}},
        {"troop as commander: the default army", "ARCHER,TROOP_ARCHER", TroopType::WB_ARMS, {"TROOP_CAVALRY"}},
        {"hidden commander is not the player's", "WB_HIDDEN", TroopType::WB_ARMS, {"TROOP_CAVALRY"}},
        {"unknown, uncommanded, repeated and surplus troops dropped",
         "WB_ARMS,TROOP_ARCHER,,TROOP_NOPE,TROOP_ARCHER,TROOP_OBSTACLE_DOOR,MAGIC_FIRE,TROOP_PIKEMAN,TROOP_CAVALRY,"
         "TROOP_SWORDSMAN",
         TroopType::WB_ARMS,
         {"TROOP_ARCHER", "TROOP_PIKEMAN", "TROOP_CAVALRY"}},
        {"formations kept in order, unknown ones dropped",
         "WB_ARMS,FORMATION_SQUARE_CLOSE_ARCHER,FORMATION_NONE,TROOP_ARCHER,FORMATION_SQUARE_CLOSE_PIKEMAN",
         TroopType::WB_ARMS,
         {"FORMATION_SQUARE_CLOSE_ARCHER", "TROOP_ARCHER", "FORMATION_SQUARE_CLOSE_PIKEMAN"}},
    };
    LogCapture logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfos infos(0);
        // No case expects this troop in its result, so a read that adds to the old items instead
        // of replacing them is noticed.
        infos.Items = {"TROOP_SWORDSMAN"};
        PlayerItemManager::ResetPlayerItemsByItemString(infos, c.text);
        EXPECT_EQ(infos.WBType, c.warBase);
        EXPECT_EQ(infos.Items, c.items);
    }
    PlayerInfos kept(0);
    kept.WBType = TroopType::WB_CAVALRY;
    kept.Items = {"TROOP_ARCHER"};
    // Differs from a text with only a commander, such as "WB_ARCHER,", which does empty the item
    // list.
    PlayerItemManager::ResetPlayerItemsByItemString(kept, "");
    EXPECT_EQ(kept.WBType, TroopType::WB_CAVALRY) << "an empty text changes nothing";
    EXPECT_EQ(kept.Items, (std::vector<std::string>{"TROOP_ARCHER"}));
}

TEST_F(PlayerItemManagerTest, DroppingTheEmptyFieldOfTheSavedArmyShiftsTheSpellIdsByOne)
{
    // The text holds a commander and one empty field. With that field dropped, the spells begin at
    // id 1: FIRE 1, ROCK 2, HEAL 3, and nothing at 4.
    players->ResetPlayerItemsByItemString(0, "WB_ARMS,");
    ASSERT_NE(players->GetPlayerInfosByPlayerId(0), nullptr);
    EXPECT_TRUE(players->GetPlayerInfosByPlayerId(0)->Items.empty());
    StartBattle();
    ASSERT_NE(Item(1), nullptr);
    EXPECT_EQ(Item(1)->TypeId(), "MAGIC_FIRE") << "the empty field would have taken id 1";
    EXPECT_EQ(Item(3)->TypeId(), "MAGIC_HEAL");
    EXPECT_EQ(Item(4), nullptr);
    // Writing the army again yields the text it was read from, trailing comma included.
    EXPECT_EQ(players->GetItemString(0), "WB_ARMS,");
}

TEST(PlayerItemManagerArmyTextTest, TwoPlayerArmyTextIsWrittenAsNumbers)
{
    // The fields are commander, troops and formations, separated by semicolons. Troops and
    // formations are numbered separately: 5 is PIKEMAN in the second field and SQUARE_CLOSE_ARCHER
    // in the third.
    EXPECT_EQ(
        PlayerItemManager::GetItemStringForPVP("WB_ARMS", {"ARCHER", "PIKEMAN", "CAVALRY"}, {"SQUARE_CLOSE_ARCHER"}),
        "9;2,5,6;5");
    // Both semicolons are written even when a field is empty, since the reader refuses a text with
    // fewer than three fields.
    EXPECT_EQ(PlayerItemManager::GetItemStringForPVP("", {"ARCHER"}, {}), ";2;");
}

TEST(PlayerItemManagerArmyTextTest, TwoPlayerArmyTextIsAcceptedOnlyWhenEveryFieldFits)
{
    struct Case {
        const char* name;
        const char* text;
        bool isReady;
        bool accepted;
    };
    // A ready army needs a commander, three troops and four to eight formations, each for a troop
    // it contains. An army still being chosen may fall short of that, but the upper limits and the
    // checks on each number apply to it too.
    const Case cases[] = {
        {"ready: three troops, four fitting formations", "9;2,5,6;5,6,18,22", true, true},
        {"ready: eight formations", "9;2,5,6;5,6,7,8,18,19,20,22", true, true},
        {"ready: two troops", "9;2,5;5,6,18,19", true, false},
        {"ready: three formations", "9;2,5,6;5,6,18", true, false},
        {"ready: no commander", ";2,5,6;5,6,18,22", true, false},
        {"formation of a troop not in the army", "9;2,5,6;5,6,18,3", true, false},
        {"nine formations", "9;2,5,6;5,6,7,8,18,19,20,21,22", false, false},
        {"four troops", "9;2,5,6,1;", false, false},
        {"not ready: partial army", ";2;5", false, true},
        {"not ready: nothing chosen", ";;", false, true},
        {"empty entry", "9;2,,6;", false, false},
        {"not a number", "9;2,x,6;", false, false},
        {"undefined number", "9;2,99,6;", false, false},
        {"uncommanded troop", "9;13;", false, false},
        {"hidden commander", "12;2;", false, false},
        {"two fields", "9;2,5,6", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old army must survive a refusal completely. "9;2,x,6;" starts with a valid
        // commander, so writing fields while still reading would already have replaced WB_CAVALRY.
        PlayerInfos infos(0);
        infos.WBType = TroopType::WB_CAVALRY;
        infos.Items = {"TROOP_SWORDSMAN"};
        EXPECT_EQ(PlayerItemManager::ResetPlayerItemsByItemStringForPVP(infos, c.text, c.isReady), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(infos.WBType, TroopType::WB_CAVALRY) << "a rejected text changes nothing";
            EXPECT_EQ(infos.Items, (std::vector<std::string>{"TROOP_SWORDSMAN"}));
        }
    }
    PlayerInfos infos(0);
    ASSERT_TRUE(PlayerItemManager::ResetPlayerItemsByItemStringForPVP(infos, "9;2,5,6;5,6,18,22", true));
    EXPECT_EQ(infos.WBType, TroopType::WB_ARMS);
    // Troops come before formations, each group in the order of the text. The formation numbers 5,
    // 6, 18 and 22 become the last four names.
    EXPECT_EQ(infos.Items,
              (std::vector<std::string>{"TROOP_ARCHER", "TROOP_PIKEMAN", "TROOP_CAVALRY",
                                        "FORMATION_SQUARE_CLOSE_ARCHER", "FORMATION_THREE_LINES_CLOSE_ARCHER",
                                        "FORMATION_SQUARE_CLOSE_PIKEMAN", "FORMATION_BIG_SQUARE_CAVALRY"}));
    // A fully empty text has no fields at all, yet it passes for a player who is not ready; only
    // readiness makes it an error.
    EXPECT_FALSE(PlayerItemManager::ResetPlayerItemsByItemStringForPVP(infos, "", true));
    EXPECT_TRUE(PlayerItemManager::ResetPlayerItemsByItemStringForPVP(infos, "", false));
}
