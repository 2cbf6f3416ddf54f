/*
 * Plays real campaign battles headless and checks what the war HUD shows and does in them. Each
 * test opens a battle at a chosen progress, drives the HUD through its buttons, its methods or the
 * message and window interfaces, and compares texts, positions and states with what is expected of
 * the battle. HUD nodes are found by their path in the window's hierarchy, so renaming or moving a
 * node breaks the tests that name it. Managers, installed interfaces and settings are shared by
 * the whole process, which is why a test that replaces one puts it back at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "battle/Headless/HeadlessBattle.h"
#include "battle/Headless/PlayerEntries.h"
#include "battle/Presentation/IWarMessages.h"
#include "battle/Presentation/IWarScenes.h"
#include "battle/Presentation/IWarWindows.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/TickManager.h"
#include "battle/WarSystem/WarManager.h"
#include "engine/core/object/ComponentRegistry.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/resources/Paths.h"
#include "engine/core/ui/Localization.h"
#include "engine/core/ui/TweenAlpha.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UIWidget.h"
#include "shell/LangUtil.h"
#include "support/LogCapture.h"
#include "ui/InputController.h"
#include "ui/ShownBattleRig.h"
#include "ui/UIManager.h"
#include "ui/War/CohortsItemsCtrl.h"
#include "ui/War/IHeadLogin.h"
#include "ui/War/IPayWindow.h"
#include "ui/War/MagicCtrlBtnCtrl.h"
#include "ui/War/PlayerItemBtnCtrl.h"
#include "ui/War/UITutorialIndicator.h"
#include "ui/War/UIWar.h"

namespace {

// The store as the head bar reaches it (the real one is the online layer's): the tab asked for.
class RecordingPayWindow : public UIBehaviour, public IPayWindow {
public:
    void updateContent(int tab) override { page = tab; }
    // Starts at -1, which is neither of the tabs the tests expect, so a 0 read later proves that
    // updateContent was called.
    int page = -1;
};

// A real campaign battle, headless, with the HUD and the window registry installed over the
// headless presentation.
class WarHudBattleTest : public ShownBattleRig {
protected:
    // The store is registered by its window name after the rig is up, so opening that name through
    // the UI manager creates the recording class.
    void SetUp() override
    {
        ShownBattleRig::SetUp();
        engine::ComponentRegistry::Register<RecordingPayWindow>(IPayWindow::kWindowName);
    }
    // The rig goes down first, while the store's class is still registered. The registration is
    // static and would otherwise outlive this fixture.
    void TearDown() override
    {
        ShownBattleRig::TearDown();
        engine::ComponentRegistry::Unregister(IPayWindow::kWindowName);
    }

    // Looks a node up by its path below the HUD's root and returns the object itself, or the
    // component T on it when T is named. A path that leads nowhere gives null. Many callers use
    // the result without a check, so the paths they pass must exist.
    template <class T = engine::GameObject>
    T* Hud(const char* path) const
    {
        engine::Transform* node = hud->transform()->Find(path);
        if (node == nullptr) return nullptr;
        // The choice is made at compile time, so GetComponent is not instantiated for GameObject,
        // which is the node itself and not a component on it.
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return node->gameObject();
        else
            return node->gameObject()->GetComponent<T>();
    }
    // The path must lead to a node with a UILabel, because the result is dereferenced at once.
    std::string Text(const char* path) const { return Hud<engine::UILabel>(path)->text(); }
    // The index counts the children of the row in hierarchy order and ignores their names, so the
    // tests rely on the buttons keeping their order under the row.
    PlayerItemBtnCtrl* Slot(const char* row, int index) const
    {
        return Hud<engine::GameObject>(row)
            ->transform()
            ->GetChild(index)
            ->gameObject()
            ->GetComponent<PlayerItemBtnCtrl>();
    }
    // The screen position of a HUD control, as a tap would give it.
    static engine::Vector2 ScreenPosOf(engine::Transform* node)
    {
        // The node's world position goes through the UI camera, not the battle's camera. The depth
        // is dropped because a tap has only x and y.
        const engine::Vector3 screen = UIManager::Instance().UICam()->WorldToScreenPoint(node->position());
        return {screen.x, screen.y};
    }
};

TEST_F(WarHudBattleTest, TheFirstBattleGivesTheItemsTheirButtonsAndHidesTheRest)
{
    // Open takes the battle to play and then the player's progress, both counted from 0, so (0, 0)
    // is a new player in the first campaign.
    Open(0, 0);
    EXPECT_TRUE(hud->IsDisplaying());
    EXPECT_TRUE(IWarMessages::Instance()->HasWarWindow());
    // The commander takes slot 0; the army's swordsmen and archers the first two troop slots.
    EXPECT_EQ(Slot("RHCohorts/StrategyBtnsRoot", 0)->ItemId(), 0);
    EXPECT_EQ(Slot("RHCohorts/TroopBtnsRoot", 0)->IconPath(), "UI/Textures/UnitIcons/SWORDSMAN");
    EXPECT_EQ(Slot("RHCohorts/TroopBtnsRoot", 1)->IconPath(), "UI/Textures/UnitIcons/ARCHER");
    // The army brings two kinds of troops, which fill slots 0 and 1, so the slot after them has to
    // be hidden rather than left empty.
    EXPECT_FALSE(Hud("RHCohorts/TroopBtnsRoot/TroopBtn_2")->activeSelf());
    // With no formation button active there is nothing for the formation hint to explain, which
    // matches its root being hidden below.
    EXPECT_EQ(hud->Cohorts()->GetActivedFormationBtnsCount(), 0);
    // Below the third battle: no tool buttons, no magic; the commander and troop hints.
    for (const char* tool : {"WarToolsRoot/QuitBtn", "WarToolsRoot/RestartBtn", "WarToolsRoot/PauseBtn"})
        EXPECT_FALSE(Hud(tool)->activeSelf()) << tool;
    EXPECT_FALSE(Hud("MagicItemsZone")->activeSelf());
    EXPECT_TRUE(Hud("TutorialRoot/WBTutRoot")->activeSelf());
    EXPECT_TRUE(Hud("TutorialRoot/TroopTutRoot")->activeSelf());
    EXPECT_FALSE(Hud("TutorialRoot/FormationTutRoot")->activeSelf());
    // The head bar.
    EXPECT_EQ(Text("HeadRoot/level"), "1");
    EXPECT_EQ(Text("HeadRoot/name"), "Veldor");
    EXPECT_EQ(Text("HeadRoot/coin/value"), "150");
    EXPECT_EQ(Text("HeadRoot/voucher/value"), "5");
}

// The press road of the game: a troop button pressed down selects its command item in the real
// battle, a tap on the field deploys, and the zone counts what the battle did.
TEST_F(WarHudBattleTest, APressedTroopButtonDeploysAndTheZoneCountsIt)
{
    Open(0, 0);
    PlayerItemBtnCtrl* swordsmen = Slot("RHCohorts/TroopBtnsRoot", 0);
    auto* kitButton = swordsmen->gameObject()->GetComponent<engine::UIButton>();
    // Selection hangs on the press and not on the click: a click alone must leave the selected
    // item as it was.
    kitButton->OnClick();
    EXPECT_NE(IPlayerItemManager::Instance()->CurSelectedItemId(), swordsmen->ItemId());
    // A locked control ignores the press as well. The press is released again before unlocking, so
    // the next one counts as a new press.
    swordsmen->SetCtrlLocked(true);
    kitButton->OnPress(true);
    kitButton->OnPress(false);
    EXPECT_NE(IPlayerItemManager::Instance()->CurSelectedItemId(), swordsmen->ItemId());
    swordsmen->SetCtrlLocked(false);
    kitButton->OnPress(true);
    EXPECT_EQ(IPlayerItemManager::Instance()->CurSelectedItemId(), swordsmen->ItemId());
    EXPECT_TRUE(swordsmen->IsSelected());

    // The tap on cell (5, 3) must be accepted while the swordsmen are selected, otherwise there
    // would be nothing to count afterwards.
    ASSERT_TRUE(IPlayerItemManager::Instance()->ProcessInputCell(WarUtils::WarPos(5, 3)));
    ASSERT_TRUE(battle->AdvanceTick());
    ASSERT_TRUE(battle->AdvanceTick());
    const int troops = ITroopsManager::Instance()->GetActiveTroopsCountByTroopType(TroopType::SWORDSMAN, true);
    // Demanding at least one troop keeps the label check below from passing on two zeros.
    ASSERT_GT(troops, 0);
    // The front record belongs to the first troop slot, which is the swordsmen's, so its label can
    // be compared with the count of that type.
    const CohortsItemsCtrl::TroopCountInfos& record = hud->Cohorts()->TroopCountInfosList().front();
    EXPECT_EQ(record.MType, TroopType::SWORDSMAN);
    EXPECT_EQ(record.CountLabel->text(), std::to_string(troops));
    // The label named Star shows the command points held by the score manager.
    EXPECT_EQ(Text("RHCohorts/WarInfosRoot/Star"), std::to_string(ScoreManager::Instance().GetCommandPoint(true)));
    // Only the presence of the total space in the text is checked, so the wording around the
    // number stays free.
    EXPECT_NE(
        Text("RHCohorts/WarInfosRoot/TroopCount").find(std::to_string(ITroopsManager::Instance()->PlayerTotalSpace())),
        std::string::npos);
}

TEST_F(WarHudBattleTest, ToolButtonsAreLaidOutOverTheActiveOnesOnly)
{
    // Battle 0 with progress 2 shows that the tool buttons and the magic zone depend on how far
    // the player has come, not on which battle is played.
    Open(0, 2);
    const auto x = [&](const char* path) { return Hud(path)->transform()->localPosition().x; };
    // The row runs leftwards in steps of 55: -634, -689, -744.
    EXPECT_FLOAT_EQ(x("WarToolsRoot/QuitBtn"), -634.0f);
    EXPECT_FLOAT_EQ(x("WarToolsRoot/RestartBtn"), -689.0f);
    EXPECT_FLOAT_EQ(x("WarToolsRoot/PauseBtn"), -744.0f);
    Hud("WarToolsRoot/RestartBtn")->SetActive(false);
    // Hiding a button is followed by this call, which places the row again over the buttons still
    // active. With the restart button gone, the pause button moves one step from -744 to -689 and
    // the quit button keeps its place.
    hud->SetupWarToolsBtns(BattleType::CAMPAIGN, false);
    EXPECT_FLOAT_EQ(x("WarToolsRoot/QuitBtn"), -634.0f);
    EXPECT_FLOAT_EQ(x("WarToolsRoot/PauseBtn"), -689.0f);
    // From the third battle the magic zone shows, its first slot holding the profile's fire stock.
    EXPECT_TRUE(Hud("MagicItemsZone")->activeSelf());
    auto* fire = Hud<MagicCtrlBtnCtrl>("MagicItemsZone/BtnsRoot/MagicBtn_0");
    EXPECT_EQ(fire->IconPath(), "UI/Textures/MagicIcons/FIRE");
    EXPECT_EQ(fire->CurCount(), 3);
}

TEST_F(WarHudBattleTest, TheMagicUsageTurnsItsCountRedOnceUsed)
{
    Open(0, 2);
    // The first argument is what is left and the second is the limit. At 3 of 3 the inner colour
    // equals the outer black, while at 2 of 3 only the left number turns red and the limit stays
    // black.
    hud->UpdateMagicItemsLimitationUI(3, 3);
    EXPECT_EQ(Text("MagicItemsZone/MagicItemLimitationLbl"), "[000000]([000000]3[-] / 3)[-]");
    hud->UpdateMagicItemsLimitationUI(2, 3);
    EXPECT_EQ(Text("MagicItemsZone/MagicItemLimitationLbl"), "[000000]([ff0000]2[-] / 3)[-]");
}

TEST_F(WarHudBattleTest, AMessageOnEitherSideMovesBothSidesUp)
{
    Open(0, 0);
    // The second argument picks the side, true for the player's messages and false for the
    // opponent's.
    IWarMessages::Instance()->ShowWarMsg("Protect your commander!", true);
    IWarMessages::Instance()->ShowWarMsg("Occupy new area!", false);
    IWarMessages::Instance()->ShowWarMsg("Next wave", false);
    ASSERT_EQ(hud->PlayerMsgs()->Active().size(), 1u);
    ASSERT_EQ(hud->OpponentMsgs()->Active().size(), 2u);
    // A new message on either side lifts all older ones by 50. The player's message was followed
    // by two others and stands at 100, the opponent's first was followed by one and stands at 50,
    // and the newest is at 0. Active lists them oldest first.
    EXPECT_FLOAT_EQ(hud->PlayerMsgs()->Active()[0]->Trans()->localPosition().y, 100.0f);
    EXPECT_FLOAT_EQ(hud->OpponentMsgs()->Active()[0]->Trans()->localPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(hud->OpponentMsgs()->Active()[1]->Trans()->localPosition().y, 0.0f);
    EXPECT_EQ(hud->PlayerMsgs()->Root()->gameObject()->name(), "PlayerMsgs");
}

// The timed battle (Campaign 2: 150 war days, 1200 ticks, 4:00): the big counter shows each of the
// last ten seconds once, restarting its fade only when the whole second changes.
TEST_F(WarHudBattleTest, TheBigCounterRestartsOncePerWholeSecond)
{
    Open(1, 1);
    EXPECT_EQ(Text("WarStatusZone/StatusRoot/ClockRoot/ClockLbl"), "[f5b03e]4:00[-]");
    auto* counter = Hud<engine::TweenAlpha>("TimeAlertRoot/DayCounterLbl");
    // One row is a tick fed to the clock together with what must be seen after it; restarted tells
    // whether the fade began again at that tick.
    struct Step {
        const char* name;
        std::int64_t tick;
        const char* clock;
        bool counterShown;
        const char* counterText;
        bool restarted;
    };
    // 1200 ticks for 240 seconds make 5 ticks a second, and a started second counts as whole: tick
    // 1154 leaves 46 ticks, 9.2 seconds, shown as 10, while 1155 leaves 45 and shows 9. The rows
    // must run in this order, since a restart depends on the second shown by the row before. Once
    // the time is up the counter is hidden but its label keeps the old 9.
    const Step steps[] = {
        {"ten seconds left", 1150, "0:10", true, "10", true},
        {"the same second", 1151, "0:10", true, "10", false},
        {"still the same second", 1154, "0:10", true, "10", false},
        {"nine seconds left", 1155, "0:09", true, "9", true},
        {"time is up", 1200, "0:00", false, "9", false},
        {"past the end", 1201, "0:00", false, "9", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Puts the fade in the middle as a mark. A restart sets the factor back to 0, so any other
        // value after the update means the fade was left running.
        counter->SetTweenFactor(0.5f);
        hud->UpdateClockAtTick(step.tick);
        EXPECT_EQ(Text("WarStatusZone/StatusRoot/ClockRoot/ClockLbl"), std::string("[f5b03e]") + step.clock + "[-]");
        EXPECT_EQ(Hud("TimeAlertRoot/DayCounterLbl")->activeSelf(), step.counterShown);
        EXPECT_EQ(Text("TimeAlertRoot/DayCounterLbl"), step.counterText);
        EXPECT_EQ(counter->tweenFactor() == 0.0f, step.restarted);
    }
}

TEST_F(WarHudBattleTest, AWaveBattleShowsTheWavesInsteadOfTheClock)
{
    Open(2, 2);
    EXPECT_FALSE(Hud("WarStatusZone/StatusRoot/ClockRoot")->activeSelf());
    EXPECT_TRUE(Hud("WarStatusZone/StatusRoot/WavesRoot")->activeSelf());
    // Reads the managers when it is called, so the expected text belongs to the state after the
    // tick and not to the one at opening.
    const auto waves = [] {
        return std::to_string(ITroopsManager::Instance()->CurAIOpponentWaves()) + " / " +
               std::to_string(ITroopsManager::Instance()->TotalAIOpponentWaves());
    };
    // A tick is played first, so the label is compared in a running battle and not only as it was
    // set up.
    ASSERT_TRUE(battle->AdvanceTick());
    EXPECT_EQ(Text("WarStatusZone/StatusRoot/WavesRoot/WavesLbl"), waves());
}

// After a result the pointer goes to the restart button (not a win, hint unplayed, progress
// below 5), else to the next button (progress below 2); after a defeat the next button works only
// when the next battle is already open.
TEST_F(WarHudBattleTest, TheResultPointsAtTheRestartOrTheNextButton)
{
    // curBattle is the player's progress, and target is the name of a button under ResultBtnsRoot.
    struct Case {
        const char* name;
        int battleIndex;
        int curBattle;
        WarResultType result;
        bool hintPlayed;
        const char* target;  // null: no pointer
        bool nextEnabled;
    };
    // The next battle is open when its index does not exceed the progress. Losing battle 2 at
    // progress 2 leaves battle 3 closed, so the button is off, while losing battle 0 at progress 2
    // leaves battle 1 open. The victories show the other limit: progress 1 still gets a pointer
    // and progress 2 no longer does.
    const Case cases[] = {
        {"a defeat in the third battle", 2, 2, WarResultType::OPPONENT_WIN, false, "RestartBtn", false},
        {"a defeat with the hint played", 2, 2, WarResultType::OPPONENT_WIN, true, nullptr, false},
        {"a defeat in a battle already passed", 0, 2, WarResultType::OPPONENT_WIN, true, nullptr, true},
        {"a first victory", 0, 1, WarResultType::PLAYER_WIN, false, "GoToNextBattleBtn", true},
        {"a victory further on", 0, 2, WarResultType::PLAYER_WIN, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile is set before the battle opens and the result is shown, because the choice
        // of the pointer reads this flag.
        userProfile->restartTutorialPlayed = c.hintPlayed;
        Open(c.battleIndex, c.curBattle);
        hud->ShowWarResult(c.result, true);
        EXPECT_EQ(Hud<engine::UIButton>("WarResultRoot/ResultBtnsRoot/GoToNextBattleBtn")->isEnabled(), c.nextEnabled);
        auto* pointer = dynamic_cast<UITutorialIndicator*>(UIManager::Instance().GetWindow("UITutorialIndicator"));
        if (c.target == nullptr) {
            // A pointer window that was never made and one that is made but hidden both count as
            // no pointer.
            EXPECT_TRUE(pointer == nullptr || !pointer->IsDisplaying());
        } else {
            ASSERT_NE(pointer, nullptr);
            EXPECT_TRUE(pointer->IsDisplaying());
            EXPECT_NE(pointer->CurIndicatorObj(), nullptr);
            const engine::Vector3 target =
                Hud(("WarResultRoot/ResultBtnsRoot/" + std::string(c.target)).c_str())->transform()->position();
            // Only x and y are compared, since the pointer may lie at another depth than the
            // button.
            EXPECT_FLOAT_EQ(pointer->IndicatorRoot()->position().x, target.x);
            EXPECT_FLOAT_EQ(pointer->IndicatorRoot()->position().y, target.y);
            // The arrow, made after its window, still draws over the result panel.
            int hudTop = 0;
            // The highest depth found on the HUD is the bar that every widget of the arrow has to
            // exceed. One arrow widget at an equal depth already fails the test.
            for (const engine::UIWidget* widget : hud->gameObject()->GetComponentsInChildren<engine::UIWidget>(true))
                hudTop = std::max(hudTop, widget->depth());
            for (const engine::UIWidget* widget :
                 pointer->CurIndicatorObj()->GetComponentsInChildren<engine::UIWidget>(true))
                EXPECT_GT(widget->depth(), hudTop);
        }
        // The loop opens a new battle for every case, so the current one is closed before the next
        // Open.
        CloseBattle();
    }
}

TEST_F(WarHudBattleTest, TappingThePointedRestartButtonRestartsAndRecordsTheHint)
{
    Open(2, 2);
    // Stands in for the scene switching, so the restart asked for by the tap is counted and no
    // scene is loaded.
    auto scenes = std::make_shared<NullWarScenes>();
    IWarScenes::Install(scenes);
    hud->ShowWarResult(WarResultType::OPPONENT_WIN, true);
    auto* pointer = dynamic_cast<UITutorialIndicator*>(UIManager::Instance().GetWindow("UITutorialIndicator"));
    // The cast gives null both for a missing window and for one of another type, so this single
    // check covers both.
    ASSERT_NE(pointer, nullptr);
    engine::Transform* restart = Hud("WarResultRoot/ResultBtnsRoot/RestartBtn")->transform();
    // A tap beside the button is swallowed.
    pointer->OnClickAtScreenPos(ScreenPosOf(Hud("WarResultRoot/ResultBtnsRoot/GoToNextBattleBtn")->transform()));
    EXPECT_TRUE(pointer->IsDisplaying());
    EXPECT_FALSE(userProfile->IsRestartButtonTutorialPlayed());
    // The same call as before, now at the pointed button: it hides the pointer, stores the hint as
    // played and passes the click on to the restart.
    pointer->OnClickAtScreenPos(ScreenPosOf(restart));
    EXPECT_FALSE(pointer->IsDisplaying());
    EXPECT_TRUE(userProfile->IsRestartButtonTutorialPlayed());
    EXPECT_EQ(scenes->waitingToRestartCount, 1);
    // Takes the counting object out again, so later tests do not reach it.
    IWarScenes::Install(nullptr);
}

TEST_F(WarHudBattleTest, APointerOnACellCallsBackForItAndItsNeighboursOnly)
{
    Open(0, 0);
    const WarScene& scene = *WarManager::Instance()->CurWarScene();
    int calls = 0;
    // Taps the middle of a field cell as the battle scene projects it to the screen, and returns
    // whether the pointer is still shown afterwards.
    const auto tapAt = [&](WarUtils::WarPos cell) {
        auto* pointer = dynamic_cast<UITutorialIndicator*>(UIManager::Instance().GetWindow("UITutorialIndicator"));
        const engine::Vector3 screen = scene.ConvertScenePosToScreenPos(cell);
        pointer->OnClickAtScreenPos({screen.x, screen.y});
        return pointer->IsDisplaying();
    };
    const WarUtils::WarPos target(6, 6);
    // The leading true means that the target is a cell, so the transform is null. With false, as
    // in the tests below, the transform is the target and the cell is left at its default.
    UIManager::Instance().ShowTutorialIndicator(true, UITutorialIndicator::TUTORIAL_INDICATOR_ORIENTATION_TO_DOWN,
                                                nullptr, target,
                                                UIManager::ActionHandler::FromLambda([&] { ++calls; }));
    // The misses come first, because the hit hides the pointer. (6, 8) and (4, 6) are two cells
    // from (6, 6) and are swallowed; (7, 5) is one away on both axes and still counts as a
    // neighbour.
    EXPECT_TRUE(tapAt({6, 8}));
    EXPECT_TRUE(tapAt({4, 6}));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tapAt({7, 5}));
    EXPECT_EQ(calls, 1);
}

// Shown again while displayed, the pointer moves: a new arrow, the new callback, one back handler.
TEST_F(WarHudBattleTest, APointerShownAgainMovesToTheNewTarget)
{
    Open(0, 0);
    int first = 0;
    int second = 0;
    engine::Transform* swordsmen = Hud("RHCohorts/TroopBtnsRoot/TroopBtn_0")->transform();
    engine::Transform* archers = Hud("RHCohorts/TroopBtnsRoot/TroopBtn_1")->transform();
    UIManager::Instance().ShowTutorialIndicator(false, UITutorialIndicator::TUTORIAL_INDICATOR_ORIENTATION_TO_DOWN,
                                                swordsmen, {}, UIManager::ActionHandler::FromLambda([&] { ++first; }));
    auto* pointer = dynamic_cast<UITutorialIndicator*>(UIManager::Instance().GetWindow("UITutorialIndicator"));
    ASSERT_NE(pointer, nullptr);
    // Kept only to compare addresses. It must not be dereferenced after the pointer is shown
    // again, as the arrow is replaced then.
    const engine::GameObject* firstArrow = pointer->CurIndicatorObj();
    // Taken while the pointer is already displayed, so it includes its back handler, and showing
    // it again must leave the number unchanged.
    const int handlers = InputController::Instance().BackHandlerCount();
    UIManager::Instance().ShowTutorialIndicator(false, UITutorialIndicator::TUTORIAL_INDICATOR_ORIENTATION_TO_LEFT,
                                                archers, {}, UIManager::ActionHandler::FromLambda([&] { ++second; }));
    EXPECT_TRUE(pointer->IsDisplaying());
    EXPECT_NE(pointer->CurIndicatorObj(), firstArrow);
    EXPECT_EQ(pointer->CurIndicatorObj()->name(), "TutorialIndicator_ToLeft");
    EXPECT_EQ(InputController::Instance().BackHandlerCount(), handlers);
    EXPECT_FLOAT_EQ(pointer->IndicatorRoot()->position().x, archers->position().x);
    // The tap at the new target must run only the second callback; the first was replaced without
    // being called.
    pointer->OnClickAtScreenPos(ScreenPosOf(archers));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(pointer->IsDisplaying());
}

// A pointer whose control is gone hides itself instead of swallowing every tap.
TEST_F(WarHudBattleTest, APointerWhoseTargetIsGoneHidesItself)
{
    Open(0, 0);
    // The capture has to exist before the target is destroyed, or the warning would be missed.
    LogCapture log;
    engine::GameObject* target = Hud("RHCohorts/TroopBtnsRoot/TroopBtn_0");
    UIManager::Instance().ShowTutorialIndicator(false, UITutorialIndicator::TUTORIAL_INDICATOR_ORIENTATION_TO_UP,
                                                target->transform(), {}, nullptr);
    auto* pointer = dynamic_cast<UITutorialIndicator*>(UIManager::Instance().GetWindow("UITutorialIndicator"));
    ASSERT_TRUE(pointer->IsDisplaying());
    engine::Object::Destroy(target);
    // The pointer is checked only after the battle has moved on, because it notices the loss while
    // running and not at the call of Destroy.
    ASSERT_TRUE(battle->AdvanceTick());
    EXPECT_FALSE(pointer->IsDisplaying());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "the control it points at is gone")) << log.Dump();
}

// The head bar follows the player's data while the HUD lives and is never called after it is
// cleared; HasWarWindow follows the registry.
TEST_F(WarHudBattleTest, AClearedHudLeavesTheLoginsCallbacksAndTheMessagesAlone)
{
    Open(0, 0);
    // The HUD has registered exactly one refresh with the login. The same list must be empty once
    // the windows are cleared.
    ASSERT_EQ(login->calls.size(), 1u);
    login->name = "Aster";
    login->RunUpdateAttrCalls();
    EXPECT_EQ(Text("HeadRoot/name"), "Aster");
    // The coin button opens the store at tab 0 and the voucher button at tab 1, and the second
    // click reuses the window already open.
    hud->OnClickCoinAddBtn();
    auto* pay = dynamic_cast<RecordingPayWindow*>(UIManager::Instance().GetWindow("UIPay"));
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->page, 0);
    hud->OnClickVoucherAddBtn();
    EXPECT_EQ(pay->page, 1);

    // Clearing the windows takes the HUD away, so its callback has to leave the login in the same
    // step; otherwise the next update would reach a HUD that is gone.
    IWarWindows::Current().ClearAllUIWindows();
    EXPECT_TRUE(login->calls.empty());
    EXPECT_FALSE(IWarMessages::Instance()->HasWarWindow());
    // Nothing is compared after these two calls. They pass by returning normally with no HUD there
    // to receive them.
    login->RunUpdateAttrCalls();
    IWarMessages::Instance()->ShowWarMsg("nobody sees this", true);
}

}  // namespace

// The HUD reaches the battle only through the player's entries: a command button pressed and the
// pause button clicked while a tick is at work wait for the tick to end, then are carried out and
// recorded with the tick the clock stands at; the resume button between ticks acts at once.
TEST_F(WarHudBattleTest, PressesDuringATickWaitForItsEndThroughThePlayersEntries)
{
    Open(2, 2);
    auto entries = std::make_shared<PlayerEntries>();
    std::vector<HeadlessCommand> seen;
    std::vector<IPlayerEntries::Control> controls;
    // Runs when an entry is carried out, with taken telling whether the battle accepted it. Pause
    // and resume are reported to the separate control observer below.
    entries->SetObserver([&](const HeadlessCommand& entry, bool taken) {
        EXPECT_TRUE(taken);
        seen.push_back(entry);
    });
    entries->SetControlObserver([&](IPlayerEntries::Control control, std::int64_t) { controls.push_back(control); });
    IPlayerEntries::Install(entries);

    const std::shared_ptr<TickManager> clock = TickManager::Instance();
    // Runs single frames until the clock is inside a tick. The limit of 100 frames turns a clock
    // that never starts one into a failure instead of an endless loop.
    for (int frame = 0; frame < 100 && !clock->IsCurTickProcessing(); ++frame) battle->RunFrame();
    ASSERT_TRUE(clock->IsCurTickProcessing());
    const std::int64_t atWork = clock->CurTick();
    PlayerItemBtnCtrl* troops = Slot("RHCohorts/TroopBtnsRoot", 0);
    troops->gameObject()->GetComponent<engine::UIButton>()->OnPress(true);
    Hud<engine::UIButton>("WarToolsRoot/PauseBtn")->OnClick();
    // Neither the selection nor the pause may show yet: both are only queued, which the waiting
    // count of 2 confirms.
    EXPECT_NE(IPlayerItemManager::Instance()->CurSelectedItemId(), troops->ItemId());
    EXPECT_FALSE(WarManager::Instance()->IsPausing());
    EXPECT_EQ(entries->WaitingCount(), 2u);

    for (int frame = 0; frame < 100 && clock->IsCurTickProcessing(); ++frame) battle->RunFrame();
    EXPECT_EQ(IPlayerItemManager::Instance()->CurSelectedItemId(), troops->ItemId());
    EXPECT_TRUE(WarManager::Instance()->IsPausing());
    // Only the selection arrives as a command; the pause waited in the same queue but went to the
    // control observer.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].action, HeadlessCommand::Action::SELECT);
    EXPECT_EQ(seen[0].itemId, troops->ItemId());
    // The recorded tick is the one that was at work when the button was pressed, even though the
    // entry was carried out at its end.
    EXPECT_EQ(seen[0].tick, atWork);

    // No frame is run between this click and the check, so the resume must take effect within the
    // call.
    Hud<engine::UIButton>("WarToolsRoot/PauseLblRoot/ResumeBtn")->OnClick();
    EXPECT_FALSE(WarManager::Instance()->IsPausing());
    EXPECT_EQ(controls, (std::vector{IPlayerEntries::Control::PAUSE, IPlayerEntries::Control::RESUME}));
    EXPECT_TRUE(battle->AdvanceTick());
    // The observers hold references to the local lists, so the entries must not stay installed
    // after the test.
    IPlayerEntries::Install(nullptr);
}

// The result panel and the tool buttons' confirmations read the code's text table: in simplified
// Chinese the result, the star goals as their condition texts (Campaign 1: a kill within 200 days,
// fewer than 30 casualties; never "V_IN_DAYS 200") and the questions with their buttons.
TEST_F(WarHudBattleTest, TheResultAndTheConfirmationsReadTheTextTable)
{
    // The settings are kept to be restored at the end, because the asset folder is switched to the
    // one in the source tree, where the text table is read from.
    const engine::Paths::Settings paths = engine::Paths::CurrentSettings();
    engine::Paths::SetAssetsFolder(std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets");
    Open(0, 1);
    // Over the battle's set-up, which puts the null battle lookup in place.
    LangUtil::ResetForTest();
    LangUtil::Install();
    engine::Localization::SetLanguage(LangUtil::LANGUAGE_CHINESESIMPLIFIED);
    hud->ShowWarResult(WarResultType::PLAYER_WIN, true);
    EXPECT_EQ(Text("WarResultRoot/WarResultLabel"), "胜利");
    const std::string kill = Text("WarResultRoot/CampaignStarsRoot/StarDesc_2");
    const std::string casualties = Text("WarResultRoot/CampaignStarsRoot/StarDesc_3");
    EXPECT_NE(kill.find("内击杀敌方统帅。"), std::string::npos) << kill;
    EXPECT_NE(casualties.find("伤亡 < "), std::string::npos) << casualties;
    // The number is searched for together with the colour markup that encloses it, so a 30
    // elsewhere in the text would not do.
    EXPECT_NE(casualties.find("]30[-]"), std::string::npos) << casualties;
    // An underscore in a shown text would mean that a raw condition code got through in place of
    // its wording.
    for (const std::string& text : {kill, casualties}) EXPECT_EQ(text.find('_'), std::string::npos) << text;
    // The result is shown a second time on the same HUD, so the label must be rewritten and not
    // keep the victory.
    hud->ShowWarResult(WarResultType::OPPONENT_WIN, true);
    EXPECT_EQ(Text("WarResultRoot/WarResultLabel"), "战败");

    struct Case {
        const char* name;
        bool restart;
        const char* question;
        const char* ok;
    };
    const Case cases[] = {
        {"quit", false, "你要退出这场战斗吗？", "退出"},
        {"restart", true, "你要重新开始这场战斗吗？", "重新开始"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.restart)
            hud->OnClickRestartWarFromToolsBtns();
        else
            hud->OnClickQuitBtn();
        // Both questions use the same window name and the first is not closed in between, so the
        // second must replace the texts of the first.
        UIBehaviour* dialog = UIManager::Instance().GetWindow("UIConfirmation");
        ASSERT_NE(dialog, nullptr);
        const auto label = [dialog](const char* path) {
            return dialog->transform()->Find(path)->gameObject()->GetComponent<engine::UILabel>()->text();
        };
        EXPECT_NE(label("ConfirmationInfos").find(c.question), std::string::npos) << label("ConfirmationInfos");
        EXPECT_EQ(label("OKBtn/OKBtnLbl"), c.ok);
        EXPECT_EQ(label("CancelBtn/CancelBtnLbl"), "暂不");
    }
    // The language and text settings are static, so they are undone here before the saved paths
    // come back.
    LangUtil::Uninstall();
    LangUtil::ResetForTest();
    engine::Localization::ResetForTest();
    engine::Paths::RestoreSettings(paths);
}
