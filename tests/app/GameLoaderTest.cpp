/*
 * Steps the engine frame by frame to check the frame pump and the loader scene. The loader's
 * outward actions are replaced by lambdas that write to counters and lists in the fixture, and the
 * scenes it leads to only note that they were opened. A test sets the player's progress, the
 * locale or the number of window refusals, opens the loader, steps an exact number of frames and
 * reads those records. The pump, ports, profile and battle managers are process-wide, so they are
 * reset or taken down around the tests.
 */
#include "app/lib/GameLoader.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/lib/GameStartup.h"
#include "app/lib/GameState.h"
#include "battle/Headless/BattleManagers.h"
#include "battle/WarSystem/WarInfos.h"
#include "engine/core/Time.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/resources/Paths.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/ui/Localization.h"
#include "runtime/Runtime.h"
#include "runtime/utils/Timer.h"
#include "shell/GameUser.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnvironment.h"

namespace {

const std::filesystem::path kSource(VELDORAN_SOURCE_DIR);

// A caller that at no point counts as destroyed, so the loop registered with it has an owner for
// the whole test.
class Owner : public Caller {
public:
    bool destroyed() const override { return false; }
};

class GameStateTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // An instance left by an earlier test is dropped first. Instance() then makes a new pump,
        // and the global timer with it, on the engine set up above.
        GameState::ResetForTest();
        pump = GameState::Instance();
    }
    void TearDown() override
    {
        runtime::Runtime::Reset();
        EngineFixture::TearDown();
    }
    GameState* pump = nullptr;
};

TEST_F(GameStateTest, TheGlobalTimerPassesOncePerFrame)
{
    ASSERT_NE(runtime::Runtime::timer(), nullptr) << "made with the pump";
    int passes = 0;
    const auto owner = std::make_shared<Owner>();
    runtime::Runtime::timer()->frameLoop(1, owner,
                                         runtime::utils::Callback(
                                             "count", {},
                                             [&](std::span<const AnyValue>) {
                                                 ++passes;
                                                 return AnyValue();
                                             },
                                             nullptr));
    // Two frames go by before the count is taken, so the test does not depend on when the first
    // pass falls. If passes is 2 by then, it must be 14 after the next twelve.
    StepFrames(2);
    const int before = passes;
    StepFrames(12);
    EXPECT_EQ(passes - before, 12);
}

// The figure is the unscaled rate; a paused frame adds nothing and nothing divides by it.
TEST_F(GameStateTest, TheFrameRateIsTheUnscaledRateAndSkipsPausedFrames)
{
    struct Case {
        const char* name;
        float timeScale;
        float fps;
    };
    // The order of the rows matters: one pump serves them all, and the paused row can only show 60
    // because an earlier running row measured it. The figure therefore also has to outlast
    // ResetFPSCalculator().
    for (const Case& c : {Case{"normal", 1.0f, 60.0f}, Case{"half speed", 0.5f, 60.0f},
                          Case{"paused: the last figure stays", 0.0f, 60.0f}}) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.timeScale);
        pump->ResetFPSCalculator();
        StepFrames(90);
        EXPECT_NEAR(pump->FPS(), c.fps, 0.5f);
    }
    engine::Time::SetTimeScale(1.0f);
}

// The loader scene against recorded ports, over the game's data.
class GameLoaderTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        GameState::ResetForTest();
        GameState::Instance();
        InstallRealBattleManagers(kSource / "assets");
        profile = InstallGameProfile(std::make_shared<OfflineRequestPort>(), {});
        // showWindow refuses the first windowRefusals asks. With 0 the first ask gives 1 > 0 and
        // succeeds; with 2 the asks give 1 and 2, and only the third succeeds.
        GameLoader::SetPorts({
            .showWindow = [this] { return ++windowAsks > windowRefusals; },
            .loginSdk = [this] { ++loginStarts; },
            .progress = [this](float p) { progress.push_back(p); },
            .chooseLanguage = {},
            .rebuildProfile = [this] { ++rebuilds; },
            .fail = [this](const std::string& message) { failures.push_back(message); },
            .entering = {},
        });
        RegisterScene("War");
        engine::SceneManager::RegisterScene(GameLoader::kSceneName, &GameLoader::BuildScene);
    }
    void TearDown() override
    {
        // The ports hold lambdas that capture this fixture, so they are emptied before it goes
        // away.
        GameLoader::SetPorts({});
        UninstallGameProfile();
        UninstallBattleManagers();
        runtime::Runtime::Reset();
        EngineFixture::TearDown();
        engine::Paths::RestoreSettings(mPaths);
    }
    void RegisterScene(const char* scene)
    {
        // The lambda keeps the pointer, not a copy of the text, so scene must outlive the
        // registration. The callers pass string literals.
        engine::SceneManager::RegisterScene(scene, [this, scene] { opened.emplace_back(scene); });
    }
    GameLoader* OpenLoader()
    {
        engine::SceneManager::LoadScene(GameLoader::kSceneName);
        // The loader is looked up only after a frame has run, which gives the requested scene the
        // chance to open.
        StepFrames(1);
        return GameLoader::Instance();
    }

    // Read while the fixture is constructed, before SetUp() touches any path, so the last step of
    // TearDown() can put the earlier settings back.
    engine::Paths::Settings mPaths = engine::Paths::CurrentSettings();
    ScopedEnvironment env;
    InstalledProfile profile;
    int windowAsks = 0;
    int windowRefusals = 0;
    int loginStarts = 0;
    int rebuilds = 0;
    std::vector<float> progress;
    std::vector<std::string> failures;
    std::vector<std::string> opened;
};

