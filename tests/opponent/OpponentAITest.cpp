/*
 * Drives the computer player's AI through the hooks that IWarPlayerAI keeps for the whole program:
 * one makes a player's AI object, the other checks a script. The tests install a hook first, then
 * reach the AI through Create, CheckScript, PlayerManager or the data validator. Scripted
 * providers note their calls, so the tree's behaviour is read from the order of action names.
 * PrepareAI must come before a tick, since it builds the tree and already runs its first step.
 */
#include "opponent/AI/OpponentAI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/BattleTestData.h"
#include "battle/WarSystem/BattleDataValidator.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/Players/PlayerManager.h"
#include "opponent/support/ScriptedActions.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestBattles.h"

namespace {

using Json = nlohmann::ordered_json;

class OpponentAITest : public testing::Test {
protected:
    // The hooks are static and outlive a test. A factory left in place would still hold the this
    // pointer of a destroyed fixture, so both are cleared here.
    void TearDown() override
    {
        IWarPlayerAI::InstallFactory(nullptr);
        IWarPlayerAI::InstallScriptCheck(nullptr);
    }

    // An actions factory whose providers answer from one script and are remembered per player.
    OpponentAI::ActionsFactory Actions(ScriptedActions::Answers answers)
    {
        // The lambda keeps its own copy of the answers and builds a fresh provider from it on each
        // call, so two players do not share call records.
        return [this, answers](std::int32_t playerId, const std::shared_ptr<const WarContext>&) {
            auto made = std::make_unique<ScriptedActions>(answers);
            // Take hands over the calls noted so far and clears them, so a test's first reading
            // starts with the tree's own calls.
            made->Take();
            // Ownership leaves with the return below. made_ keeps a bare pointer, which is good
            // only while the receiving AI holds the provider, so tests read an entry before
            // preparing the same player again.
            made_.push_back({playerId, made.get()});
            return made;
        };
    }

    struct Made {
        std::int32_t playerId;
        ScriptedActions* actions;
    };
    std::vector<Made> made_;
};

// The first leaf carries counter 1 and is expected to run once per tree; the second answers R in
// the install test and is called again on each tick. Two steps thus read WAR_STARTED
// INCREASE_AI_WAVES, then INCREASE_AI_WAVES.
const Json kCounting = Json::parse(R"({"behaviours":{"node":"SEQUENCE","children":[
    {"node":"NORMAL","action":"WAR_STARTED","counter":1},{"node":"NORMAL","action":"INCREASE_AI_WAVES"}]}})");

TEST_F(OpponentAITest, InstallMakesEveryComputerPlayerAnOpponentThatBuildsAndTicks)
{
    OpponentAI::Install(Actions({{"WAR_STARTED", "S"}, {"INCREASE_AI_WAVES", "R"}}));
    const auto tree = std::dynamic_pointer_cast<OpponentAI>(IWarPlayerAI::Create(7));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->PlayerId(), 7);
    EXPECT_EQ(tree->Tree(), nullptr);

    tree->PrepareAI("DB/AI/Test", kCounting, nullptr);
    ASSERT_NE(tree->Tree(), nullptr);
    ASSERT_EQ(made_.size(), 1u);
    EXPECT_EQ(made_[0].playerId, 7);
    EXPECT_EQ(made_[0].actions->Take(), "WAR_STARTED INCREASE_AI_WAVES") << "the first step runs at once";
    tree->Update();
    EXPECT_EQ(made_[0].actions->Take(), "INCREASE_AI_WAVES");

    // A new set-up starts from scratch: new providers, a new tree, the spent leaf back.
    tree->PrepareAI("DB/AI/Test", kCounting, nullptr);
    ASSERT_EQ(made_.size(), 2u);
    EXPECT_EQ(made_[1].actions->Take(), "WAR_STARTED INCREASE_AI_WAVES");
}

// WAR_START is not an action name, WAR_STARTED is, so the script is refused. The tick afterwards
// must neither act nor log a second error.
TEST_F(OpponentAITest, UnbuildableScriptLeavesNoTreeAndDoesNothing)
{
    OpponentAI::Install(Actions({{"WAR_STARTED", "S"}}));
    const auto tree = IWarPlayerAI::Create(1);
    LogCapture log;
    tree->PrepareAI("DB/AI/Test", Json::parse(R"({"behaviours":{"node":"NORMAL","action":"WAR_START"}})"), nullptr);
    tree->Update();
    EXPECT_EQ(std::dynamic_pointer_cast<OpponentAI>(tree)->Tree(), nullptr);
    // Whether a provider is made before the refusal is left open; what counts is that none of its
    // actions ran.
    EXPECT_TRUE(made_.empty() || made_[0].actions->calls.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "DB/AI/Test: behaviours.action: must be one of")) << log.Dump();
}

