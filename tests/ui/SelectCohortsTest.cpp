/*
 * Tests army selection without running a battle, from the plain army data up to the window's
 * panels. The first tests build CohortsDatas from progress, stars and saved items and check which
 * slots open and which names survive. The later ones create the window over test data, fill its
 * two panels and drive the picker stack, the slots and the tutorial hints. Panels and stack are
 * linked by client events, which the fixture counts: clearing the stack prompts the player's panel
 * to point at the next missing piece, and a pick that lands reports a changed army.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/WarSystem/Players/PlayerInfos.h"
#include "engine/core/templates/Template.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UIEventListener.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"
#include "ui/ArmyUiFixture.h"
#include "ui/InputController.h"
#include "ui/SelectCohorts/CohortsCtrl.h"
#include "ui/SelectCohorts/CohortsDatas.h"
#include "ui/SelectCohorts/UISelectCohorts.h"
#include "ui/SelectCohorts/UIStrategySelect.h"
#include "ui/SelectCohorts/UITroopsSelect.h"
#include "ui/SelectCohorts/UIWBSelect.h"
#include "ui/War/IHeadLogin.h"

namespace {

using Names = std::vector<std::string>;

// --- the army data ---

TEST(CohortsDatasTest, TheProgressAndTheStarsOpenTheControlledSidesSlots)
{
    struct Case {
        const char* name;
        bool controlled;
        int curBattle, stars;
        int troops, formations;
    };
    // Progress comes first: 99 stars at progress 1 still open one slot of each kind. At progress 5
    // the stars decide the last formation slots, 23 giving four and 24 giving six. The side that
    // is not controlled ignores both numbers.
    const Case cases[] = {
        {"the first battle", true, 0, 0, 1, 1},
        {"progress 1", true, 1, 99, 1, 1},
        {"progress 2", true, 2, 0, 2, 2},
        {"progress 3", true, 3, 0, 3, 3},
        {"progress 5 below 24 stars", true, 5, 23, 3, 4},
        {"progress 5 at 24 stars", true, 5, 24, 3, 6},
        {"the opponent starts from every slot", false, 0, 0, 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CohortsDatas data(c.controlled, c.curBattle, c.stars);
        EXPECT_EQ(data.TroopsCount, c.troops);
        EXPECT_EQ(data.FormationsCount, c.formations);
        // "DEFAULT" stands for a commander slot with nothing in it.
        EXPECT_EQ(data.WarBaseName, "DEFAULT");
    }
}

TEST(CohortsDatasTest, ASavedArmyIsCutToTheOpenSlotsAndToWhatThePlayerMayLead)
{
    // The commander and the items are what was saved, with their prefixes; the last three fields
    // are what must be left, with TROOP_ and FORMATION_ taken off.
    struct Case {
        const char* name;
        bool controlled;
        int curBattle, stars;
        TroopType commander;
        Names items;
        Names troops, formations;
        std::string warBase;
    };
    // Names are filtered before slots are counted. In the second case the door is skipped, ARCHER
    // takes the first place, its repeat is dropped and CAVALRY moves up to the second. Formations
    // differ from troops in that the same one may fill two slots. The opponent's list goes through
    // unfiltered, obstacle included.
    const Case cases[] = {
        {"one troop slot at progress 1",
         true,
         1,
         1,
         TroopType::WB_ARMS,
         {"TROOP_CAVALRY", "TROOP_ARCHER", "FORMATION_THREE_LINES_CAVALRY"},
         {"CAVALRY"},
         {"THREE_LINES_CAVALRY"},
         "WB_ARMS"},
        {"an obstacle gives its place to the next troop",
         true,
         3,
         10,
         TroopType::WB_ARMS,
         {"TROOP_OBSTACLE_DOOR", "TROOP_ARCHER", "TROOP_ARCHER", "TROOP_CAVALRY"},
         {"ARCHER", "CAVALRY"},
         {},
         "WB_ARMS"},
        // Saved while unlocked elsewhere, or edited: a locked unit is not the player's yet.
        {"a troop still locked is left out",
         true,
         3,
         10,
         TroopType::WB_ARMS,
         {"TROOP_PAVISER", "TROOP_PIKEMAN"},
         {"PIKEMAN"},
         {},
         "WB_ARMS"},
        {"a commander still locked leaves the slot empty",
         true,
         3,
         10,
         TroopType::WB_CAVALRY,
         {"TROOP_CAVALRY"},
         {"CAVALRY"},
         {},
         "DEFAULT"},
        {"one formation may stand twice",
         true,
         3,
         30,
         TroopType::WB_ARMS,
         {"TROOP_CAVALRY", "FORMATION_WEDGE_CAVALRY", "FORMATION_WEDGE_CAVALRY"},
         {"CAVALRY"},
         {"WEDGE_CAVALRY", "WEDGE_CAVALRY"},
         "WB_ARMS"},
        {"the opponent keeps what its script names",
         false,
         0,
         0,
         TroopType::WB_HIDDEN,
         {"TROOP_OBSTACLE_DOOR", "TROOP_PIKEMAN", "FORMATION_SQUARE_CLOSE_PIKEMAN"},
         {"OBSTACLE_DOOR", "PIKEMAN"},
         {"SQUARE_CLOSE_PIKEMAN"},
         "WB_HIDDEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so no items or commander carry over from the one before.
        PlayerInfos infos;
        infos.IsControlled = c.controlled;
        infos.WBType = c.commander;
        infos.Items = c.items;
        CohortsDatas data = BuildCohortsDatas(&infos, c.curBattle, c.stars);
        EXPECT_EQ(data.TroopsItemList, c.troops);
        EXPECT_EQ(data.FormationItemList, c.formations);
        EXPECT_EQ(data.WarBaseName, c.warBase);
    }
    // Without player infos there is no army at all: after Trim no slot is left, although progress
    // 5 with 30 stars would open three and six for a controlled side.
    CohortsDatas none = BuildCohortsDatas(nullptr, 5, 30);
    none.Trim();
    EXPECT_EQ(none.TroopsCount, 0);
    EXPECT_EQ(none.FormationsCount, 0);
    EXPECT_EQ(none.WarBaseName, "DEFAULT");
}

// --- the window and its stack ---

class SelectCohortsTest : public ArmyUiFixture {
protected:
    // A failed assertion here keeps the test body from running, so the tests use the window and
    // both panels without checking them again.
    void SetUp() override
    {
        ArmyUiFixture::SetUp();
        // Counting starts before the window exists, so events raised while it is built or filled
        // are in the totals. Tests that care take the count first and compare with that.
        CountEvent(ClientEvent::CE_COHORTS_WNDS_STACK_CLEARED);
        CountEvent(ClientEvent::CE_CONTROLLED_COHORTS_CHANGED);
        // Progress is set before the window is created, so it is built as for a player at progress
        // 2, where Quit is open.
        profile->curBattle = 2;
        window = dynamic_cast<UISelectCohorts*>(ui().CreateWindow(UISelectCohorts::WND_NAME));
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->RHCohorts(), nullptr);
        ASSERT_NE(window->LHCohorts(), nullptr);
    }

    // The player's army is the right-hand panel and the opponent's the left-hand one.
    CohortsCtrl& Player() { return *window->RHCohorts(); }
    CohortsCtrl& Opponent() { return *window->LHCohorts(); }

    // Sets the slot counts and lists directly, without BuildCohortsDatas, so a test can have open
    // slots with nothing in them or names that progress would not allow yet.
    static CohortsDatas Army(int troopSlots, int formationSlots, Names troops, Names formations,
                             std::string warBase = "WB_ARMS", bool controlled = true)
    {
        CohortsDatas data(controlled);
        data.TroopsCount = troopSlots;
        data.FormationsCount = formationSlots;
        data.TroopsItemList = std::move(troops);
        data.FormationItemList = std::move(formations);
        data.WarBaseName = std::move(warBase);
        return data;
    }
    // Passes both flags as true, where the tests pass false twice for a side the player does not
    // choose.
    void FillPlayer(CohortsDatas data) { Player().InitDatas(engine::Color::white(), true, true, std::move(data)); }

    // Looks at the object's own switch and not its parents', so a hidden parent does not matter. A
    // null object counts as inactive, so expecting false also passes when the object is missing.
    bool Active(engine::GameObject* object) const { return object != nullptr && object->activeSelf(); }
    std::string StackTitle() const { return window->UIStackTitleLbl()->text(); }

    UISelectCohorts* window = nullptr;
};

TEST_F(SelectCohortsTest, TheStackShowsItsOverlayWhileItHoldsAWindowAndItsBackButtonFromTwoOn)
{
    window->Show();
    // The windows are held as plain UIBehaviour because the stack treats the pickers alike; only
    // the title depends on which one is on top.
    UIBehaviour* a = Window<UIBehaviour>(UITroopsSelect::WND_NAME);
    UIBehaviour* b = Window<UIBehaviour>(UIWBSelect::WND_NAME);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(Active(window->UIStackObj()));

    window->PushAndShowUIIntoStack(a);
    EXPECT_TRUE(Active(window->UIStackObj()));
    EXPECT_FALSE(Active(window->UIStackBackBtnObj()));
    EXPECT_EQ(StackTitle(), "CHOOSE TROOPS");
    EXPECT_TRUE(a->IsDisplaying());

    window->PushAndShowUIIntoStack(b);
    // The covered window is hidden but stays in the stack, which is what lets the pop below bring
    // it back.
    EXPECT_FALSE(a->IsDisplaying());
    EXPECT_TRUE(b->IsDisplaying());
    EXPECT_TRUE(Active(window->UIStackBackBtnObj()));
    EXPECT_EQ(StackTitle(), "CHOOSE COMMANDER");

    window->PopUIFromStack();
    EXPECT_FALSE(b->IsDisplaying());
    EXPECT_TRUE(a->IsDisplaying());
    EXPECT_FALSE(Active(window->UIStackBackBtnObj()));
    EXPECT_EQ(StackTitle(), "CHOOSE TROOPS");
    // One window is still stacked, so nothing may be announced yet. The event belongs to the stack
    // running empty, not to a pop.
    EXPECT_EQ(Fired(ClientEvent::CE_COHORTS_WNDS_STACK_CLEARED), 0);

    window->PopUIFromStack();
    EXPECT_FALSE(a->IsDisplaying());
    EXPECT_FALSE(Active(window->UIStackObj()));
    EXPECT_EQ(StackTitle(), "");
    EXPECT_EQ(Fired(ClientEvent::CE_COHORTS_WNDS_STACK_CLEARED), 1);

    // Popping an empty stack changes nothing and says nothing.
    window->PopUIFromStack();
    EXPECT_EQ(Fired(ClientEvent::CE_COHORTS_WNDS_STACK_CLEARED), 1);
}

TEST_F(SelectCohortsTest, TheExitButtonAndTheMaskHideEveryStackedWindowAndSayItOnce)
{
    window->Show();
    const char* names[] = {UITroopsSelect::WND_NAME, UIWBSelect::WND_NAME, UIStrategySelect::WND_NAME};
    // Both ways of closing run on the same window, so the second round also shows that the stack
    // can be filled again after being cleared.
    for (const bool byMask : {false, true}) {
        SCOPED_TRACE(byMask ? "mask" : "exit button");
        // Starts the counts again, so each round expects exactly one event and not a running
        // total.
        fired.clear();
        std::vector<UIBehaviour*> stacked;
        for (const char* name : names) {
            // Three windows are stacked, so a single event below means it is sent for the whole
            // clearing and not once per window.
            stacked.push_back(Window<UIBehaviour>(name));
            window->PushAndShowUIIntoStack(stacked.back());
        }
        // The overlay's first child holds both the mask and the exit button. The mask is clicked
        // through an event listener, the exit button through a UIButton.
        engine::Transform* overlay = window->UIStackObj()->transform()->GetChild(0);
        if (byMask)
            Obj(overlay, "UIStackMask")->GetComponent<engine::UIEventListener>()->OnClick();
        else
            Obj(overlay, "UIStackExitBtn")->GetComponent<engine::UIButton>()->OnClick();
        for (UIBehaviour* shown : stacked) EXPECT_FALSE(shown->IsDisplaying());
        EXPECT_TRUE(window->UIWndsStack().empty());
        EXPECT_FALSE(Active(window->UIStackObj()));
        EXPECT_FALSE(Active(window->UIStackBackBtnObj()));
        EXPECT_EQ(Fired(ClientEvent::CE_COHORTS_WNDS_STACK_CLEARED), 1);
    }
    // Clearing an empty stack still tells the panels.
    window->ClearUIStack();
    // One from the mask round, whose counts started at zero, and one from this call.
    // PopUIFromStack differs here: on an empty stack it raises nothing.
    EXPECT_EQ(Fired(ClientEvent::CE_COHORTS_WNDS_STACK_CLEARED), 2);
}

TEST_F(SelectCohortsTest, TheBackKeyPopsTheStackAndPassesOnWhenItIsEmpty)
{
    window->Show();
    window->PushAndShowUIIntoStack(Window<UIBehaviour>(UITroopsSelect::WND_NAME));
    window->PushAndShowUIIntoStack(Window<UIBehaviour>(UIWBSelect::WND_NAME));
    // The top window's own handler is newer and passes the key on to the army window.
    EXPECT_TRUE(InputController::Instance().DispatchBackKey());
    // Each press takes one window off: two go to one, then to none. DispatchBackKey returns true
    // while something handled the key, so the third press returns false and is left for others.
    EXPECT_EQ(window->UIWndsStack().size(), 1u);
    EXPECT_TRUE(InputController::Instance().DispatchBackKey());
    EXPECT_TRUE(window->UIWndsStack().empty());
    EXPECT_FALSE(InputController::Instance().DispatchBackKey());
}

TEST_F(SelectCohortsTest, ProgressOpensQuitAndThePrivacyButtonAboveTheFirstSteps)
{
    for (const int curBattle : {1, 2}) {
        SCOPED_TRACE(curBattle);
        profile->curBattle = curBattle;
        // A new window is created for each value, since the fixture's own was built at progress 2.
        // The boundary lies between the two: at 1 both buttons are closed, at 2 both are open.
        auto* fresh = dynamic_cast<UISelectCohorts*>(ui().CreateWindow(UISelectCohorts::WND_NAME));
        ASSERT_NE(fresh, nullptr);
        fresh->Show();
        EXPECT_EQ(fresh->QuitBtn()->isEnabled(), curBattle > 1);
        EXPECT_EQ(Active(fresh->ChatBtnObj()), curBattle > 1);
    }
}

TEST_F(SelectCohortsTest, TheHeaderRefreshGoesWithTheWindow)
{
    login->coin[0] = 7;
    login->RunUpdateAttrCalls();
    engine::Transform* head = window->transform()->Find("HeadRoot");
    EXPECT_EQ(head->Find("coin/value")->gameObject()->GetComponent<engine::UILabel>()->text(), "37");
    // Counted while the window is still registered. ClearWnd must take off exactly one call, the
    // window's own, or the login would go on calling into a window that has been cleared.
    const std::size_t registered = login->calls.size();
    window->ClearWnd();
    EXPECT_EQ(login->calls.size(), registered - 1);
}

// --- the panels ---

TEST_F(SelectCohortsTest, ThePlayersClosedSlotsShowLocksAndTheOpponentsUnusedSlotsVanish)
{
    SetStars(1);
    // One troop slot and one formation slot are open, so the other two troop slots must be closed.
    // They stay visible, which tells the player there is more to unlock.
    FillPlayer(Army(1, 1, {"CAVALRY"}, {"THREE_LINES_CAVALRY"}));
    Opponent().InitDatas(engine::Color::white(), false, false,
                         Army(3, 6, {"PIKEMAN", "ARCHER"}, {"SQUARE_CLOSE_PIKEMAN"}, "WB_HIDDEN", false));

    const auto& troops = Player().TroopItems();
    ASSERT_EQ(troops.size(), 3u);
    EXPECT_FALSE(troops[0]->IsClosed());
    EXPECT_EQ(troops[0]->SelectedItemName(), "CAVALRY");
    for (std::size_t i = 1; i < troops.size(); ++i) {
        EXPECT_TRUE(troops[i]->IsClosed());
        EXPECT_FALSE(troops[i]->IsHiding());
    }
    EXPECT_EQ(Player().FormationItems()[0]->SelectedItemName(), "THREE_LINES_CAVALRY");
    EXPECT_TRUE(Player().FormationItems()[1]->IsClosed());

    // The opponent has three open troop slots but only two troops, so the third is hidden and not
    // locked. A lock would mean nothing on a side the player cannot unlock.
    const auto& enemyTroops = Opponent().TroopItems();
    EXPECT_FALSE(enemyTroops[0]->IsHiding());
    EXPECT_FALSE(enemyTroops[1]->IsHiding());
    EXPECT_TRUE(enemyTroops[2]->IsHiding());
    EXPECT_FALSE(enemyTroops[2]->IsClosed());
    // Six formation slots are open but one formation is named, so the total counts what is used
    // and not what is open.
    EXPECT_EQ(Opponent().TotalFormationCount(), 1);
    EXPECT_FALSE(Opponent().FormationItems()[0]->IsHiding());
    EXPECT_TRUE(Opponent().FormationItems()[1]->IsHiding());
    EXPECT_EQ(enemyTroops[0]->StarText(), "") << "no costs on the opponent's side";
    EXPECT_FALSE(Active(Opponent().WBItemRootObj())) << "WB_HIDDEN hides the commander";
}

TEST_F(SelectCohortsTest, ASlotsCostIsWhatItsUnitCostsInBattle)
{
    // A troop's cost is its score times its units, here 4 x 6 = 24, while a formation shows its
    // DeployCost of 11 unchanged. Both entries are in place before the panel is filled, so the
    // slots can find them.
    TroopData& pikemen = AddTroop(TroopType::PIKEMAN, "Pikemen");
    pikemen.Score = 4;
    pikemen.Units = 6;
    StrategyData formation;
    formation.MType = StrategyType::SQUARE_CLOSE_PIKEMAN;
    formation.DeployCost = 11;
    formations->formations[StrategyType::SQUARE_CLOSE_PIKEMAN] = formation;
    SetStars(10);
    FillPlayer(Army(1, 1, {"PIKEMAN"}, {"SQUARE_CLOSE_PIKEMAN"}));
    EXPECT_EQ(Player().TroopItems()[0]->StarText(), "24");
    EXPECT_EQ(Player().FormationItems()[0]->StarText(), "11");
}

TEST_F(SelectCohortsTest, TroopPicksKeepOnlyTheFormationsTheTroopsCanMake)
{
    SetStars(30);
    // The same formation stands in both slots, so the troop pick below has to drop two entries and
    // not just the first it finds.
    FillPlayer(Army(1, 2, {"PIKEMAN"}, {"SQUARE_CLOSE_PIKEMAN", "SQUARE_CLOSE_PIKEMAN"}));
    EXPECT_EQ(Player().GetSelectedFormationsName(), (Names{"SQUARE_CLOSE_PIKEMAN", "SQUARE_CLOSE_PIKEMAN"}));
    // Taken after filling, so only the pick itself is measured.
    const int changes = Fired(ClientEvent::CE_CONTROLLED_COHORTS_CHANGED);

    Player().SelectTroop("ARCHER", 0);
    EXPECT_EQ(Player().GetSelectedTroopName(), Names{"ARCHER"});
    EXPECT_TRUE(Player().GetSelectedFormationsName().empty());
    EXPECT_TRUE(Active(Player().FormationItemRootObj())) << "archers have formations of their own";
    // The pick replaces a troop and drops two formations, yet it reports one change.
    EXPECT_EQ(Fired(ClientEvent::CE_CONTROLLED_COHORTS_CHANGED), changes + 1);

    // Below 4 stars archers make no formation: the row goes.
    SetStars(0);
    // The slot already holds archers, so another troop goes in first; choosing archers again is
    // then a real change, made under the new star count.
    Player().SelectTroop("CAVALRY", 0);
    Player().SelectTroop("ARCHER", 0);
    EXPECT_FALSE(Active(Player().FormationItemRootObj()));
}

TEST_F(SelectCohortsTest, PicksThatCannotLandChangeNothing)
{
    SetStars(30);
    // Both troop slots are filled and both formation slots are empty, so a refused troop pick
    // would show at once as a changed list.
    FillPlayer(Army(2, 2, {"PIKEMAN", "ARCHER"}, {}));
    const int changes = Fired(ClientEvent::CE_CONTROLLED_COHORTS_CHANGED);
    struct Case {
        const char* name;
        std::string troop;
        int index;
    };
    // With two open slots the valid indexes are 0 and 1, so 2 is the first one past the end and -1
    // the first one before. ARCHER is refused at 0 because it already stands in slot 1.
    for (const Case& c : {Case{"empty", "", 0}, Case{"already in another slot", "ARCHER", 0},
                          Case{"past the open slots", "CAVALRY", 2}, Case{"negative", "CAVALRY", -1}}) {
        SCOPED_TRACE(c.name);
        Player().SelectTroop(c.troop, c.index);
        EXPECT_EQ(Player().GetSelectedTroopName(), (Names{"PIKEMAN", "ARCHER"}));
    }
    // Unlike a troop, a formation may be picked for a second slot while the first still holds it.
    Player().SelectStrategy("SQUARE_CLOSE_PIKEMAN", 0);
    Player().SelectStrategy("SQUARE_CLOSE_PIKEMAN", 1);
    EXPECT_EQ(Player().GetSelectedFormationsName(), (Names{"SQUARE_CLOSE_PIKEMAN", "SQUARE_CLOSE_PIKEMAN"}));
    Player().SelectWarBase("");
    EXPECT_EQ(Player().SelectedWBName(), "WB_ARMS");
    // The two formation picks make the two events. The four refused troops and the empty commander
    // name must not raise any.
    EXPECT_EQ(Fired(ClientEvent::CE_CONTROLLED_COHORTS_CHANGED), changes + 2);
}

TEST_F(SelectCohortsTest, CompletenessLooksAtTheCommanderThenTroopsThenFormations)
{
    window->Show();
    // The flag tells which of the two indicators should point at the gap: the horizontal one
    // serves commander and formation, the vertical one troops.
    struct Case {
        const char* name;
        CohortsDatas army;
        bool complete;
        bool horizontal;
        std::string text;
    };
    // The first army lacks a commander, a troop and a formation, and the second a troop and a
    // formation, but each is told only of the first gap in that order.
    const Case cases[] = {
        {"commander and a troop missing", Army(2, 1, {"CAVALRY"}, {}, "DEFAULT"), false, true, "Add commander"},
        {"a troop missing", Army(2, 1, {"CAVALRY"}, {}), false, false, "Add troops"},
        {"a formation missing", Army(1, 1, {"CAVALRY"}, {}), false, true, "Add formation"},
        {"all there", Army(1, 1, {"CAVALRY"}, {"THREE_LINES_CAVALRY"}), true, false, ""},
    };
    SetStars(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillPlayer(c.army);
        // The hints are put away by hand, because the previous case or the filling may have left
        // them showing and the checks below would then prove nothing.
        window->HideTutorialIntro();
        Player().IndicatorHObj()->SetActive(false);
        Player().IndicatorVObj()->SetActive(false);
        // IsCohortsReady has to be asked first: it must leave the hints alone, while the later
        // call with true is the one that shows them.
        EXPECT_EQ(Player().IsCohortsReady(), c.complete);
        EXPECT_FALSE(Active(Player().IndicatorHObj())) << "the ready check shows nothing";
        EXPECT_EQ(Player().CheckIfCohortsIsValid(true), c.complete);
        EXPECT_EQ(Active(Player().IndicatorHObj()), !c.complete && c.horizontal);
        EXPECT_EQ(Active(Player().IndicatorVObj()), !c.complete && !c.horizontal);
        // A complete army sets no new text, so the label may still hold an older one and is not
        // compared.
        if (!c.complete) {
            EXPECT_EQ(window->TutorialIntroDescLbl()->text(), c.text);
        }
    }
}

TEST_F(SelectCohortsTest, TheOpponentsPanelNeverLeadsTheTutorial)
{
    // The player's panel, filled as a side the player does not choose, with nothing in it: were it
    // listening, the stack's clearing would point at its empty commander slot.
    Player().InitDatas(engine::Color::white(), false, false, Army(3, 6, {}, {}, "DEFAULT", false));
    // Clearing raises the stack event even with nothing stacked, so this is enough to wake a panel
    // that listens.
    window->ClearUIStack();
    EXPECT_FALSE(Active(Player().IndicatorHObj()));
    EXPECT_FALSE(Active(Player().IndicatorVObj()));
}

TEST_F(SelectCohortsTest, TheStackEmptyingLeadsTheTutorialToTheNextMissingPiece)
{
    window->Show();
    // The commander is there by Army's default, so the first gap is the empty troop slot, which is
    // marked by the vertical indicator.
    FillPlayer(Army(1, 1, {}, {}));
    window->ClearUIStack();
    EXPECT_TRUE(Active(Player().IndicatorVObj()));
    EXPECT_EQ(window->TutorialIntroDescLbl()->text(), "Add troops");
}

// A search through the whole window for a points label could end at the opponent's. The test
// builds a window with a label on each side to make sure the player's is the one taken.
TEST_F(SelectCohortsTest, TheStartingPointsComeFromThePlayersSideOnly)
{
    // Both sides carry a points label, the opponent's last in child order.
    auto document = engine::Template::Load("UI/UISelectCohorts");
    ASSERT_TRUE(document);
    auto json = document->root();
    // The right panel's WarInfosRoot is copied into the left panel. Only the left panel's own
    // child list grows, not the list being walked, so the references held by the loops stay valid.
    for (auto& child : json["children"]) {
        if (child["name"] == "LHCohorts") {
            for (const auto& other : json["children"])
                if (other["name"] == "RHCohorts")
                    for (const auto& part : other["children"])
                        if (part["name"] == "WarInfosRoot") child["children"].push_back(part);
        }
    }
    // The changed root is wrapped as the single entry of "objects", the form a template file has.
    auto copy = engine::Template::FromJson({{"objects", {json}}}, "UI/UISelectCohorts");
    ASSERT_TRUE(copy);
    // Instantiated directly from the changed template; creating the window by name would not use
    // this copy.
    engine::GameObject* object = copy->Instantiate(ui().ContentRoot());
    auto* twoLabels = object->GetComponent<UISelectCohorts>();
    ASSERT_NE(twoLabels, nullptr);
    // Two different numbers, so a mix-up of the two sides would show in the label's text.
    twoLabels->InitDatas(7, 9);
    EXPECT_EQ(twoLabels->PlayerStarLbl()->text(), "7");
    // The text alone would not tell which label was written, so the label is also compared with
    // the one found by its path under the right panel.
    engine::Transform* right = object->transform()->Find("RHCohorts/WarInfosRoot/Star");
    EXPECT_EQ(twoLabels->PlayerStarLbl(), right->gameObject()->GetComponent<engine::UILabel>());
    // The test made this window itself, so it also clears it before the fixture goes down.
    twoLabels->ClearWnd();
}

}  // namespace
