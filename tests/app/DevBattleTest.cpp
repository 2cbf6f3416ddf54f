#include "app/lib/DevBattle.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/lib/CommandLine.h"
#include "app/lib/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/resources/Paths.h"
#include "opponent/AI/OpponentAI.h"
#include "support/TempFolder.h"

namespace {

class DevBattleTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        engine::Paths::RestoreSettings(mPaths);
        engine::Log::SetFile({});
    }

    // The developer battle of the command line, headless, with the data folder of the test.
    std::optional<CommandLine> Options(std::vector<std::string> args, std::string* error = nullptr,
                                       int* exitCode = nullptr)
    {
        args.insert(args.end(), {"--headless", "--data", mData.path().string()});
        const std::vector<std::string_view> views(args.begin(), args.end());
        std::string problem;
        auto options = CommandLine::Parse(views, problem, exitCode);
        if (error != nullptr) *error = problem;
        return options;
    }

    engine::Paths::Settings mPaths = engine::Paths::CurrentSettings();
    TempFolder mData;
};

}  // namespace

// The battle the game runs (60 frames a second, 12 frames a tick, the opponent of battle-run)
// writes a record that the headless runner replays with the same hash at every tenth tick.
TEST_F(DevBattleTest, TheGamesBattleReplaysHeadlessHashForHash)
{
    const std::string record = (mData.path() / "battle.replay.json").string();
    const auto options = Options({"--dev-battle", "1", "--seed", "5", "--dev-record", record});
    ASSERT_TRUE(options.has_value());
    ASSERT_EQ(RunGame(*options), 0);

    DataReport report;
    const std::optional<BattleReplay> replay = BattleReplay::Load(record, report);
    ASSERT_TRUE(replay.has_value()) << report.ToString();
    ASSERT_EQ(replay->plays.size(), 1u);
    EXPECT_EQ(replay->plays[0].end.kind, BattleReplay::EndKind::RESULT);
    EXPECT_GT(replay->plays[0].hashes.size(), 10u);
    const BattleReplay::Replayed replayed =
        replay->Replay(std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets", OpponentAI::ForHeadlessBattle());
    EXPECT_TRUE(replayed.Matches()) << replayed.mismatch;
}

// The battle shown on the software screen, with the HUD, the battlefield, effects, camera and touch
// input installed, plays as the headless runner plays it; the picture of its screen is written.
TEST_F(DevBattleTest, AShownBattlePlaysAsTheHeadlessOne)
{
    const std::string record = (mData.path() / "shown.replay.json").string();
    const auto options = Options(
        {"--dev-battle", "1", "--frames", "300", "--screenshot-dir", mData.path().string(), "--dev-record", record});
    ASSERT_TRUE(options.has_value());
    ASSERT_EQ(RunGame(*options), 0);
    EXPECT_TRUE(std::filesystem::exists(mData.path() / "battle.png"));

    DataReport report;
    const std::optional<BattleReplay> replay = BattleReplay::Load(record, report);
    ASSERT_TRUE(replay.has_value()) << report.ToString();
    ASSERT_FALSE(replay->plays[0].hashes.empty());
    const BattleReplay::Replayed replayed =
        replay->Replay(std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets", OpponentAI::ForHeadlessBattle());
    EXPECT_TRUE(replayed.Matches()) << replayed.mismatch;
}

// A bad developer option is one message and exit 1, before or at the start of the battle.
TEST_F(DevBattleTest, BadDeveloperOptionsStopWithOneMessage)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    };
    const Case refusedByTheCommandLine[] = {
        {"battle out of range", {"--dev-battle", "21"}, "takes 1 to 20; '21' is out of range"},
        {"battle not a number", {"--dev-battle", "one"}, "needs a whole number of 1 to 20"},
        {"progress below 0", {"--dev-battle", "1", "--dev-progress", "-1"}, "takes 0 to 20; '-1' is out of range"},
        {"companion without the battle", {"--dev-army", "WB_ARMS"}, "'--dev-army' needs '--dev-battle'"},
        {"seed and table", {"--dev-battle", "1", "--seed", "2", "--random-table", "t.json"}, "do not go together"},
        {"with the demo", {"--dev-battle", "1", "--demo"}, "do not go together"},
    };
    for (const Case& c : refusedByTheCommandLine) {
        SCOPED_TRACE(c.name);
        std::string error;
        int exitCode = 0;
        EXPECT_FALSE(Options(c.args, &error, &exitCode).has_value());
        EXPECT_EQ(exitCode, 1);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }

    const std::string table = (mData.path() / "table.json").string();
    mData.Write("table.json", "{\"not\": \"an array\"}");
    // The game's assets hold every battle, so a copy lacks one.
    TempFolder assets;
    std::filesystem::copy(std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets", assets.path(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets.path() / "DB/Scenes/Campaign 4.json");
    const Case refusedAtTheStart[] = {
        {"battle without a scene record",
         {"--dev-battle", "4", "--assets", assets.path().string()},
         "\"DB/Scenes/Campaign 4\" is missing or refused"},
        {"army without a commander", {"--dev-battle", "1", "--dev-army", "TROOP_CAVALRY"}, "is not a commander"},
        {"army the battle would change",
         {"--dev-battle", "1", "--dev-army", "WB_ARMS,TROOP_CAVALRY,TROOP_CAVALRY"},
         "the battle would take \"WB_ARMS,TROOP_CAVALRY\""},
        {"random table not a list", {"--dev-battle", "1", "--random-table", table}, "must be a JSON array"},
    };
    for (const Case& c : refusedAtTheStart) {
        SCOPED_TRACE(c.name);
        const auto options = Options(c.args);
        ASSERT_TRUE(options.has_value());
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(*options), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}
