#include "app/lib/GameApp.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/resources/Paths.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

class GameAppTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        engine::Paths::RestoreSettings(mPaths);
        engine::Log::SetFile({});
    }

    CommandLine Headless(int frames)
    {
        CommandLine options;
        options.headless = true;
        options.frames = frames;
        options.dataFolder = mData.path().string();
        return options;
    }

    engine::Paths::Settings mPaths = engine::Paths::CurrentSettings();
    TempFolder mData;
};

TEST_F(GameAppTest, HeadlessRunShowsTheFirstSceneRunningAndExitsZero)
{
    LogCapture log;
    EXPECT_EQ(RunGame(Headless(10)), 0);
    EXPECT_TRUE(log.Contains("Boot scene running")) << log.Dump();
    // The scene is opened at the end of the first frame, so it updates in the nine that follow.
    EXPECT_TRUE(log.Contains("Boot scene ran 9 frames")) << log.Dump();
    EXPECT_TRUE(std::filesystem::exists(mData.path() / "veldoran.log"));
}

TEST_F(GameAppTest, UnknownLanguageIsAnErrorBeforeAnythingRuns)
{
    LogCapture log;
    CommandLine options = Headless(10);
    options.language = "klingon";
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(options), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unknown language 'klingon'"), std::string::npos);
    EXPECT_FALSE(log.Contains("Boot scene running"));
}

}  // namespace
