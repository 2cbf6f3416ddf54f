/*
 * Renders the campaign map at three stages of progress and the magic details window, and passes
 * each picture to ScreenshotScene::Match under its own name. The fixture fills the process-wide
 * managers, profiles and random state before a test and resets them afterwards, so the tests do
 * not depend on their order. Map() turns a progress number into profile data before it loads the
 * scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ScreenshotScene.h"
#include "battle/Headless/BattleManagers.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/Magic/MagicManager.h"
#include "engine/core/Random.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/ui/UIKit.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "ui/Audio/AudioController.h"
#include "ui/InputController.h"
#include "ui/Magic/MagicWindows.h"
#include "ui/SceneSelect/WarSceneSelectController.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace {

// The campaign map's committed scene and header and the magic details window on a 16:9 software
// screen, over the real scene records; the map's decoration comes from a seeded engine random.
class MapScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine::SdlFontRasterizer::Install(engine::FontLocator::Default()));
        scene = std::make_unique<ScreenshotScene>(640, 360);
        InstallRealBattleManagers(std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets");
        RegisterUIComponents();
        InputController::ResetForTest();
        UIManager::ResetForTest();
        AudioController::ResetForTest();
        IWarProfile::Install(profile);
        IGameUserProfile::Install(userProfile);
        // The seed is set as the last step, so random numbers drawn during the setup above cannot
        // shift the sequence the map starts from.
        engine::Random::InitState(5);
    }
    void TearDown() override
    {
        UIManager::ResetForTest();
        AudioController::ResetForTest();
        scene.reset();
        InputController::ResetForTest();
        UninstallBattleManagers();
        MagicManager::ResetInstance();
        // The profiles are installed process-wide; null keeps the next test from finding this
        // one's data.
        IWarProfile::Install(nullptr);
        IGameUserProfile::Install(nullptr);
        engine::UIKit::ResetForTest();
    }

    // The map at a progress, each of the campaigns before it won with stars by its index.
    ::testing::AssertionResult Map(int curBattle, const char* name)
    {
        profile->curBattle = curBattle;
        profile->totalStarCount = 0;
        // The total is summed by the same rule as the flags and has to stay in step with them.
        // With curBattle 7 the campaigns 0 to 6 earn 3, 1, 2, 2, 2, 1 and 3 stars, 14 in all.
        for (int i = 0; i < curBattle && i < IWarProfile::CAMPAIGN_COUNT; ++i) {
            profile->SetCampaignStarByIndex(i, {true, i % 2 == 0, i % 3 == 0});
            profile->totalStarCount += 1 + (i % 2 == 0 ? 1 : 0) + (i % 3 == 0 ? 1 : 0);
        }
        WarSceneSelectController::RegisterScene();
        engine::SceneManager::LoadScene(WarSceneSelectController::SCENE_NAME);
        // Four frames run before the instance is looked up and the picture compared, so the scene
        // has time to come up; one that did not fails with its own message, not as a differing
        // picture.
        for (int frame = 0; frame < 4; ++frame) scene->Render();
        if (WarSceneSelectController::Instance() == nullptr) return ::testing::AssertionFailure() << "no map";
        return scene->Match(name);
    }

    std::unique_ptr<ScreenshotScene> scene;
    std::shared_ptr<MemoryWarProfile> profile = std::make_shared<MemoryWarProfile>();
    std::shared_ptr<MemoryGameUserProfile> userProfile = std::make_shared<MemoryGameUserProfile>();
};

TEST_F(MapScreenshotTest, TheMapAtTheFirstCampaign)
{
    EXPECT_TRUE(Map(0, "map_first_campaign"));
}

TEST_F(MapScreenshotTest, TheMapMidwayWithWonStars)
{
    EXPECT_TRUE(Map(7, "map_campaign_8"));
}

TEST_F(MapScreenshotTest, TheMapAtTheLastCampaign)
{
    EXPECT_TRUE(Map(19, "map_last_campaign"));
}

TEST_F(MapScreenshotTest, TheMagicDetailsWindow)
{
    MagicManager::ResetInstance();
    MagicManager::Instance()->LoadDatas();
    profile->SetMagicItemsCountByType(MagicType::FIRE, 3);
    // The cast gives null for a missing window or one of another class, and the test then stops
    // before using it.
    auto* details = dynamic_cast<UIMagicDetails*>(UIManager::Instance().CreateWindow("UIMagicDetails"));
    ASSERT_NE(details, nullptr);
    details->Reset(MagicType::FIRE, false);
    details->Show();
    scene->Render();
    scene->Render();
    EXPECT_TRUE(scene->Match("magic_details"));
}

}  // namespace
