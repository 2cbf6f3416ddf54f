/*
 * Drives the troop, commander and formation pickers from the cohort selection window, mostly by
 * clicking a slot and looking at what lands on that window's stack. A test sets the star count,
 * fills the player's panel, clicks a slot's icon and takes the top of the stack as the picker.
 * Picks are then read back from the panel, not from the picker. Stars decide what is locked, so
 * they are set before a picker opens. Two helpers turn picker contents into short strings, which
 * keeps expected states and layouts readable in one place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UIScrollView.h"
#include "ui/ArmyUiFixture.h"
#include "ui/SelectCohorts/CohortsCtrl.h"
#include "ui/SelectCohorts/UISelectCohorts.h"
#include "ui/SelectCohorts/UIStrategySelect.h"
#include "ui/SelectCohorts/UITroopsSelect.h"
#include "ui/SelectCohorts/UIWBSelect.h"
#include "ui/UnitDetails/UITroopDetails.h"

namespace {

using Names = std::vector<std::string>;

// A picker's button state: "enabled", "selected", or "locked N".
template <class Picker>
std::string StateOf(const Picker& picker, const std::string& name)
{
    // The order of the checks matters: a chosen button is reported as selected even if its lock is
    // showing too. Contradictory states, such as locked yet clickable, get strings of their own,
    // so they fail a comparison instead of passing as the normal state.
    const UnitPickButton* button = picker.Buttons().Find(name);
    if (button == nullptr) return "missing";
    if (button->SelectedObj->activeSelf()) return button->Btn->isEnabled() ? "selected but enabled" : "selected";
    if (button->LockedObj->activeSelf()) {
        const auto* count =
            button->LockedObj->transform()->Find("StarCountLbl")->gameObject()->GetComponent<engine::UILabel>();
        return (button->Btn->isEnabled() ? "locked but enabled " : "locked ") + count->text();
    }
    return button->Btn->isEnabled() ? "enabled" : "disabled";
}

// Puts the selection window on screen and adds four troop types. SWORDSMAN has no data here, yet
// the troop picker is still expected to list it as locked.
class UnitPickersTest : public ArmyUiFixture {
protected:
    void SetUp() override
    {
        ArmyUiFixture::SetUp();
        profile->curBattle = 5;
        window = dynamic_cast<UISelectCohorts*>(ui().CreateWindow(UISelectCohorts::WND_NAME));
        ASSERT_NE(window, nullptr);
        window->Show();
        AddTroop(TroopType::CAVALRY, "Cavalry");
        AddTroop(TroopType::ARCHER, "Archers");
        AddTroop(TroopType::PIKEMAN, "Pikemen");
        AddTroop(TroopType::PAVISER, "Pavisers");
    }

    CohortsCtrl& Player() { return *window->RHCohorts(); }
    // Loads the player's panel with the given number of troop slots, filled from the left with the
    // names passed. Fewer names than slots leaves the rest empty, which is how tests get an empty
    // slot to click. The commander defaults to WB_ARMS.
    void Fill(int troopSlots, Names troopNames, std::string warBase = "WB_ARMS")
    {
        CohortsDatas data(true);
        data.TroopsCount = troopSlots;
        data.FormationsCount = 6;
        data.TroopsItemList = std::move(troopNames);
        data.WarBaseName = std::move(warBase);
        Player().InitDatas(engine::Color::white(), true, true, data);
    }
    static void Click(engine::Transform* node, const char* path)
    {
        node->Find(path)->gameObject()->GetComponent<engine::UIButton>()->OnClick();
    }
    // Gives null for an empty stack. A dynamic_cast of null is null again, so a click that opened
    // nothing is caught by the ASSERT_NE after each cast.
    UIBehaviour* Top() const { return window->UIWndsStack().empty() ? nullptr : window->UIWndsStack().back(); }

    UISelectCohorts* window = nullptr;
};

TEST_F(UnitPickersTest, TheTroopPickerMarksChosenAndLockedTypes)
{
    SetStars(30);
    Fill(3, {"CAVALRY"});
    // Slot 1 is empty while CAVALRY sits in slot 0, so the selected mark reflects the whole panel,
    // not just the clicked slot.
    Click(Player().transform()->Find("TroopsRoot")->GetChild(1), "IconBg");
    auto* picker = dynamic_cast<UITroopsSelect*>(Top());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(StateOf(*picker, "CAVALRY"), "selected");
    EXPECT_EQ(StateOf(*picker, "PAVISER"), "enabled");
    // At 30 stars PAVISER is open, while SWORDSMAN shows the 42 stars it needs.
    EXPECT_EQ(StateOf(*picker, "SWORDSMAN"), "locked 42");
}

TEST_F(UnitPickersTest, TheCommanderPickerMarksThePanelsCommander)
{
    struct Case {
        int stars;
        std::string cavalry, archer;
    };
    // The star limits are inclusive: 35 stars still lock WB_CAVALRY, which needs 36, and exactly
    // 36 opens it. WB_ARCHER opens at exactly 45 in the same way.
    for (const Case& c :
         {Case{35, "locked 36", "locked 45"}, Case{36, "enabled", "locked 45"}, Case{45, "enabled", "enabled"}}) {
        SCOPED_TRACE(c.stars);
        SetStars(c.stars);
        Fill(1, {"CAVALRY"});
        Click(Player().transform()->Find("WBRoot")->GetChild(0), "IconBg");
        auto* picker = dynamic_cast<UIWBSelect*>(Top());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(StateOf(*picker, "WB_ARMS"), "selected");
        EXPECT_EQ(StateOf(*picker, "WB_CAVALRY"), c.cavalry);
        EXPECT_EQ(StateOf(*picker, "WB_ARCHER"), c.archer);
        // Empties the stack so that the next pass starts without this picker, and Top() then
        // refers to the one opened with the new star count.
        window->ClearUIStack();
    }
}

TEST_F(UnitPickersTest, APickLandsInItsSlotAsThePickerLeavesAndBeforeTheStackSaysItIsEmpty)
{
    SetStars(30);
    Fill(2, {"CAVALRY"});
    std::vector<std::string> seenAtClear;
    // The listener reads the panel at the very moment the stack reports itself empty. Were the
    // pick stored after that event, it would record "none" instead of PIKEMAN, and code reacting
    // to the event would see an outdated selection.
    ClientEventManager::Instance().Register(ClientEvent::CE_COHORTS_WNDS_STACK_CLEARED,
                                            Callback<void(const std::any&)>::FromLambda([&](const std::any&) {
                                                const Names troops = Player().GetSelectedTroopName();
                                                seenAtClear.push_back(troops.size() > 1 ? troops[1] : "none");
                                            }));
    engine::Transform* slot = Player().transform()->Find("TroopsRoot")->GetChild(1);
    Click(slot, "IconBg");
    auto* picker = dynamic_cast<UITroopsSelect*>(Top());
    ASSERT_NE(picker, nullptr);
    // A single click on a candidate does it all: the picker hides, the stack empties and slot 1
    // takes the troop.
    Click(picker->transform()->GetChild(0)->Find("PIKEMAN"), "Bg");
    EXPECT_FALSE(picker->IsDisplaying());
    EXPECT_TRUE(window->UIWndsStack().empty());
    EXPECT_EQ(Player().GetSelectedTroopName(), (Names{"CAVALRY", "PIKEMAN"}));
    // One entry also means that the event fired just once for the pick.
    EXPECT_EQ(seenAtClear, Names{"PIKEMAN"});

    // Closed without a pick: the slot keeps what it held.
    Click(slot, "IconBg");
    // Clearing the stack stands for leaving without a choice. The slot is filled by now, so losing
    // its troop would show.
    window->ClearUIStack();
    EXPECT_EQ(Player().GetSelectedTroopName(), (Names{"CAVALRY", "PIKEMAN"}));
}

TEST_F(UnitPickersTest, AnInfoWindowOverThePickerReturnsToItWithoutAPick)
{
    SetStars(30);
    Fill(1, {"CAVALRY"});
    Click(Player().transform()->Find("TroopsRoot")->GetChild(0), "IconBg");
    auto* picker = dynamic_cast<UITroopsSelect*>(Top());
    ASSERT_NE(picker, nullptr);
    // Info buttons work on disabled candidates too.
    Click(picker->transform()->GetChild(0)->Find("CAVALRY"), "Infos");
    EXPECT_NE(dynamic_cast<UITroopDetails*>(Top()), nullptr);
    EXPECT_EQ(window->UIStackTitleLbl()->text(), "Cavalry");
    window->OnClickUIStackBackBtn();
    // Going back must reveal the very same picker object with its marks intact, not a newly built
    // one.
    EXPECT_EQ(Top(), picker);
    EXPECT_TRUE(picker->IsDisplaying());
    EXPECT_EQ(StateOf(*picker, "CAVALRY"), "selected");
    EXPECT_EQ(Player().GetSelectedTroopName(), Names{"CAVALRY"});
}

// The built groups under "StrategyRoot": titles as "title:<text>@y", buttons as "<name>@x,y <state>".
Names Layout(const UIStrategySelect& picker)
{
    Names layout;
    engine::Transform* root = picker.StrategyRoot();
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        // The marker can sit among the groups but has neither a title nor button parts, so it has
        // to be passed over before the lookups below.
        if (child->gameObject() == picker.IndicatorObj()) continue;
        const engine::Vector3 p = child->localPosition();
        // A child with a "Title" node is a group heading; anything else is read as a button.
        if (engine::Transform* title = child->Find("Title")) {
            layout.push_back("title:" + title->gameObject()->GetComponent<engine::UILabel>()->text() + "@" +
                             std::to_string(static_cast<int>(p.y)));
            continue;
        }
        const bool enabled = child->Find("Bg")->gameObject()->GetComponent<engine::UIButton>()->isEnabled();
        engine::Transform* locked = child->Find("Locked");
        std::string state = enabled ? "on" : "off";
        if (locked->gameObject()->activeSelf())
            state += " " + locked->Find("StarCountLbl")->gameObject()->GetComponent<engine::UILabel>()->text();
        layout.push_back(child->gameObject()->name() + "@" + std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y)) + " " + state);
    }
    return layout;
}

TEST_F(UnitPickersTest, TheFormationPickerGroupsByTroopTypeWithUnlockedFirst)
{
    SetStars(25);
    auto* picker = Window<UIStrategySelect>(UIStrategySelect::WND_NAME);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->ResetData(&Player(), 0, {"PIKEMAN", "PAVISER"}, engine::Color::white(), true, true));
    // Each group takes 160 units of height: headings at -20, -180 and -340, with buttons 80 below
    // their heading. Buttons are 120 apart and centred, so four run from -180 to 180 and a single
    // one sits at 0. With 25 stars, the Paviser formations needing 26 and 29 follow the two open
    // ones, and the mixed formation gets a group of its own at the end.
    EXPECT_EQ(Layout(*picker), (Names{
                                   "title:Pikemen@-20",
                                   "SQUARE_CLOSE_PIKEMAN@-180,-100 on",
                                   "THREE_LINES_CLOSE_PIKEMAN@-60,-100 on",
                                   "THREE_LINES_V_CLOSE_PIKEMAN@60,-100 on",
                                   "WEDGE_CLOSE_PIKEMAN@180,-100 on",
                                   "title:Pavisers@-180",
                                   "THREE_LINES_CLOSE_PAVISER@-180,-260 on",
                                   "THREE_LINES_V_CLOSE_PAVISER@-60,-260 on",
                                   "WEDGE_CLOSE_PAVISER@60,-260 off 26",
                                   "SQUARE_CLOSE_PAVISER@180,-260 off 29",
                                   "title:MIX@-340",
                                   "MIX_SQUARE_PIKEMAN_PAVISER@0,-420 off 30",
                               }));
    ASSERT_NE(picker->FirstEnabledBtnTrans(), nullptr);
    EXPECT_EQ(picker->FirstEnabledBtnTrans()->gameObject()->name(), "SQUARE_CLOSE_PIKEMAN");
    EXPECT_TRUE(picker->IndicatorObj()->activeSelf());
    // With the last argument true the marker stands on the first button that can be clicked, so a
    // tutorial never points at a locked one.
    EXPECT_EQ(picker->IndicatorObj()->transform()->position(), picker->FirstEnabledBtnTrans()->position());

    // A second opening replaces the buttons and, without the tutorial, hides the marker.
    ASSERT_TRUE(picker->ResetData(&Player(), 0, {"CAVALRY"}, engine::Color::white(), true, false));
    EXPECT_EQ(Layout(*picker).front(), "title:Cavalry@-20");
    // One heading and four buttons: the twelve entries of the first opening are gone.
    EXPECT_EQ(Layout(*picker).size(), 5u);
    EXPECT_FALSE(picker->IndicatorObj()->activeSelf());
    // Nothing to offer: the picker is left as it was.
    EXPECT_FALSE(picker->ResetData(&Player(), 0, {}, engine::Color::white(), true, false));
    EXPECT_EQ(Layout(*picker).size(), 5u);
}

TEST_F(UnitPickersTest, WithNoFormationForTheTroopsTheMarkerWalksTheEmptyTroopSlots)
{
    Fill(3, {});
    // Switched off first, so finding it active afterwards proves that the click turned it on.
    Player().IndicatorVObj()->SetActive(false);
    Click(Player().transform()->Find("FormationsRoot")->GetChild(0), "IconBg");
    EXPECT_TRUE(window->UIWndsStack().empty());
    EXPECT_TRUE(Player().IndicatorVObj()->activeSelf());
    // No picker opens without troops. Instead the marker points at the troop slots, and once the
    // click returns it stands on the last of the three empty ones.
    EXPECT_EQ(Player().IndicatorVObj()->transform()->position(), Player().TroopItems()[2]->ItemPos());
}

}  // namespace
