/*
 * Tests the demo at two depths. The fixture's tests run the whole program through RunGame with
 * options built in code, then judge it by exit code, log, stderr and the picture on disk. The
 * click test builds just the scene on an engine it owns, with scripted touches and a fixed clock,
 * so it can step frame by frame. Both touch process-wide state, such as the UIKit's, and reset it
 * before the next test starts.
 */
#include "app/lib/DemoScene.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "app/lib/GameApp.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/input/Input.h"
#include "engine/core/render/Graphics.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/resources/Paths.h"
#include "engine/core/ui/UIKit.h"
#include "engine/null/ScriptedInput.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "engine/sdl/SdlImageCodec.h"
#include "engine/sdl/SdlSoftwareBackend.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

class DemoSceneTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        engine::Paths::RestoreSettings(mPaths);
        engine::Log::SetFile({});
        engine::UIKit::ResetForTest();
    }

    CommandLine Demo(std::string screenshot)
    {
        CommandLine options;
        options.demo = true;
        options.headless = true;
        options.frames = 20;
        // Sets the optional even for an empty string, so a test that wants no screenshot has to
        // reset it.
        options.screenshot = std::move(screenshot);
        options.dataFolder = mData.path().string();
        return options;
    }

    // Taken while the fixture is constructed, before RunGame can change the paths; gtest makes a
    // new fixture for each test.
    engine::Paths::Settings mPaths = engine::Paths::CurrentSettings();
    TempFolder mData;
};

// Share of pixels close to the colour.
double Share(const engine::Texture2D& picture, engine::Color32 color)
{
    int count = 0;
    for (const engine::Color32& p : picture.pixels()) {
        // Differences up to 23 per channel count: for a red of 20, 43 matches and 44 does not.
        // Alpha is ignored.
        count += std::abs(p.r - color.r) < 24 && std::abs(p.g - color.g) < 24 && std::abs(p.b - color.b) < 24 ? 1 : 0;
    }
    return static_cast<double>(count) / static_cast<double>(picture.pixels().size());
}

TEST_F(DemoSceneTest, HeadlessDemoWritesItsPicture)
{
    LogCapture log;
    const std::filesystem::path file = mData.path() / "demo.png";
    ASSERT_EQ(RunGame(Demo(file.string())), 0) << log.Dump();
    EXPECT_TRUE(log.Contains(DemoScene::kReadyLine));
    EXPECT_FALSE(log.Contains("GameLoader: the loading window is shown"));

    engine::SdlImageCodec codec;
    engine::Graphics::SetImageCodec(&codec);
    const auto picture = engine::Texture2D::LoadFile(file.string());
    // The codec is a local registered by address, so it is taken out again before ASSERT_NE can
    // leave the test and end its life.
    engine::Graphics::SetImageCodec(nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 1280);
    EXPECT_EQ(picture->height(), 720);
    // Of 1280 x 720 = 921600 pixels, more than 184320 must be near the background colour; the
    // bar's 0.002 asks for at least 1844.
    EXPECT_GT(Share(*picture, {20, 26, 36}), 0.2) << "the background";
    EXPECT_GT(Share(*picture, {64, 230, 77}), 0.002) << "the live bar";
}

TEST_F(DemoSceneTest, WithoutAWindowTheDemoEndsWithAnError)
{
    LogCapture log;
    ScopedEnvironment environment;
    // SDL reads its video driver from this variable, so a name no driver has makes the window fail
    // even on a machine with a display.
    environment.Set("SDL_VIDEODRIVER", "no-such-driver");
    CommandLine options = Demo("");
    options.headless = false;
    options.screenshot.reset();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(options), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the demo cannot start"), std::string::npos);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "SdlWindowBackend")) << log.Dump();
}

TEST_F(DemoSceneTest, UnwritableScreenshotFailsTheRun)
{
    LogCapture log;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(Demo("/nonexistent-folder/demo.png")), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write the screenshot"), std::string::npos);
}

}  // namespace

namespace {

// The scene itself on the software back end, driven by scripted touches.
TEST(DemoSceneClickTest, ButtonCountsItsClicks)
{
    LogCapture log;
    ASSERT_TRUE(engine::SdlFontRasterizer::Install());
    engine::EngineConfig config;
    config.backend = std::make_unique<engine::SdlSoftwareBackend>(1280, 720);
    config.clock = std::make_unique<engine::FixedStepClock>(1.0 / 60.0);
    {
        engine::Engine engine(std::move(config));
        auto input = std::make_shared<engine::ScriptedInput>();
        engine::Input::SetSource(input);
        DemoScene::BuildScene();
        engine.RunFrame();
        // The button sits 300 UI units below the centre of a 720-unit-high screen.
        const engine::Vector2 button(640.0f, 60.0f);
        // In numbers, 720 / 2 - 300 = 60, with y counted up from the bottom, and 1280 / 2 = 640.
        // Press and release go into separate frames.
        input->Press(0, button);
        engine.RunFrame();
        input->Release(0, button);
        engine.RunFrame();
        engine.RunFrame();
        EXPECT_TRUE(log.Contains("Demo button clicked 1 times")) << log.Dump();
        // A press outside the button clicks nothing.
        input->Press(0, {40.0f, 40.0f});
        engine.RunFrame();
        input->Release(0, {40.0f, 40.0f});
        engine.RunFrame();
        // The first click's line is still in the capture, so the check looks for the count a
        // second click would log.
        EXPECT_FALSE(log.Contains("Demo button clicked 2 times"));
    }
    // Comes after the block, when the engine is already destroyed.
    engine::UIKit::ResetForTest();
}

}  // namespace
