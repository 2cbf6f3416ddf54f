/*
 * Drives the scene openers through the real loading fade, frame by frame, and checks what is
 * loaded, what is cleared and when input is off. A request covers the screen first, the scene
 * change happens under the cover, and the battle's side lifts the fade with Revert. The fade, the
 * scenes, the windows and the input controller are process-wide, so the fixture resets and
 * installs them before a test and takes them out after it.
 */
#include "ui/Scenes/SceneOpeners.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/Presentation/IWarWindows.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/ui/UIKit.h"
#include "support/EngineFixture.h"
#include "ui/InputController.h"
#include "ui/LoadingController.h"
#include "ui/Scenes/WaitingToRestartWarController.h"
#include "ui/UIComponents.h"

namespace {

// The real fade and scene openers with the restart passage's scene file; "War" is a scene that
// counts its loads, and the windows are the headless ones, which count their clearings.
class SceneOpenersTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A fixed step turns frame counts into set amounts of game time: 25 frames make 0.5 and 40
        // make 0.8.
        clock().SetStep(0.02);
        InputController::ResetForTest();
        LoadingController::ResetForTest();
        RegisterUIComponents();
        windows = std::make_shared<NullWarWindows>();
        IWarWindows::Install(windows);
        // The callback is what the opener falls back on when the campaign map is asked for but no
        // such scene is registered.
        SceneOpeners::Install([this] { ++leftWithoutMap; });
        WaitingToRestartWarController::RegisterScene();
        engine::SceneManager::RegisterScene("War", [this] { ++warLoads; });
    }
    // The exit callback captures this fixture, so the installed openers must not outlive it. The
    // fade is reset while the engine fixture is still up.
    void TearDown() override
    {
        LoadingController::ResetForTest();
        EngineFixture::TearDown();
        ILoadingFade::Install(nullptr);
        IWarScenes::Install(nullptr);
        IWarWindows::Install(nullptr);
        InputController::ResetForTest();
    }
    // Both switches have to be on, so a false result says that at least one is off, not that both
    // are.
    static bool InputOn() { return InputController::Instance().IsHandlingEvents && engine::UIKit::eventsEnabled(); }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }

    std::shared_ptr<NullWarWindows> windows;
    int warLoads = 0;
    int leftWithoutMap = 0;
};

TEST_F(SceneOpenersTest, ARestartPassesThroughTheWaitingSceneUnderTheFadeIntoTheBattle)
{
    IWarScenes::Current().OpenWaitingToRestartWarScene();
    // Asked again while the fade covers the screen: still one passage.
    StepFrames(5);
    // This second request comes five frames into the first passage; the load and clearing counts
    // below would be higher if it started a passage of its own.
    IWarScenes::Current().OpenWaitingToRestartWarScene();
    EXPECT_FALSE(InputOn());
    EXPECT_TRUE(ILoadingFade::Current().IsActiving());

    // Stops on the frame that loads the battle. The limit of 40 keeps a fade that never finishes
    // from hanging the test, and the next check then fails.
    for (int frame = 0; frame < 40 && warLoads == 0; ++frame) StepFrames();
    EXPECT_EQ(warLoads, 1);
    EXPECT_EQ(ActiveScene(), "War");
    // Once for the passage, once more as the battle scene loads.
    EXPECT_EQ(windows->clearAllCount, 2);
    // The passage's controller must be gone by now, because a live one makes the opener refuse the
    // next restart.
    EXPECT_EQ(WaitingToRestartWarController::Instance(), nullptr);
    // The overlay stays over the new battle, input off, until the battle reverts it.
    EXPECT_TRUE(ILoadingFade::Current().IsActiving());
    EXPECT_FALSE(InputOn());
    // More frames after the load show that the repeated request was not merely put off.
    StepFrames(30);
    EXPECT_EQ(warLoads, 1);

    bool reverted = false;
    ILoadingFade::Current().Revert(ILoadingFade::FadeCallback::FromLambda([&] { reverted = true; }));
    StepFrames(30);
    EXPECT_TRUE(reverted);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(ILoadingFade::Current().IsActiving());
}

TEST_F(SceneOpenersTest, ALivePassageIsNotOpenedAgain)
{
    // The controller is made by hand, without a fade, so a refused request is visible as no fade
    // and input still on.
    engine::GameObject::Create("Passage")->AddComponent<WaitingToRestartWarController>();
    ASSERT_NE(WaitingToRestartWarController::Instance(), nullptr);
    IWarScenes::Current().OpenWaitingToRestartWarScene();
    EXPECT_FALSE(ILoadingFade::Current().IsActiving());
    EXPECT_TRUE(InputOn());
}

TEST_F(SceneOpenersTest, LeavingForTheCampaignMapLoadsItOrEndsTheRunWithoutIt)
{
    // SetUp registers no map scene, so this first request ends in the exit callback, with the
    // windows cleared once all the same.
    IWarScenes::Current().OpenWarSceneSelectScene();
    StepFrames(25);
    EXPECT_EQ(leftWithoutMap, 1);
    EXPECT_EQ(windows->clearAllCount, 1);

    // The second request starts from a fresh fade, not from what the first one left behind.
    LoadingController::ResetForTest();
    int mapLoads = 0;
    engine::SceneManager::RegisterScene(IWarScenes::WAR_SCENE_SELECT_SCENE_NAME, [&] { ++mapLoads; });
    IWarScenes::Current().OpenWarSceneSelectScene();
    StepFrames(25);
    EXPECT_EQ(mapLoads, 1);
    // Still 1 from the first half: with the scene registered, the exit callback is not called
    // again.
    EXPECT_EQ(leftWithoutMap, 1);
    EXPECT_EQ(ActiveScene(), IWarScenes::WAR_SCENE_SELECT_SCENE_NAME);
}

}  // namespace
