/*
 * Tests the battle HUD's troop, formation and magic buttons without a battle, by calling the item
 * interface that commands would use and reading the buttons' look. Take asks the HUD interface for
 * a button of some kind and returns the item wrapped round it; updates go in through the item, and
 * results are read from its button. The first tests cover cost, enabling, locking and the per-kind
 * visuals. The last two cover the limited supply of button slots and which of them are visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "support/LogCapture.h"
#include "ui/War/CohortsItemsCtrl.h"
#include "ui/War/MagicCtrlBtnCtrl.h"
#include "ui/War/StrategyCtrlBtnCtrl.h"
#include "ui/War/TroopCtrlBtnCtrl.h"
#include "ui/War/UITapSound.h"
#include "ui/War/UIWar.h"
#include "ui/War/UIWarBridge.h"
#include "ui/War/WarHudColors.h"
#include "ui/WarUiFixture.h"

namespace {

using Kind = IPlayerItemHud::ButtonKind;

// The committed HUD template with no battle behind it: the buttons as the command items drive them
// through the HUD's button interface.
class WarButtonsTest : public WarUiFixture {
protected:
    void SetUp() override
    {
        WarUiFixture::SetUp();
        hud = dynamic_cast<UIWar*>(ui().CreateWindow("UIWar"));
        ASSERT_NE(hud, nullptr);
    }
    // The cast is unchecked, so it relies on the interface handing out UIPlayerItemBtn objects; a
    // null result stays null. The last number is a stock count for magic buttons.
    std::shared_ptr<UIPlayerItemBtn> Take(Kind kind, int itemId, int cost = 3, int unitsOrCount = 15)
    {
        return std::static_pointer_cast<UIPlayerItemBtn>(items.GetItemBtn(kind, itemId, "ICON", cost, unitsOrCount));
    }
    // Reads the child's own active flag, so a hidden parent does not affect the answer.
    static bool Shown(PlayerItemBtnCtrl* btn, const char* child)
    {
        return btn->transform()->Find(child)->gameObject()->activeSelf();
    }

    UIWar* hud = nullptr;
    // Never connected to hud by the tests themselves, yet the buttons it hands out are those
    // counted through hud->Cohorts() in the last test.
    UIPlayerItemHud items;
};

TEST_F(WarButtonsTest, ACostHidesItsStarAtZeroAndShowsItAgain)
{
    const auto item = Take(Kind::TROOP, 1, 3);
    PlayerItemBtnCtrl* btn = item->Btn();
    auto* cost = btn->transform()->Find("Star")->gameObject()->GetComponent<engine::UILabel>();
    EXPECT_TRUE(Shown(btn, "StarIcon"));
    EXPECT_EQ(cost->text(), "3");
    // At cost 0 both the icon and the number vanish, so no lone "0" is left. Going back to 3 must
    // restore both, since the same button is reused.
    item->UpdateCommandPoint(0);
    EXPECT_FALSE(Shown(btn, "StarIcon"));
    EXPECT_FALSE(Shown(btn, "Star"));
    item->UpdateCommandPoint(3);
    EXPECT_TRUE(Shown(btn, "StarIcon"));
    EXPECT_TRUE(Shown(btn, "Star"));
    EXPECT_EQ(cost->text(), "3");
}

// Not affordable is the background colour, never the kit's disabled button, and a lock shows at
// once (without waiting for the next change of the enabled state).
TEST_F(WarButtonsTest, EnabledIsTheBackgroundAndALockShowsAtOnce)
{
    const auto item = Take(Kind::TROOP, 1);
    PlayerItemBtnCtrl* btn = item->Btn();
    auto* kitButton = btn->gameObject()->GetComponent<engine::UIButton>();
    item->UpdateUIEnable(true);
    EXPECT_EQ(btn->Background()->color(), WarHudColors::WBColor);
    item->UpdateUIEnable(false);
    EXPECT_EQ(btn->Background()->color(), WarHudColors::DISABLE_BTN_COLOR);
    EXPECT_TRUE(kitButton->isEnabled());

    // Made affordable again first, so that the darker background below can come from the lock
    // alone.
    item->UpdateUIEnable(true);
    item->SetCtrlLocked(true);
    EXPECT_FALSE(btn->IsCtrlEnabled());
    EXPECT_EQ(btn->Background()->color(), WarHudColors::DISABLE_BTN_COLOR);
    item->SetCtrlLocked(false);
    EXPECT_TRUE(btn->IsCtrlEnabled());
    // Unlocking brings the colour back without another UpdateUIEnable call: the button has to
    // remember its enabled state while locked.
    EXPECT_EQ(btn->Background()->color(), WarHudColors::WBColor);
}

TEST_F(WarButtonsTest, PressDownPlaysTheTapSoundUnlessLocked)
{
    int taps = 0;
    // The hook is shared, not tied to one button, and this lambda refers to a local counter. It
    // has to be removed at the end of the test, or a later press would write to a variable that no
    // longer exists.
    UITapSound::Install([&] { ++taps; });
    const auto item = Take(Kind::TROOP, 1);
    PlayerItemBtnCtrl* btn = item->Btn();
    btn->OnPress(false);
    EXPECT_EQ(taps, 0);
    btn->OnPress(true);
    EXPECT_EQ(taps, 1);
    item->SetCtrlLocked(true);
    // The count stays at 1, so a locked button is silent even on a real press.
    btn->OnPress(true);
    EXPECT_EQ(taps, 1);
    UITapSound::Install(nullptr);
}

// The item reports the formation's state, then its live bar; the button shows mask, dismiss zone,
// icon colour, live bar and flash from them.
TEST_F(WarButtonsTest, AFormationButtonFollowsItsFormationTickByTick)
{
    // The first three values are what the item is told, the other five what the button must then
    // show.
    struct Step {
        const char* name;
        bool living;
        bool massing;
        float live;
        bool mask, dismiss, colouredIcon, bar, flash;
    };
    const Step steps[] = {
        {"no formation yet", false, false, 0.0f, false, false, false, false, false},
        {"massing", true, true, 1.0f, true, true, false, true, true},
        {"formed and hit", true, false, 0.6f, false, true, true, true, false},
        {"ended", false, false, 0.0f, false, false, false, false, false},
    };
    const auto item = Take(Kind::FORMATION, 5);
    auto* btn = dynamic_cast<StrategyCtrlBtnCtrl*>(item->Btn());
    ASSERT_NE(btn, nullptr);
    // The item stays selected throughout, so changes in the dismiss zone come from the formation's
    // state alone.
    item->SetSelected(true);
    // One button goes through all the steps, so each must also undo the one before. After massing,
    // for example, the mask and flash have to go, the icon turns from black to the player's colour
    // and the bar falls from 1.0 to 0.6.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        item->UpdateStrategyState(step.living, step.massing);
        item->UpdateLiveBar(step.live);
        EXPECT_EQ(btn->IsMaskShown(), step.mask);
        EXPECT_EQ(btn->IsDismissZoneShown(), step.dismiss);
        EXPECT_EQ(btn->Icon()->color(), step.colouredIcon ? WarHudColors::PLAYER_MAIN_COLOR : engine::Color::black());
        EXPECT_EQ(btn->IsLiveBarShown(), step.bar);
        EXPECT_EQ(btn->IsFlashShown(), step.flash);
        // The fill is compared just where the bar is visible; its value while hidden is left open.
        if (step.bar) {
            EXPECT_FLOAT_EQ(btn->LiveFill(), step.live);
        }
    }
}

TEST_F(WarButtonsTest, AMagicButtonWithoutStockShowsTheDisabledIconAndTheAddSign)
{
    const auto item = Take(Kind::MAGIC, 9, 0, 1);
    auto* btn = dynamic_cast<MagicCtrlBtnCtrl*>(item->Btn());
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->IconPath(), "UI/Textures/MagicIcons/ICON");
    // Running out swaps the icon for its _DISABLE version, turns the count white and shows the add
    // sign. Restocking to 1 must reverse all three.
    item->UpdateCount(0);
    EXPECT_EQ(btn->IconPath(), "UI/Textures/MagicIcons/ICON_DISABLE");
    EXPECT_EQ(btn->CountLbl()->color(), engine::Color::white());
    EXPECT_TRUE(btn->IsAddIconShown());
    item->UpdateCount(1);
    EXPECT_EQ(btn->IconPath(), "UI/Textures/MagicIcons/ICON");
    EXPECT_EQ(btn->CountLbl()->color(), WarHudColors::GoldTextUIColor);
    EXPECT_FALSE(btn->IsAddIconShown());
}

// Slots go out in the order asked for; a row without a slot left gives no button and says so.
TEST_F(WarButtonsTest, MoreItemsThanSlotsGetNoButtonAndALoggedError)
{
    LogCapture log;
    // One child of the row is not a slot for handing out, hence the minus one.
    const int slots = hud->Cohorts()->StrategyBtnsRoot()->childCount() - 1;
    ASSERT_GE(slots, 6);
    for (int i = 0; i < slots; ++i) ASSERT_NE(Take(Kind::FORMATION, 10 + i), nullptr);
    // Checked before the extra request, so the error found next must come from the overflow and
    // not from an ordinary handout.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
    EXPECT_EQ(items.GetItemBtn(Kind::FORMATION, 99, "ICON", 3, 0), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "no formation button slot left")) << log.Dump();

    // Troop and magic rows hold three each. With one refused request per row, the log ends at
    // exactly three errors.
    for (int i = 0; i < 3; ++i) ASSERT_NE(Take(Kind::TROOP, 20 + i), nullptr);
    EXPECT_EQ(items.GetItemBtn(Kind::TROOP, 98, "ICON", 3, 0), nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_NE(Take(Kind::MAGIC, 30 + i), nullptr);
    EXPECT_EQ(items.GetItemBtn(Kind::MAGIC, 97, "ICON", 0, 1), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << log.Dump();
}

TEST_F(WarButtonsTest, UnusedSlotsAreHiddenAndShowAllShowsOnlyTheHandedOutOnes)
{
    CohortsItemsCtrl* zone = hud->Cohorts();
    Take(Kind::WAR_BASE, 0);
    Take(Kind::FORMATION, 1);
    Take(Kind::FORMATION, 2);
    Take(Kind::FORMATION, 3);
    // Hides the slots that were not handed out. The war base button is not counted, so four items
    // still give three active formation buttons.
    hud->AdjustUI();
    EXPECT_EQ(zone->GetActivedFormationBtnsCount(), 3);
    EXPECT_FALSE(zone->StrategyBtnsRoot()->GetChild(4)->gameObject()->activeSelf());
    // An index of -1 stands for all formation slots. Showing all again must bring back the three
    // in use and leave the unused child 4 hidden, or empty buttons would appear in the row.
    zone->HideStrategyItemByIndex(-1);
    EXPECT_EQ(zone->GetActivedFormationBtnsCount(), 0);
    zone->ShowStrategyItemByIndex(-1);
    EXPECT_EQ(zone->GetActivedFormationBtnsCount(), 3);
    EXPECT_FALSE(zone->StrategyBtnsRoot()->GetChild(4)->gameObject()->activeSelf());
}

}  // namespace
