/*
 * Starts the game headless through RunGame with options filled in by hand, and checks the exit
 * code, stderr, the log and the files left in the data folder. A normal run exits 0, a refused
 * start-up 1 and an unknown language 2. Refused start-ups are tables of Refusal entries:
 * ExpectRefused applies each entry to usable options, runs the game and hands the captured log to
 * the caller's check. Path settings and log file are shared by the whole process, so the fixture
 * puts them back.
 */
#include "app/lib/GameApp.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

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

    // Fills the options directly without CommandLine::Parse, so a test meets only the checks made
    // by RunGame. The frame count keeps the run short.
    CommandLine Headless(int frames)
    {
        CommandLine options;
        options.headless = true;
        options.frames = frames;
        options.dataFolder = mData.path().string();
        return options;
    }

    // A start-up refused with exit 1 and one message on stderr; checkLog reads what was logged.
    struct Refusal {
        const char* name;
        std::function<void(CommandLine&)> change;
        // Looked up as a part of stderr, so a case may give only the start of a message or a
        // single word of it.
        std::string message;
    };
    void ExpectRefused(const Refusal& c, const std::function<void(const LogCapture&)>& checkLog)
    {
        SCOPED_TRACE(c.name);
        CommandLine options = Headless(3);
        // Each case starts from fresh usable options, so the one thing it changes is what causes
        // the refusal.
        c.change(options);
        LogCapture log;
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(options), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // Counting line ends proves there is a single message: a second line on stderr would make
        // the count 2, and a message without a line end would make it 0.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        checkLog(log);
        // TearDown comes only after the last case of a table, so the paths are also restored here;
        // otherwise the next case would start with those of the case before.
        engine::Paths::RestoreSettings(mPaths);
    }

    engine::Paths::Settings mPaths = engine::Paths::CurrentSettings();
    TempFolder mData;
};

TEST_F(GameAppTest, HeadlessRunShowsTheLoaderAndExitsZero)
{
    LogCapture log;
    EXPECT_EQ(RunGame(Headless(10)), 0);
    EXPECT_TRUE(log.Contains("GameLoader: the loading window is shown")) << log.Dump();
    // No log file is named in the options, so the log is expected under this name in the data
    // folder.
    EXPECT_TRUE(std::filesystem::exists(mData.path() / "veldoran.log"));
    EXPECT_TRUE(log.Contains("local game server listening on 127.0.0.1")) << log.Dump();
    EXPECT_TRUE(log.Contains("local game server stopped")) << log.Dump();
    EXPECT_TRUE(std::filesystem::exists(mData.path() / "online-settings.txt"));
}

TEST_F(GameAppTest, AnOnlineStartUpThatCannotGoOnStopsWithOneMessage)
{
    // The first case changes the options, the second leaves them alone and puts a bad settings
    // file in the data folder. The temporary stream closes at the end of its statement, so the
    // text is on disk before RunGame starts.
    const std::vector<Refusal> cases = {
        {"plain http to another host", [](CommandLine& o) { o.server = "http://game.example/"; },
         "veldoran: the game server's web root cannot be used"},
        {"a key text of the wrong length",
         [this](CommandLine&) { std::ofstream(mData.path() / "online-settings.txt") << "s1=short\n"; }, "s1"},
    };
    for (const Refusal& c : cases) {
        ExpectRefused(
            c, [](const LogCapture& log) { EXPECT_FALSE(log.Contains("local game server listening")) << log.Dump(); });
        // The cases share mData, so a settings file left by one would be read by the next.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(mData.path() / "online-settings.txt");
    }
}

TEST_F(GameAppTest, UnknownLanguageIsAnErrorBeforeAnythingRuns)
{
    LogCapture log;
    CommandLine options = Headless(10);
    options.language = "klingon";
    testing::internal::CaptureStderr();
    // Exit code 2 sets this apart from the refused start-ups, which give 1.
    EXPECT_EQ(RunGame(options), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unknown language 'klingon'"), std::string::npos);
    EXPECT_FALSE(log.Contains("GameLoader: the loading window is shown"));
}

// A folder or log file that cannot be used stops the start-up with one message and exit 1: no
// scene runs and no log line repeats it.
TEST_F(GameAppTest, UnusableFoldersAndLogFilesStopTheStartUp)
{
    // A folder apart from mData, so the data folder stays usable in the cases that do not replace
    // it. The path in missing is never created.
    TempFolder place;
    const std::string file = place.Write("plain.txt", "not a folder").string();
    const std::string missing = (place.path() / "nowhere").string();
    // A path below plain.txt cannot be created because its parent is a regular file. That data
    // folder message is given only up to the colon, as the reason after it is not compared.
    const std::vector<Refusal> cases = {
        {"a missing assets folder", [&](CommandLine& o) { o.assetsFolder = missing; },
         "veldoran: the assets folder '" + missing + "' does not exist"},
        {"an assets folder that is a file", [&](CommandLine& o) { o.assetsFolder = file; },
         "veldoran: the assets folder '" + file + "' is not a folder"},
        {"a data folder that is a file", [&](CommandLine& o) { o.dataFolder = file; },
         "veldoran: the data folder '" + file + "' is not a folder"},
        {"a data folder under a file", [&](CommandLine& o) { o.dataFolder = file + "/data"; },
         "veldoran: the data folder '" + file + "/data' cannot be created: "},
        {"a log file that is a folder", [&](CommandLine& o) { o.logFile = place.path().string(); },
         "veldoran: the log file '" + place.path().string() + "' cannot be written: it is a folder"},
        {"a log file under a file", [&](CommandLine& o) { o.logFile = file + "/game.log"; },
         "veldoran: the log file '" + file + "/game.log' cannot be written: its folder cannot be created"},
    };
    // Stricter than the online cases, which rule out only the server's line: here the log must
    // stay empty, so the message on stderr is the sole report.
    for (const Refusal& c : cases)
        ExpectRefused(c, [](const LogCapture& log) { EXPECT_EQ(log.Count(), 0) << log.Dump(); });
}

}  // namespace
