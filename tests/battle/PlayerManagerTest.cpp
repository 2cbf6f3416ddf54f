/*
 * Checks the player manager: the list of players with its lookups by side and index, and the war
 * players and computer trees of a battle. A factory hands out CountingTree objects and stores them
 * by player id, so a test can see what each tree was given and how often it stepped. The order of
 * calls is to create the players, set the map name, let ResetWarPlayersAndLoadAIDatas build the
 * war players and read the script, then prepare the trees and step them once per tick. The factory
 * and the script check are global hooks, which TearDown takes away.
 */
#include <gtest/gtest.h>

#include "battle/PlayerItemsTestRig.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/WarSceneRecord.h"
#include "support/LogCapture.h"

namespace {

// A behaviour tree that counts what it was asked to do.
class CountingTree : public IWarPlayerAI {
public:
    // Copies the name and the script, but keeps the scene only as a pointer, which the test
    // compares by address.
    void PrepareAI(const std::string& name, const Json& given, const WarSceneRecord* scene) override
    {
        scriptName = name;
        script = given;
        sceneGiven = scene;
        ++updates;  // the first step runs at once
    }
    void Update() override { ++updates; }

    std::string scriptName;
    Json script;
    const WarSceneRecord* sceneGiven = nullptr;
    int updates = 0;
};

class PlayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures the fixture, so the factory must not outlive it; TearDown uninstalls
        // it.
        IWarPlayerAI::InstallFactory([this](std::int32_t playerId) {
            auto tree = std::make_shared<CountingTree>();
            trees[playerId] = tree;
            return tree;
        });
        // The id of this device's player is static, so it holds for every PlayerManager, including
        // the one a test makes for itself.
        PlayerManager::SetMyId(0);
        context->troops = troops.get();
        context->strategies = strategies.get();
        players.SetWarContext(context);
    }
    void TearDown() override
    {
        IWarPlayerAI::InstallFactory(nullptr);
        // One test installs a check that refers to a local variable. Removing it here also covers
        // the case that the test stops early at a failed assertion.
        IWarPlayerAI::InstallScriptCheck(nullptr);
    }

    // The campaign's two players: 0 on the player side, 1 the computer.
    void CreateCampaignPlayers(const std::string& map)
    {
        players.CreateNewPlayer(0, true, false, true);
        players.CreateNewPlayer(1, false, true, false);
        // The manager shares this context, so the name may be set after SetWarContext as long as
        // it is there before the script is loaded.
        context->mapName = map;
    }

    LogCapture logs;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<CellChangeCounter> counter = std::make_shared<CellChangeCounter>();
    std::shared_ptr<ItemTroops> troops = std::make_shared<ItemTroops>(log, counter);
    std::shared_ptr<ItemStrategies> strategies = std::make_shared<ItemStrategies>(log, counter);
    // Filled by the factory alone, so a player for whom no tree was asked has no entry.
    std::map<std::int32_t, std::shared_ptr<CountingTree>> trees;
    std::shared_ptr<WarContext> context = std::make_shared<WarContext>();
    PlayerManager players;
};

TEST_F(PlayerManagerTest, NewPlayerWithAnExistingIdReplacesItAtTheEnd)
{
    players.CreateNewPlayer(0, true, false, true);
    players.CreateNewPlayer(1, false, true, false);
    players.SetPlayerWBType(0, TroopType::WB_ARMS);
    // The old player 0 is taken out and the new one appended: the order 0, 1 becomes 1, 0, and the
    // war base type set above is lost.
    players.CreateNewPlayer(0, true, false, true);
    EXPECT_EQ(players.GetAllPlayerIdsList(), (std::vector<std::int32_t>{1, 0}));
    ASSERT_NE(players.GetPlayerInfosByPlayerId(0), nullptr);
    EXPECT_EQ(players.GetPlayerInfosByPlayerId(0)->WBType, TroopType::DEFAULT) << "a new player";
    EXPECT_EQ(players.MyInfos(), players.GetPlayerInfosByPlayerId(0));
    players.RemovePlayerInfos(0);
    EXPECT_EQ(players.MyInfos(), nullptr);
    // An unknown id is no error and removes nothing, so player 1 is still counted.
    players.RemovePlayerInfos(42);
    EXPECT_EQ(players.PlayerCount(), 1);
}

TEST_F(PlayerManagerTest, PlayerOfThisDeviceIsAlwaysControlled)
{
    // The flags are player side, computer and controlled. Player 0 is the fixture's own id, which
    // wins over both later flags; for the other ids the computer flag wins over the controlled
    // one.
    players.CreateNewPlayer(0, true, true, false);
    players.CreateNewPlayer(1, false, false, true);
    players.CreateNewPlayer(2, false, true, true);
    EXPECT_TRUE(players.IsControlled(0)) << "AI, but MyId";
    EXPECT_TRUE(players.IsControlled(1));
    EXPECT_FALSE(players.IsControlled(2)) << "the computer never plays from this device";
}

