#include "battle/Headless/HeadlessBattle.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/MyRandom.h"
#include "battle/BattleTestData.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/ScoreManager.h"
#include "engine/core/Clock.h"
#include "opponent/AI/OpponentAI.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::ordered_json;

std::vector<HeadlessCommand> CommittedCommands()
{
    DataReport report;
    const auto commands =
        HeadlessCommandFile::Load((BattleTestDataFolder() / "headless" / "campaign1-commands.json").string(), report);
    EXPECT_TRUE(commands.has_value()) << report.ToString();
    return commands.value_or(std::vector<HeadlessCommand>{});
}

// The test battles against the real opponent.
HeadlessBattle::Options WithRealOpponent()
{
    HeadlessBattle::Options options;
    options.assetsFolder = TestBattlesAssets();
    options.opponent = OpponentAI::ForHeadlessBattle();
    return options;
}

std::vector<std::string> OpponentLines(const std::vector<std::string>& trace)
{
    std::vector<std::string> lines;
    for (const std::string& line : trace) {
        if (line.find(": opponent ") != std::string::npos) lines.push_back(line);
    }
    return lines;
}

// The lines after the restart: the restarted battle's own.
std::vector<std::string> AfterRestart(const std::vector<std::string>& trace)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        if (trace[i].ends_with(": restart")) at = i + 1;
    }
    return std::vector<std::string>(trace.begin() + static_cast<std::ptrdiff_t>(at), trace.end());
}

HeadlessBattle::Options Campaign1()
{
    HeadlessBattle::Options options = WithRealOpponent();
    options.battleIndex = 0;
    options.randomSeed = 7;
    options.commands = CommittedCommands();
    options.hashEvery = 1;
    return options;
}

// A copy of the test battles' data whose first scene record can be changed.
class AssetsCopy {
public:
    AssetsCopy()
    {
        std::filesystem::copy(TestBattlesAssets() / "DB", mFolder.path() / "DB",
                              std::filesystem::copy_options::recursive);
    }
    Json Read(const std::string& resource) const
    {
        std::ifstream stream(mFolder.path() / (resource + ".json"), std::ios::binary);
        return Json::parse(std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>()));
    }
    void Write(const std::string& resource, const Json& json) const { mFolder.Write(resource + ".json", json.dump(2)); }
    void Remove(const std::string& resource) const { std::filesystem::remove(mFolder.path() / (resource + ".json")); }
    const std::filesystem::path& Path() const { return mFolder.path(); }

private:
    TempFolder mFolder;
};

TEST(HeadlessBattleTest, AWonBattleEarnsTheStarsOfTheConditionsItMet)
{
    HeadlessBattle::Options options = Campaign1();
    auto profile = std::make_shared<MemoryWarProfile>();
    options.profile = profile;
    const HeadlessBattle::Result result = HeadlessBattle(options).Run();
    ASSERT_EQ(result.result, WarResultType::PLAYER_WIN);
    // Campaign 1: within 200 war days, and fewer than 30 losses.
    const CampaignStarFlags stars = profile->GetCampaignStarByIndex(0);
    EXPECT_TRUE(stars.Star_1);
    EXPECT_TRUE(stars.Star_2);
    EXPECT_EQ(stars.Star_3, result.opponent.kills < 30);
    EXPECT_EQ(profile->TotalStarCount(), stars.StarCount());
    EXPECT_EQ(profile->GetPlayerCurBattle(), 1);
}

TEST(HeadlessBattleTest, TheCommittedCommandFilePlaysTheFirstBattleToAWin)
{
    const HeadlessBattle::Result result = HeadlessBattle(Campaign1()).Run();
    ASSERT_TRUE(result.opened) << result.error;
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.result, WarResultType::PLAYER_WIN);
    EXPECT_GT(result.ticks, 100);
    EXPECT_GT(result.player.kills, 0);
    EXPECT_GT(result.opponent.kills, 0);
    EXPECT_EQ(result.refusedCommands, 0);
    EXPECT_EQ(static_cast<std::int64_t>(result.hashes.size()), result.ticks);
}