TEST_F(GameLoaderTest, LoadingShowsTheWindowAtTheSecondFrameAndRisesATenthAFrame)
{
    env.Set("LC_ALL", "en_US.UTF-8");
    GameLoader* loader = OpenLoader();
    ASSERT_NE(loader, nullptr);
    StepFrames(1);
    EXPECT_EQ(windowAsks, 0) << "the first frame only waits";
    StepFrames(1);
    EXPECT_EQ(windowAsks, 1);
    EXPECT_EQ(loginStarts, 1);
    EXPECT_EQ(engine::Localization::language(), "English");
    // Nine more frames after the one that showed the window give ten progress figures, from 0.1
    // for i = 0 to 1.0 for i = 9. The check before each step makes sure loading does not end a
    // frame early.
    for (int frame = 0; frame < 9; ++frame) {
        EXPECT_FALSE(loader->loadingEnded());
        StepFrames(1);
    }
    EXPECT_TRUE(loader->loadingEnded()) << "without simplified Chinese it ends at the last step";
    ASSERT_EQ(progress.size(), 10U);
    for (std::size_t i = 0; i < progress.size(); ++i) EXPECT_FLOAT_EQ(progress[i], (i + 1) / 10.0f);
}

TEST_F(GameLoaderTest, SimplifiedChineseKeepsTheWindowUpThreeSeconds)
{
    env.Set("LC_ALL", "zh_CN.UTF-8");
    GameLoader* loader = OpenLoader();
    StepFrames(2);
    // The duration is measured from the frame that showed the window. The limit of 10 on the
    // engine's time keeps the loop from running forever if loading does not end; the upper bound
    // below then reports it.
    const float shown = engine::Time::time();
    while (!loader->loadingEnded() && engine::Time::time() < 10.0f) StepFrames(1);
    EXPECT_GE(engine::Time::time() - shown, GameLoader::SHOW_PAGE_DURATION_MIN - 1e-3f);
    EXPECT_LT(engine::Time::time() - shown, GameLoader::SHOW_PAGE_DURATION_MIN + 0.1f);
}

TEST_F(GameLoaderTest, AMissingWindowIsAskedForEveryFrameThenTheStartUpFails)
{
    windowRefusals = 1'000'000;
    GameLoader* loader = OpenLoader();
    // One frame only waits and each of the others asks once, so the failure must be reported in
    // the very frame of the last refused ask.
    StepFrames(GameLoader::kWindowAttemptsMax + 1);
    EXPECT_EQ(windowAsks, GameLoader::kWindowAttemptsMax);
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_NE(failures[0].find("UIGameLoader"), std::string::npos);
    EXPECT_TRUE(progress.empty());
    (void)loader;
}

// The gate: the game is entered once, when both the login and the loading have finished.
TEST_F(GameLoaderTest, TheGameIsEnteredOnceWhenBothTheLoginAndTheLoadingHaveFinished)
{
    struct Case {
        const char* name;
        int loginAtFrame;  // frames after the scene opened
        int progressIndex;
        std::vector<std::string> scenes;
    };
    const std::vector<Case> cases = {
        {"login before the loading ended, battle 1", 3, 0, {"War"}},
        {"login after the loading ended, battle 2", 20, 1, {"War"}},
        {"progress 2: the campaign map", 3, 2, {"WarSceneSelect"}},
    };
    // Progress 2 leads to the campaign map only where that scene is registered; the last test of
    // this file leaves it out and gets the battle instead.
    RegisterScene("WarSceneSelect");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        profile.user->SetPlayerCurBattle(c.progressIndex);
        GameLoader* loader = OpenLoader();
        ASSERT_NE(loader, nullptr);
        // Instance() is asked before loader is used again, because the scene change ends the
        // loader and leaves the pointer stale. Thirty frames cover the latest login, at frame 20.
        for (int frame = 1; frame <= 30 && GameLoader::Instance() != nullptr; ++frame) {
            if (frame == c.loginAtFrame) loader->OnInitialized();
            // A second login in the same frames changes nothing.
            if (frame == c.loginAtFrame + 1) loader->OnInitialized();
            // Looked at before the frame is stepped. With the login at frame 3 this covers frames
            // 1 to 3, so the login call itself must not open a scene; with the login at 20 it
            // covers frames 1 to 12.
            if (frame < 13 && frame <= c.loginAtFrame) {
                EXPECT_TRUE(opened.empty()) << "frame " << frame;
            }
            StepFrames(1);
        }
        EXPECT_EQ(opened, c.scenes);
        EXPECT_EQ(GameLoader::Instance(), nullptr) << "the scene change ends the loader";
        if (c.scenes[0] == "War") {
            EXPECT_EQ(WarInfos::Instance().CurWarIndex, c.progressIndex);
        }
    }
    EXPECT_GE(rebuilds, 3);
}

TEST_F(GameLoaderTest, WithoutTheCampaignMapTheBattleTheProgressSaysOpens)
{
    profile.user->SetPlayerCurBattle(2);
    GameLoader* loader = OpenLoader();
    // The login is reported before loading has finished, so the fifteen frames only have to see
    // the loading through. The index counts from zero and the scene name from one: 2 gives
    // "Campaign 3".
    loader->OnInitialized();
    StepFrames(15);
    EXPECT_EQ(opened, std::vector<std::string>{"War"});
    EXPECT_EQ(WarInfos::Instance().CurWarIndex, 2);
    EXPECT_EQ(WarInfos::Instance().WarSceneName, "Campaign 3");
}

}  // namespace