TEST_F(PlayerManagerTest, SideLookupsAnswerNonePastTheEnd)
{
    CreateCampaignPlayers("no such map");
    // The player side now holds 0 and 2, so index 1 on that side is player 2, and the opponent
    // side holds only player 1. In the list of all three, index 3 is the first past the end.
    players.CreateNewPlayer(2, true, false, false);
    players.SetPlayerWBType(0, TroopType::WB_ARMS);
    players.SetPlayerWBType(2, TroopType::WB_ARMS);
    players.SetupColorForPlayer(0, 0);
    players.SetupColorForPlayer(1, 1);
    ASSERT_NE(players.GetOpponentPlayerInfosByIndex(0), nullptr);
    EXPECT_EQ(players.GetOpponentPlayerInfosByIndex(0)->PlayerId, 1);
    EXPECT_EQ(players.GetOpponentPlayerInfosByIndex(1), nullptr);
    EXPECT_EQ(players.GetPlayerPlayerInfosByIndex(1)->PlayerId, 2);
    EXPECT_EQ(players.GetPlayerInfosByIndex(3), nullptr);
    EXPECT_EQ(players.GetPlayerInfosByIndex(-1), nullptr);
    // Players 0 and 2 have the same type, which is listed once.
    EXPECT_EQ(players.GetWarBaseTypeListForCurWar(true), (std::vector<TroopType>{TroopType::WB_ARMS}));
    EXPECT_TRUE(players.GetWarBaseTypeListForCurWar(false).empty()) << "DEFAULT is left out";
    // In player order: colour 0 gives player 0 the main id 1, colour 1 gives player 1 the id 2,
    // and player 2, for whom no colour was set up, gives 0.
    EXPECT_EQ(players.GetAllPlayerMainColorIdsList(), (std::vector<std::int32_t>{1, 2, 0}));
    EXPECT_EQ(players.SecondColorId(1), 102);
    EXPECT_EQ(players.PlayerPlayerCount(), 2);
    EXPECT_EQ(players.OpponentPlayerCount(), 1);
}

TEST_F(PlayerManagerTest, ResetRegistersTheScriptsTypesForTheComputerPlayer)
{
    ScopedBattleTestAssets assets(BattleTestDataFolder() / "players");
    CreateCampaignPlayers("Players Map");
    players.ResetWarPlayersAndLoadAIDatas();
    // Only player 1 is the computer's, so each registration names the opponent side and id 1. The
    // script's unknown type is logged and does not keep the valid ones from being registered.
    EXPECT_EQ(log->Filter("Troops.RegisterTroopType"),
              (std::vector<std::string>{"Troops.RegisterTroopType(SWORDSMAN,opponent,1)",
                                        "Troops.RegisterTroopType(ARCHER,opponent,1)"}));
    EXPECT_TRUE(logs.ContainsAt(LogLevel::Error, "NOT_A_TROOP"));
    EXPECT_EQ(strategies->registered,
              (std::vector<std::pair<StrategyType, std::int32_t>>{{StrategyType::SQUARE_CLOSE_SWORDSMAN, 1}}));
    ASSERT_NE(players.GetWarPlayerByPlayerId(1), nullptr);
    EXPECT_TRUE(players.GetWarPlayerByPlayerId(1)->IsAIPlayer());
    EXPECT_EQ(players.MySelf(), players.GetWarPlayerByPlayerId(0));
    // The index counts within the opponent side, where player 1 is the only one.
    EXPECT_EQ(players.GetOpponentWarPlayer(0), players.GetWarPlayerByPlayerId(1));
    EXPECT_EQ(players.GetOpponentWarPlayer(1), nullptr);
}

TEST_F(PlayerManagerTest, MissingOrMalformedScriptRegistersNothing)
{
    ScopedBattleTestAssets assets(BattleTestDataFolder() / "players");
    for (const char* map : {"no such map", "Array Map"}) {
        SCOPED_TRACE(map);
        // The fixture's manager serves both maps. Creating the players again replaces those with
        // the same ids, so each round starts with two players, and the cleared log holds this
        // round's calls only.
        log->Clear();
        CreateCampaignPlayers(map);
        EXPECT_FALSE(players.TryToGetAIDatas().has_value());
        players.ResetWarPlayersAndLoadAIDatas();
        EXPECT_TRUE(log->Filter("Troops.RegisterTroopType").empty());
        // A battle without a usable script still gets its war players.
        EXPECT_NE(players.GetWarPlayerByPlayerId(1), nullptr);
    }
}