TEST(HeadlessBattleTest, TwoRunsAndARestartGiveIdenticalPerTickHashes)
{
    HeadlessBattle::Options traced = Campaign1();
    traced.trace = true;
    const HeadlessBattle::Result first = HeadlessBattle(traced).Run();
    const HeadlessBattle::Result second = HeadlessBattle(traced).Run();
    HeadlessBattle::Options restarted = traced;
    restarted.restartAfterTick = 60;
    const HeadlessBattle::Result third = HeadlessBattle(restarted).Run();

    ASSERT_TRUE(first.opened && second.opened && third.opened) << first.error << second.error << third.error;
    ASSERT_FALSE(first.hashes.empty());
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.hashes, third.hashes);
    EXPECT_EQ(first.result, third.result);
    EXPECT_EQ(first.ticks, third.ticks);
    EXPECT_EQ(first.setupRandomIndex, third.setupRandomIndex);
    // What the opponent did, action by action, is the same too.
    const std::vector<std::string> opponent = OpponentLines(first.trace);
    ASSERT_FALSE(opponent.empty());
    EXPECT_EQ(opponent, OpponentLines(second.trace));
    EXPECT_EQ(opponent, OpponentLines(AfterRestart(third.trace)));

    // A different stream makes a different battle, so the hashes do see the random draws.
    HeadlessBattle::Options otherSeed = Campaign1();
    otherSeed.randomSeed = 8;
    otherSeed.maxTicks = 150;
    const HeadlessBattle::Result other = HeadlessBattle(otherSeed).Run();
    ASSERT_GE(other.hashes.size(), 100u);
    EXPECT_NE(std::vector<HeadlessBattle::TickHash>(first.hashes.begin(), first.hashes.begin() + 100),
              std::vector<HeadlessBattle::TickHash>(other.hashes.begin(), other.hashes.begin() + 100));
}

// A clock whose frames last from 4 ms to 40 ms, drawn from its own seeded stream.
class JitteredClock final : public engine::ManualClock {
public:
    void OnFrame() override { Advance(std::uniform_real_distribution<double>(0.004, 0.040)(mDraw)); }

private:
    std::mt19937 mDraw{11};
};