TEST_F(OpponentAITest, ScriptCheckNamesTheMissingScriptAndEachProblem)
{
    OpponentAI::InstallScriptCheck();
    // Two separate mistakes, a text where a number belongs and no child, show that the check goes
    // on after the first problem.
    const Json broken = Json::parse(R"({"behaviours":{"node":"LOOP","maxLoop":"2"}})");
    // A null script has two meanings, told apart by missing: true is an absent file, which gets a
    // line; false is a file that could not be read, which adds none because its problem is already
    // reported.
    struct Case {
        const char* name;
        const Json* script;
        bool missing;
        bool usable;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Missing", nullptr, true, false, {"DB/AI/Test: is missing; the computer players have no script to play"}},
        {"UnreadableIsAlreadyReported", nullptr, false, false, {}},
        {"Broken",
         &broken,
         false,
         false,
         {"DB/AI/Test: behaviours.maxLoop: must be a whole number, found \"2\"",
          "DB/AI/Test: behaviours.child: is required (an object)"}},
        {"Sound", &kCounting, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataReport report;
        EXPECT_EQ(IWarPlayerAI::CheckScript("DB/AI/Test", c.script, c.missing, nullptr, report), c.usable);
        std::vector<std::string> lines;
        for (const auto& problem : report.Problems()) lines.push_back(problem.ToString());
        EXPECT_EQ(lines, c.lines);
    }
}

// The battle's set-up with the real opponent: a script without a root kind is reported once, for
// two computer players, and neither gets a tree or acts.
TEST_F(OpponentAITest, SetUpWithARefusedScriptReportsOnceAndBuildsNoTree)
{
    OpponentAI::Install(Actions({}));
    ScopedBattleTestAssets assets(BattleTestDataFolder() / "players");
    PlayerManager players;
    players.CreateNewPlayer(0, true, false, true);
    players.CreateNewPlayer(1, false, true, false);
    players.CreateNewPlayer(2, false, true, false);
    const auto context = std::make_shared<WarContext>();
    context->mapName = "Players Map";
    players.SetWarContext(context);
    players.ResetWarPlayersAndLoadAIDatas();
    // Capturing begins after the loading, so the single error counted below comes from preparing
    // and ticking the two players.
    LogCapture log;
    players.PrepareAI(nullptr);
    players.ProcessAIActionsPerTick();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "DB/AI/Players Map: behaviours.node: is required (a text)"))
        << log.Dump();
    EXPECT_TRUE(made_.empty()) << "no provider is made for a script that is refused";
    for (const auto& player : players.AIWarPlayerList()) {
        EXPECT_EQ(std::dynamic_pointer_cast<OpponentAI>(player->BehaviourTree())->Tree(), nullptr);
    }
}

// Two computer players on one map read the same script once, and each builds its own tree with its
// own providers, prepared and ticked in player order.
TEST_F(OpponentAITest, TwoComputerPlayersEachGetTheirOwnTree)
{
    OpponentAI::Install(Actions({{"INCREASE_AI_WAVES", "R"}}));
    TempFolder folder;
    folder.Write("DB/AI/Two Map.json", R"({"items":{"troops":[],"strategy":[]},
        "behaviours":{"node":"NORMAL","action":"INCREASE_AI_WAVES"}})");
    ScopedBattleTestAssets assets(folder.path());
    PlayerManager players;
    players.CreateNewPlayer(0, true, false, true);
    players.CreateNewPlayer(2, false, true, false);
    // Player 2 is created before player 1, which shows that the order is that of creation and not
    // of the ids.
    players.CreateNewPlayer(1, false, true, false);
    const auto context = std::make_shared<WarContext>();
    context->mapName = "Two Map";
    players.SetWarContext(context);
    players.ResetWarPlayersAndLoadAIDatas();
    players.PrepareAI(nullptr);
    ASSERT_EQ(made_.size(), 2u);
    EXPECT_EQ(made_[0].playerId, 2);
    EXPECT_EQ(made_[1].playerId, 1);
    players.ProcessAIActionsPerTick();
    // Each provider has two calls: one from the first step inside PrepareAI, one from the tick.
    for (const Made& made : made_) EXPECT_EQ(made.actions->Take(), "INCREASE_AI_WAVES INCREASE_AI_WAVES");
}

// validate-data checks the trees through the check the program installs.
TEST_F(OpponentAITest, DataValidatorChecksTreesThroughTheInstalledCheck)
{
    OpponentAI::InstallScriptCheck();
    // The test battles' trees pass (their scene records predate the campaign's star rules).
    const auto game = BattleDataValidator::ValidateAssets(TestBattlesAssets());
    for (const auto& problem : game.report.Problems())
        EXPECT_FALSE(problem.ToString().starts_with("DB/AI/")) << problem.ToString();
    // And the game's whole campaign, once its 20 battles are in.
    const std::filesystem::path realAssets = std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets";
    if (std::filesystem::exists(realAssets / "DB/Scenes/Campaign 20.json")) {
        const auto campaign = BattleDataValidator::ValidateAssets(realAssets, {.complete = true});
        EXPECT_TRUE(campaign.report.Empty()) << campaign.report.ToString();
    }

    TempFolder folder;
    // Works on a copy, so the extra script does not land in the shared test data.
    std::filesystem::copy(BattleTestDataFolder() / "DB", folder.path() / "DB",
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(folder.path() / "DB" / "AI");
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the validator reads it.
    std::ofstream(folder.path() / "DB" / "AI" / "Campaign 1.json")
        << R"({"items":{"troops":["SWORDSMAN"],"strategy":[]},
              "behaviours":{"node":"SEQUENCE","children":[{"node":"NORMAL","action":"DEPLOY_TROOPS",
              "params":{"pType":"DEPLOY_TROOPS","troopType":"ARCHER","startRow":12,"map":[[1]]}}]}})";
    const auto fixture = BattleDataValidator::ValidateAssets(folder.path());
    std::vector<std::string> lines;
    for (const auto& problem : fixture.report.Problems()) lines.push_back(problem.ToString());
    // Row 12 is one past the last row, 11, and gives the one expected line. ARCHER is absent from
    // the troops items but draws no problem.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "DB/AI/Campaign 1: behaviours.children[0].params.startRow: the start cell (12, 0) lies "
                         "outside the battlefield (rows 0..11, columns 0..11)"}));
}

}  // namespace
