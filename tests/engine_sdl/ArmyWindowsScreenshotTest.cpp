/*
 * Builds the army selection window, the picker and details windows it opens, and a quick tip, and
 * matches each against a named reference picture. SetUp installs process-wide services that the
 * windows read (battle managers, both profiles, campaign stars), and TearDown takes them out
 * again. ArmyWindow creates and fills a window through UIManager, a test then clicks an item so
 * that a further window lands on its stack, and Shot renders and compares the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "ScreenshotScene.h"
#include "battle/GameUtils/ICampaignStars.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/Headless/BattleManagers.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UIKit.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "support/CheckedTexts.h"
#include "support/TestBattles.h"
#include "ui/ColorManager.h"
#include "ui/InputController.h"
#include "ui/QuickTips/UIQuickTip.h"
#include "ui/SelectCohorts/CohortsCtrl.h"
#include "ui/SelectCohorts/UISelectCohorts.h"
#include "ui/SelectCohorts/UIStrategySelect.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/UnitDetails/UIStrategyDetails.h"
#include "ui/War/IHeadLogin.h"

namespace {

// The army windows over the committed templates and the real unit tables, on a 16:9 software
// screen, with 25 stars at progress 5 and the saved army's panel as the test fills it.
class ArmyWindowsScreenshotTest : public ::testing::Test {
protected:
    // Only catalogued texts are shown; made before the fixture is set up, checked after it is torn down.
    CheckedTexts texts;

    void SetUp() override
    {
        // The pictures depend on this font, so a failed install is fatal here. GoogleTest then
        // skips the test body but still runs TearDown, where resetting the empty scene pointer
        // does nothing.
        ASSERT_TRUE(engine::SdlFontRasterizer::Install(engine::FontLocator::Default()));
        scene = std::make_unique<ScreenshotScene>(640, 360);
        InstallRealBattleManagers(TestBattlesAssets());
        RegisterUIComponents();
        InputController::ResetForTest();
        UIManager::ResetForTest();
        // Progress 5 and 25 stars are repeated in ArmyWindow's CohortsDatas, and the 25 again in
        // the StrategyInfos call below. Change them together, or the windows are fed figures that
        // disagree.
        profile->curBattle = 5;
        profile->totalStarCount = 25;
        IWarProfile::Install(profile);
        IGameUserProfile::Install(userProfile);
        StrategyInfos::Instance().SetCampaignStars(std::make_shared<FixedCampaignStars>(25));
    }
    void TearDown() override
    {
        UIManager::ResetForTest();
        // The windows' back handlers go with the engine, before the dispatcher does.
        scene.reset();
        InputController::ResetForTest();
        UninstallBattleManagers();
        // These services outlive the fixture, so null is put back to keep the next test from
        // reading this one's profiles and stars.
        IWarProfile::Install(nullptr);
        IGameUserProfile::Install(nullptr);
        StrategyInfos::Instance().SetCampaignStars(nullptr);
        engine::UIKit::ResetForTest();
    }

    // Fills both sides before showing the window: the player on the right, the opponent on the
    // left. The tutorial flag is written first, so it is in the profile before the window exists;
    // the marker test passes false to see the indicator.
    UISelectCohorts* ArmyWindow(bool tutorialPlayed)
    {
        userProfile->cohortsTutorialPlayed = tutorialPlayed;
        auto* window = dynamic_cast<UISelectCohorts*>(UIManager::Instance().CreateWindow(UISelectCohorts::WND_NAME));
        CohortsDatas player(true, 5, 25);
        // Two troops fill slots 0 and 1, which leaves slot 2 empty for the tutorial marker and the
        // troop picker. The single formation likewise leaves slot 1 empty for the formation
        // picker.
        player.TroopsItemList = {"PIKEMAN", "PAVISER"};
        player.FormationItemList = {"SQUARE_CLOSE_PIKEMAN"};
        player.WarBaseName = "WB_ARMS";
        window->RHCohorts()->InitDatas(ColorManager::PLAYER_MAIN_COLOR, true, true, player);
        CohortsDatas opponent(false);
        opponent.TroopsItemList = {"PIKEMAN", "ARCHER"};
        // The formation details test clicks entry 0 by name, so SQUARE_CLOSE_PIKEMAN has to stay
        // first.
        opponent.FormationItemList = {"SQUARE_CLOSE_PIKEMAN", "THREE_LINES_CLOSE_ARCHER"};
        opponent.WarBaseName = "WB_HIDDEN";
        window->LHCohorts()->InitDatas(ColorManager::OPPONENT_MAIN_COLOR, false, false, opponent);
        window->Show();
        return window;
    }

    // Two frames: anchors and labels settle in the first.
    ::testing::AssertionResult Shot(const char* name)
    {
        scene->Render();
        scene->Render();
        return scene->Match(name);
    }

    // Held by pointer because it is made only after the font is installed and destroyed in the
    // middle of TearDown, not with the fixture.
    std::unique_ptr<ScreenshotScene> scene;
    std::shared_ptr<MemoryWarProfile> profile = std::make_shared<MemoryWarProfile>();
    // The fixture shares this object with the installed service, which lets ArmyWindow change the
    // tutorial flag after SetUp has run.
    std::shared_ptr<MemoryGameUserProfile> userProfile = std::make_shared<MemoryGameUserProfile>();
};

TEST_F(ArmyWindowsScreenshotTest, ArmyWindowWithTheTutorialMarker)
{
    UISelectCohorts* window = ArmyWindow(false);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->RHCohorts()->IndicatorVObj()->activeSelf()) << "the third troop slot is empty";
    EXPECT_TRUE(Shot("army_window_tutorial"));
}

TEST_F(ArmyWindowsScreenshotTest, ArmyWindowWithTheTroopPickerOnItsStack)
{
    UISelectCohorts* window = ArmyWindow(true);
    // An empty name with index 2 is a click on the free third slot. The stack must then hold
    // exactly one window, which proves the picker opened before its picture is taken.
    window->RHCohorts()->OnClickTroopItemBtn("", 2);
    ASSERT_EQ(window->UIWndsStack().size(), 1u);
    EXPECT_TRUE(Shot("army_window_troop_picker"));
}

TEST_F(ArmyWindowsScreenshotTest, FormationPickerWithLockedEntries)
{
    UISelectCohorts* window = ArmyWindow(true);
    window->RHCohorts()->OnClickFormationItemBtn("", 1);
    ASSERT_EQ(window->UIWndsStack().size(), 1u);
    EXPECT_TRUE(Shot("army_formation_picker"));
}

TEST_F(ArmyWindowsScreenshotTest, FormationDetailsWithTheirColumns)
{
    UISelectCohorts* window = ArmyWindow(true);
    // A filled slot is clicked here, so the window on the stack is expected to be the details and
    // not a picker.
    window->LHCohorts()->OnClickFormationItemBtn("SQUARE_CLOSE_PIKEMAN", 0);
    ASSERT_EQ(window->UIWndsStack().size(), 1u);
    auto* details = dynamic_cast<UIStrategyDetails*>(window->UIWndsStack().back());
    ASSERT_NE(details, nullptr);
    EXPECT_GT(details->ValuesRoot()->childCount(), 0);
    EXPECT_TRUE(Shot("army_formation_details"));
}

TEST_F(ArmyWindowsScreenshotTest, QuickTipBesideItsDetailWindow)
{
    auto* tip = dynamic_cast<UIQuickTip*>(UIManager::Instance().CreateWindow(UIQuickTip::WND_NAME));
    ASSERT_NE(tip, nullptr);
    // The tip is a window of its own, so ArmyWindow is not needed; its two entries cover a troop
    // unlock and a formation unlock.
    tip->ResetDatas(
        {{"PAVISER", TipType::UNLOCK_TROOP, 24, {}}, {"THREE_LINES_CLOSE_PAVISER", TipType::UNLOCK_FORMATION, 24, {}}});
    EXPECT_TRUE(Shot("army_quick_tip"));
}

}  // namespace