// The same battle at 5 frames a tick (headless), 12 (a window at 60 frames a second), 29 (144)
// and a varying number (a real clock): the same state after every tick.
TEST(HeadlessBattleTest, TheFramesPerTickDoNotChangeTheBattle)
{
    const HeadlessBattle::Result headless = HeadlessBattle(Campaign1()).Run();
    ASSERT_TRUE(headless.opened) << headless.error;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<engine::IClock>()> clock;
    };
    const Case cases[] = {
        {"60 frames a second", [] { return std::make_unique<engine::FixedStepClock>(1.0 / 60.0); }},
        {"144 frames a second", [] { return std::make_unique<engine::FixedStepClock>(1.0 / 144.0); }},
        {"jittered frames", [] { return std::make_unique<JitteredClock>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBattle::Options options = Campaign1();
        options.clock = c.clock;
        const HeadlessBattle::Result result = HeadlessBattle(options).Run();
        ASSERT_TRUE(result.opened) << result.error;
        EXPECT_EQ(result.hashes, headless.hashes);
        EXPECT_EQ(result.result, headless.result);
        EXPECT_EQ(result.refusedCommands, headless.refusedCommands);
    }
}

// The army selection's preview builds the opponent's tree too; it must draw nothing the battle
// would not, so a battle with the preview plays as one without.
TEST(HeadlessBattleTest, ThePreviewOfTheArmySelectionLeavesTheBattleAsItIs)
{
    HeadlessBattle::Options direct = Campaign1();
    direct.maxTicks = 400;
    HeadlessBattle::Options previewed = direct;
    previewed.profileCurBattle = 1;
    const HeadlessBattle::Result a = HeadlessBattle(direct).Run();
    const HeadlessBattle::Result b = HeadlessBattle(previewed).Run();
    ASSERT_TRUE(a.opened && b.opened) << a.error << b.error;
    ASSERT_FALSE(a.hashes.empty());
    EXPECT_EQ(a.hashes, b.hashes);
    EXPECT_EQ(a.setupRandomIndex, b.setupRandomIndex);
}

// Commands enter through the items' tap path: the tap-time checks apply, and a taken tap becomes a
// record carried out on the next tick.
TEST(HeadlessBattleTest, CommandsTakeTheTapPathAndActOnTheNextTick)
{
    struct Row {
        const char* name;
        HeadlessCommand command;
        int refused;
        int newTroops;
        int pointsSpent;
    };
    // The swordsman card (item 1): 15 units at 10 points each.
    const std::vector<Row> rows = {
        {"a tap in the own area", {3, 1, HeadlessCommand::Action::TAP, WarUtils::WarPos(5, 3)}, 0, 15, 150},
        {"a tap in the enemy's area", {3, 1, HeadlessCommand::Action::TAP, WarUtils::WarPos(5, 20)}, 0, 0, 0},
        {"an item the player does not have", {3, 42, HeadlessCommand::Action::TAP, WarUtils::WarPos(5, 3)}, 1, 0, 0},
        // The dismiss button of a card that is not selected (the commander's, item 0) takes nothing.
        {"a dismissal of a card not selected", {3, 0, HeadlessCommand::Action::DISMISS, WarUtils::WarPos()}, 1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HeadlessBattle::Options options = WithRealOpponent();
        options.commands = {row.command};
        HeadlessBattle battle(options);
        ASSERT_TRUE(battle.Open()) << battle.CurrentResult().error;
        while (battle.CurTick() < row.command.tick) ASSERT_TRUE(battle.AdvanceTick());
        const int troops = ITroopsManager::Instance()->PlayerActiveTroopsCount();
        const int points = ScoreManager::Instance().GetCommandPoint(true);
        EXPECT_EQ(battle.CurrentResult().refusedCommands, row.refused);
        // Tick 4 carries the record out (no income at tick 4).
        ASSERT_TRUE(battle.AdvanceTick());
        EXPECT_EQ(ITroopsManager::Instance()->PlayerActiveTroopsCount() - troops, row.newTroops);
        EXPECT_EQ(points - ScoreManager::Instance().GetCommandPoint(true), row.pointsSpent);
        battle.Close();
    }
}

// Every committed scene record plays to a result against the real opponent and its committed
// script, and the real unit data raise no error on the way (walls, doors, the hidden anchor and the
// wave count included).
TEST(HeadlessBattleTest, EveryCommittedSceneEndsWithAResultAndNoErrors)
{
    for (int battle = 0; battle < 3; ++battle) {
        SCOPED_TRACE("Campaign " + std::to_string(battle + 1));
        HeadlessBattle::Options options = WithRealOpponent();
        options.battleIndex = battle;
        options.randomSeed = 11;
        // The opponent's battles last minutes: the wave battle runs past 3000 ticks.
        options.maxTicks = 8000;
        LogCapture log;
        const HeadlessBattle::Result result = HeadlessBattle(options).Run();
        ASSERT_TRUE(result.opened) << result.error;
        EXPECT_NE(result.result, WarResultType::NONE);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
    }
}

// The draws of a battle's set-up, by the rules: three shuffles of the 8 directions (7 draws each),
// the aim-error table's shuffle (7), one shuffle of commander positions per side (n - 1 draws for n
// positions: none for one commander), one random pair swap of each side's occupied-area cells when
// the data is applied (2 draws each), per set-up troop one Range draw for its first move and one
// for its first attack unless the bounds leave no choice, and the opponent's first step when its
// tree is built (a selection of two or more children draws its start).
TEST(HeadlessBattleTest, TheStreamPositionAfterSetUpCountsEveryDrawOfTheRules)
{
    AssetsCopy copy;
    Json scene = copy.Read("DB/Scenes/Campaign 1");
    Json script = copy.Read("DB/AI/Campaign 1");
    const Json committedTree = script["behaviours"];
    struct Row {
        const char* name;
        Json player;
        Json opponent;
        int draws;
        // The opponent's tree; null: the committed one.
        Json tree = nullptr;
    };
    const Json started = {{"node", "NORMAL"}, {"action", "WAR_STARTED"}};
    const auto group = [](const char* type, int row, int col, int count) {
        Json map = Json::array({Json::array()});
        for (int i = 0; i < count; ++i) map[0].push_back(1);
        return Json{{"type", type}, {"startRow", row}, {"startCol", col}, {"map", map}};
    };
    const int base = 3 * 7 + 7 + 2 * 2;
    const std::vector<Row> rows = {
        {"no troops", Json::array(), Json::array(), base},
        // SWORDSMAN: 5 ticks per cell, interval 4: two draws each.
        {"one swordsman", Json::array({group("SWORDSMAN", 3, 3, 1)}), Json::array(), base + 2},
        {"three archers and two swordsmen", Json::array({group("ARCHER", 3, 3, 3)}),
         Json::array({group("SWORDSMAN", 3, 18, 2)}), base + 10},
        // A wall neither moves nor has a choice of first move (0 ticks per cell): only its attack draws.
        {"a wall", Json::array(), Json::array({group("OBSTACLE_WALL_FLOOR", 3, 20, 1)}), base + 1},
        {"a selection of three at the opponent's root", Json::array(), Json::array(), base + 1,
         Json{{"node", "SELECTION"}, {"children", Json::array({started, started, started})}}},
        {"a selection of one draws nothing", Json::array(), Json::array(), base,
         Json{{"node", "SELECTION"}, {"children", Json::array({started})}}},
    };
    // A long table, so the read position is the number of draws.
    std::vector<long long> table;
    for (int i = 0; i < 5000; ++i) table.push_back((i * 7919) % 1000);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        scene["troops"]["player"] = row.player;
        scene["troops"]["opponent"] = row.opponent;
        copy.Write("DB/Scenes/Campaign 1", scene);
        script["behaviours"] = row.tree.is_null() ? committedTree : row.tree;
        copy.Write("DB/AI/Campaign 1", script);
        HeadlessBattle::Options options = WithRealOpponent();
        options.assetsFolder = copy.Path();
        options.randomTable = table;
        HeadlessBattle battle(options);
        ASSERT_TRUE(battle.Open()) << battle.CurrentResult().error;
        EXPECT_EQ(battle.CurrentResult().setupRandomIndex, row.draws);
        battle.Close();
    }
}

TEST(HeadlessBattleTest, AnOpponentCommanderWithoutDataRefusesTheBattle)
{
    AssetsCopy copy;
    Json scene = copy.Read("DB/Scenes/Campaign 1");
    scene["stageInfos"]["aiWB"] = "WB_CAVALRY";
    copy.Write("DB/Scenes/Campaign 1", scene);
    copy.Remove("DB/WarBase/Datas/WB_CAVALRY");
    HeadlessBattle::Options options = WithRealOpponent();
    options.assetsFolder = copy.Path();
    LogCapture log;
    const HeadlessBattle::Result result = HeadlessBattle(options).Run();
    EXPECT_FALSE(result.opened);
    EXPECT_NE(result.error.find("does not open"), std::string::npos) << result.error;
    EXPECT_EQ(result.ticks, 0);
}

TEST(HeadlessBattleTest, TheTraceSaysWhatEachUnitDid)
{
    HeadlessBattle::Options options = Campaign1();
    options.trace = true;
    options.maxTicks = 30;
    const HeadlessBattle::Result result = HeadlessBattle(options).Run();
    ASSERT_TRUE(result.opened) << result.error;
    EXPECT_EQ(result.result, WarResultType::NONE);
    EXPECT_EQ(result.ticks, 30);
    const auto has = [&](const std::string& text) {
        for (const std::string& line : result.trace) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(has("tick 0: troop 10000001 SWORDSMAN player enters at (3, 4), life 240"));
    EXPECT_TRUE(has("tick 0: commander 50001 WB_ARMS player enters at (6, 0)"));
    EXPECT_TRUE(has("tick 1: command TAP item 1 at (5, 3)"));
    EXPECT_TRUE(has(" moves ("));
    // The opponent's finished actions, by player, in the tick they ended.
    EXPECT_TRUE(has("tick 1: opponent 1 WAR_STARTED SUCCESS"));
    EXPECT_TRUE(has("tick 1: opponent 1 CREATE_STRATEGIES_GROUP SUCCESS"));
}

}  // namespace