TEST_F(PlayerManagerTest, ComputerTreesArePreparedWithTheBehavioursAndStepOncePerTick)
{
    ScopedBattleTestAssets assets(BattleTestDataFolder() / "players");
    CreateCampaignPlayers("Players Map");
    players.ResetWarPlayersAndLoadAIDatas();
    const WarSceneRecord scene;
    players.PrepareAI(&scene);
    ASSERT_EQ(trees.size(), 1u);
    const std::shared_ptr<CountingTree> tree = trees.at(1);
    EXPECT_EQ(tree->scriptName, "DB/AI/Players Map");
    EXPECT_EQ(tree->script.at("behaviours"), (nlohmann::ordered_json{{"root", "stand-in"}}));
    EXPECT_EQ(tree->sceneGiven, &scene);
    // The first step is the one CountingTree counts in PrepareAI; the two ticks below add one
    // each, which makes 3.
    EXPECT_EQ(tree->updates, 1);
    players.ProcessAIActionsPerTick();
    players.ProcessAIActionsPerTick();
    EXPECT_EQ(tree->updates, 3);

    // The fixture's map still holds the tree, so its count can be read after the manager has let
    // the player go.
    players.RemoveWarPlayerByPlayerId(1);
    players.ProcessAIActionsPerTick();
    EXPECT_EQ(tree->updates, 3) << "a player whose commander ended is no longer updated";
    EXPECT_EQ(players.GetWarPlayerByPlayerId(1), nullptr);
}

// The opponent's check runs once for all computer players: a script it refuses builds no tree at
// all, and each of its problems is logged once.
TEST_F(PlayerManagerTest, ScriptTheCheckRefusesBuildsNoTreeAndIsReportedOnce)
{
    ScopedBattleTestAssets assets(BattleTestDataFolder() / "players");
    struct Seen {
        std::string file;
        bool hadScript;
        bool missing;
    };
    std::vector<Seen> seen;
    // Notes what it was given, reports one problem and refuses the script. The problem is the same
    // each time, so the log lines can be counted below.
    IWarPlayerAI::InstallScriptCheck([&seen](std::string_view file, const nlohmann::ordered_json* script, bool missing,
                                             const WarSceneRecord*, DataReport& report) {
        seen.push_back({std::string(file), script != nullptr, missing});
        report.Add(std::string(file), "behaviours.node", "is required (a text)");
        return false;
    });
    for (const char* map : {"Players Map", "no such map", "Array Map"}) {
        SCOPED_TRACE(map);
        logs.Clear();
        trees.clear();
        // A manager of its own for each map, with two computer players: a check or a report made
        // per player would count 2 instead of 1.
        PlayerManager manager;
        manager.CreateNewPlayer(0, true, false, true);
        manager.CreateNewPlayer(1, false, true, false);
        manager.CreateNewPlayer(2, false, true, false);
        const auto mapContext = std::make_shared<WarContext>();
        mapContext->mapName = map;
        manager.SetWarContext(mapContext);
        manager.ResetWarPlayersAndLoadAIDatas();
        manager.PrepareAI(nullptr);
        manager.ProcessAIActionsPerTick();
        // The factory was asked for both computer players, yet a count of 0 shows that neither
        // tree was prepared or stepped, as PrepareAI alone would make it 1.
        ASSERT_EQ(trees.size(), 2u);
        for (const auto& [id, tree] : trees) EXPECT_EQ(tree->updates, 0) << "player " << id;
        const auto count = [this](std::string_view text) {
            int n = 0;
            for (const LogCapture::Line& line : logs.lines()) n += line.text.find(text) != std::string::npos;
            return n;
        };
        EXPECT_EQ(count("DB/AI/" + std::string(map) + ": behaviours.node: is required"), 1) << logs.Dump();
        // Only the array map has a script of the wrong kind. It is logged once for both computer
        // players, and a missing script logs no such line.
        EXPECT_EQ(count("must be a JSON object"), std::string(map) == "Array Map" ? 1 : 0) << logs.Dump();
    }
    // Three maps with two computer players each give three calls, one per script.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].file, "DB/AI/Players Map");
    EXPECT_TRUE(seen[0].hadScript);
    EXPECT_FALSE(seen[1].hadScript);
    EXPECT_TRUE(seen[1].missing);
    EXPECT_FALSE(seen[2].hadScript);
    EXPECT_FALSE(seen[2].missing) << "a script that is no object is there, and told apart from a missing one";
}

TEST_F(PlayerManagerTest, ClearingTheWarPlayersKeepsThePlayers)
{
    CreateCampaignPlayers("no such map");
    players.ResetWarPlayersAndLoadAIDatas();
    players.SetWarPlayerWarBase(0, 50001);
    EXPECT_EQ(players.GetWarPlayerByPlayerId(0)->MyWarBaseId, 50001);
    players.ClearWarPlayers();
    EXPECT_EQ(players.GetWarPlayerByPlayerId(0), nullptr);
    EXPECT_EQ(players.MySelf(), nullptr);
    EXPECT_TRUE(players.WarPlayerList().empty());
    EXPECT_EQ(players.PlayerCount(), 2);
    // A tick with no war players left must be harmless; getting through this call is the check.
    players.ProcessAIActionsPerTick();
}

}  // namespace
