/*
 * Drives the campaign map of --dev-map through the command line parser and through RunGame. One
 * test stops at parsing, with refused option sets and one accepted set. The other runs the map
 * headless on a prepared input file, loads the replay which that run wrote and plays it again with
 * the headless runner. Both parse through the fixture, which adds a temporary data folder and
 * resets the shared path and log settings after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/lib/CommandLine.h"
#include "app/lib/GameApp.h"
#include "battle/Headless/BattleReplay.h"
#include "battle/Headless/HeadlessBattle.h"
#include "engine/core/Log.h"
#include "engine/core/resources/Paths.h"
#include "opponent/AI/OpponentAI.h"
#include "support/TempFolder.h"

namespace {

const std::filesystem::path kSource = VELDORAN_SOURCE_DIR;

class DevMapTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so paths and log file are
        // reset while mData is still alive.
        engine::Paths::RestoreSettings(mPaths);
        engine::Log::SetFile({});
    }

    std::optional<CommandLine> Parse(std::vector<std::string> args, std::string& problem)
    {
        args.insert(args.end(), {"--data", mData.path().string()});
        // The views point into the strings of args, so args must not change once they are made.
        const std::vector<std::string_view> views(args.begin(), args.end());
        return CommandLine::Parse(views, problem);
    }

    // Taken while the fixture is built, before the test body runs, so it holds the settings from
    // before RunGame.
    engine::Paths::Settings mPaths = engine::Paths::CurrentSettings();
    TempFolder mData;
};

TEST_F(DevMapTest, TheCommandLineRefusesWhatTheMapCannotUse)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* error;
    };
    // Messages are compared whole, so the order of the option names counts: the first case passes
    // --dev-map first, yet the message names --dev-battle first.
    const Case cases[] = {
        {"with a battle",
         {"--dev-map", "--dev-battle", "2"},
         "options '--dev-battle' and '--dev-map' do not go together"},
        {"with the demo", {"--dev-map", "--demo"}, "options '--dev-map' and '--demo' do not go together"},
        {"headless with nothing to end it",
         {"--dev-map", "--headless"},
         "option '--dev-map' with '--headless' needs '--dev-input' or '--frames'"},
        {"with a value", {"--dev-map=3"}, "option '--dev-map' takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_FALSE(Parse(c.args, problem).has_value());
        EXPECT_EQ(problem, c.error);
    }
    std::string problem;
    const auto options = Parse({"--dev-map", "--dev-progress", "1", "--dev-stars", "4"}, problem);
    ASSERT_TRUE(options.has_value()) << problem;
    // The map shares the devBattle options, so they are set here although --dev-battle was not
    // given.
    ASSERT_TRUE(options->devBattle.has_value());
    EXPECT_TRUE(options->devBattle->map);
    EXPECT_TRUE(options->devBattle->show);
    EXPECT_EQ(options->devBattle->progress, 1);
}

// veldoran --dev-map --headless --dev-input: a tap on the second campaign's tile opens its battle
// with the values the map gave the battle stream, and the record of that battle replays.
TEST_F(DevMapTest, ATapOnTheMapPlaysThatBattleAndRecordsIt)
{
    const std::string record = (mData.path() / "map.replay.json").string();
    std::string problem;
    const auto options =
        Parse({"--headless", "--dev-map", "--dev-progress", "2", "--dev-input",
               (kSource / "tests/app/data/map-tap-campaign2.json").string(), "--frames", "400", "--dev-record", record},
              problem);
    ASSERT_TRUE(options.has_value()) << problem;
    ASSERT_EQ(RunGame(*options), 0);
    DataReport report;
    const std::optional<BattleReplay> replay = BattleReplay::Load(record, report);
    ASSERT_TRUE(replay.has_value()) << report.ToString();
    EXPECT_EQ(replay->battle, 2);
    EXPECT_NE(replay->randomTable, HeadlessBattle::TableFromSeed(1)) << "the map gives the battle new values";
    // An ASSERT, because plays[0] is read next and an empty list would be indexed out of range.
    ASSERT_EQ(replay->plays.size(), 1u);
    EXPECT_FALSE(replay->plays[0].hashes.empty()) << "the battle played";
    const BattleReplay::Replayed replayed = replay->Replay(kSource / "assets", OpponentAI::ForHeadlessBattle());
    EXPECT_TRUE(replayed.Matches()) << replayed.mismatch;
}

}  // namespace
