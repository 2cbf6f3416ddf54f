/*
 * Runs the battle controller through whole battles, frame by frame, with recording managers in
 * place of the real ones. A battle goes from army selection through loading, ready, waiting and
 * play to its end, optional tips and the result, and the tests check which calls each step makes
 * and in what order. Open prepares the profile, the battle record and the random table before the
 * scene creates the controller. The managers share one call log, so order can be compared across
 * them. Engine, rig and assets are set up and taken down again around each test.
 */
#include "battle/WarSystem/WarManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "base/MyRandom.h"
#include "battle/BattleTestData.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/WarInfos.h"
#include "battle/WarSystem/WarSceneManager.h"
#include "battle/support/BattleRig.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;
using S = FSMState;
using E = FSMEvent;

// Builds a table whose values a test can compute for itself: 11, 48, 85 and so on, wrapping below
// 1000, so entry 27 is 1010 % 1000 = 10.
std::vector<long long> FixedTable()
{
    std::vector<long long> values;
    for (int i = 0; i < MyRandom::DEFAULT_SEED_SIZE; ++i) values.push_back((i * 37 + 11) % 1000);
    return values;
}

// The calls of `calls` from the first equal to `from` up to, not including, the first equal to `to`
// after it (to the end when `to` is empty).
Calls Between(const Calls& calls, const std::string& from, const std::string& to = {})
{
    auto begin = std::find(calls.begin(), calls.end(), from);
    // The search for the end starts at the beginning already found, so an earlier match of the end
    // is ignored. If the first call is missing, both positions are the end of the list and the
    // result is empty.
    auto end = to.empty() ? calls.end() : std::find(begin, calls.end(), to);
    return Calls(begin, end);
}

class WarManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        rig = std::make_unique<BattleRig>();
        assets = std::make_unique<ScopedBattleTestAssets>();
        // The records are read from the battle test assets, so those have to exist first.
        WarSceneManager::Instance().LoadDatas();
        const WarSceneRecord* first = WarSceneManager::Instance().GetSceneInfos(0);
        ASSERT_NE(first, nullptr);
        record = *first;
        // These numbers count from 1, unlike the index in GetSceneInfos(0). The copies make the
        // battles at indexes 1, 2 and 19 playable for the tests below. Number 6 gets none, and the
        // last test depends on that.
        for (int battle : {2, 3, 20}) {
            WarSceneRecord copy = record;
            copy.Name = WarSceneManager::SceneName(battle);
            WarSceneManager::Instance().SetSceneInfos(battle, copy);
        }
        engine::SceneManager::RegisterScene(IWarScenes::WAR_SCENE_SELECT_SCENE_NAME, [] {});
        // Loading this scene creates a fresh controller, so every restart or next battle goes
        // through the same startup as the first one.
        engine::SceneManager::RegisterScene(
            WarManager::SCENE_NAME, [] { engine::GameObject::Create("WarManager")->AddComponent<WarManager>(); });
    }
    void TearDown() override
    {
        // The controller works with the rig's managers, so the engine objects are destroyed while
        // the rig still exists.
        DestroyEngine();
        rig.reset();
        assets.reset();
        EngineFixture::TearDown();
    }

    // Opens campaign battle warIndex as the campaign map does, with the profile's current battle
    // index; the controller exists after the frame.
    WarManager* Open(int warIndex, int profileIndex)
    {
        // The campaign map comes between two battles.
        if (Controller() != nullptr) {
            engine::SceneManager::LoadScene(IWarScenes::WAR_SCENE_SELECT_SCENE_NAME);
            StepFrames(1);
        }
        rig->profile->curBattle = profileIndex;
        WarInfos::Instance().OpenCampaignBattle(warIndex);
        // Opening the battle has just drawn new random values. The fixed table must come after
        // that and before the scene starts, or the battle would draw from an unknown table.
        MyRandom::UpdateRandomSeeds(FixedTable());
        WarManager::OpenWarScene();
        // The scene change takes effect with the next frame, so the controller can't be returned
        // before it.
        StepFrames(1);
        return Controller();
    }
    WarManager* Controller() const { return WarManager::Instance(); }
    // NORMAL stands for a missing controller here, so the loops that wait for a state need no null
    // check.
    S State() const { return Controller() != nullptr ? Controller()->State() : S::NORMAL; }
    // The frames it took to reach the state, or -1.
    int RunUntil(S state, int maxFrames = 600)
    {
        // The state is looked at after each frame, so the answer is at least 1 even if the state
        // was already reached. A state entered and left within one frame is missed. Callers check
        // for a result above 0, which makes -1 a failure.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            StepFrames(1);
            if (State() == state) return frame;
        }
        return -1;
    }
    // The first battle (no army selection) up to the battle's first frame of play.
    void PlayFirstBattle()
    {
        // Profile index 0 skips the army selection. A failed ASSERT leaves this helper alone, and
        // the calling test carries on.
        ASSERT_NE(Open(0, 0), nullptr);
        ASSERT_GT(RunUntil(S::WAR_PLAY), 0);
    }

    std::unique_ptr<BattleRig> rig;
    std::unique_ptr<ScopedBattleTestAssets> assets;
    WarSceneRecord record;
};

// --- the state machine ---

TEST_F(WarManagerTest, TransitionTable)
{
    const std::vector<E> events = {E::WAR_LOAD,
                                   E::WAR_READY,
                                   E::WAR_START,
                                   E::WAR_PAUSE,
                                   E::WAR_RESUME,
                                   E::WAR_GOING_TO_END,
                                   E::WAR_MAGIC_ITEMS_REWARDS,
                                   E::WAR_SHOW_RESULT,
                                   E::WAR_END,
                                   E::WAR_WAIT_TO_START,
                                   E::WAR_SHOW_QUICK_TIPS_AFTER_WAR,
                                   E::WAR_END_QUICK_TIPS};
    struct Row {
        S state;
        std::vector<E> accepted;
    };
    // Each row lists the events its state accepts, and every other event in the list above must be
    // refused there. The magic rewards event is in no row, so no state may accept it.
    const std::vector<Row> table = {
        {S::WAR_SELECT_COHORTS, {E::WAR_LOAD, E::WAR_END}},
        {S::WAR_LOAD_LEVEL, {E::WAR_READY}},
        {S::WAR_READY, {E::WAR_WAIT_TO_START}},
        {S::WAR_WAIT_TO_START, {E::WAR_START}},
        {S::WAR_PLAY, {E::WAR_PAUSE, E::WAR_GOING_TO_END, E::WAR_END}},
        {S::WAR_PAUSE, {E::WAR_RESUME, E::WAR_END}},
        {S::WAR_GOING_TO_END, {E::WAR_SHOW_QUICK_TIPS_AFTER_WAR, E::WAR_SHOW_RESULT, E::WAR_END}},
        {S::WAR_QUICK_TIPS_AFTER_WAR, {E::WAR_END_QUICK_TIPS, E::WAR_END}},
        {S::WAR_RESULT, {E::WAR_END}},
        {S::WAR_END, {}},
    };
    std::vector<S> visited;
    // Checks the current state against its row the first time it is seen and returns at once on
    // later visits, so it can be called after every frame. CheckEvent only asks whether an event
    // would be accepted, so the battle isn't moved on by the questions.
    auto check = [&] {
        const S state = State();
        if (std::find(visited.begin(), visited.end(), state) != visited.end()) return;
        visited.push_back(state);
        const auto row = std::find_if(table.begin(), table.end(), [&](const Row& r) { return r.state == state; });
        ASSERT_NE(row, table.end()) << ToString(state);
        for (E event : events) {
            const bool accepted = std::find(row->accepted.begin(), row->accepted.end(), event) != row->accepted.end();
            EXPECT_EQ(Controller()->CheckEvent(event), accepted) << ToString(state) << " / " << ToString(event);
        }
    };

    // A battle with army selection, paused once, won (its star makes a tip), then quit.
    ASSERT_NE(Open(0, 3), nullptr);
    for (int i = 0; i < 8; ++i) StepFrames(1);
    check();
    Controller()->TryToLoadWar();
    check();
    // The opponent loses its commander before play begins, so the judge ends the battle with a win
    // soon after the pause is over.
    rig->warBases->opponentCount = 0;
    // Loading, ready and waiting pass by on their own, so the check runs after each frame to catch
    // them.
    for (int frame = 0; frame < 400 && State() != S::WAR_PLAY; ++frame) {
        StepFrames(1);
        check();
    }
    // The loop stops on the first frame of play, which leaves room to pause before the win is
    // judged.
    Controller()->Pause();
    check();
    Controller()->Resume();
    for (int frame = 0; frame < 600 && State() != S::WAR_RESULT; ++frame) {
        StepFrames(1);
        check();
    }
    Controller()->QuitWar();
    check();
    // All ten rows must have been visited, so a state the battle no longer passes through is
    // reported instead of quietly going untested.
    EXPECT_EQ(visited.size(), table.size());
}

TEST_F(WarManagerTest, EventsOutsideTheTableAreIgnored)
{
    ASSERT_NE(Open(0, 3), nullptr);
    // Neither event belongs to the army selection, so both calls leave the state as it is.
    Controller()->Pause();
    Controller()->Resume();
    EXPECT_EQ(State(), S::WAR_SELECT_COHORTS);
    Controller()->LoadWar();
    EXPECT_EQ(State(), S::WAR_LOAD_LEVEL);
    Controller()->QuitWar();
    EXPECT_EQ(State(), S::WAR_LOAD_LEVEL) << "no quit while loading";
}

// --- army selection ---

struct SkipCase {
    const char* name;
    int profileIndex;
    int warIndex;
    bool showsSelection;
};

class WarManagerSkipTest : public WarManagerTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(WarManagerSkipTest, TheArmySelectionIsSkippedOnlyWhileTheProfileIndexIsZeroOrLess)
{
    const SkipCase& c = GetParam();
    ASSERT_NE(Open(c.warIndex, c.profileIndex), nullptr);
    // The object pools, the battlefield and the camera: one frame each.
    StepFrames(3);
    // The selection lasts through the three setup frames in every case. Whether it is shown or
    // skipped is decided on the fourth, when the battlefield and the camera are there.
    EXPECT_EQ(State(), S::WAR_SELECT_COHORTS);
    ASSERT_NE(Controller()->CurWarScene(), nullptr);
    ASSERT_NE(Controller()->WarCam(), nullptr);
    StepFrames(1);
    if (!c.showsSelection) {
        EXPECT_EQ(State(), S::WAR_LOAD_LEVEL);
        EXPECT_FALSE(rig->windows->selectCohortsShown);
        EXPECT_FALSE(Controller()->IsApplyedDatasForSelectCohortSection());
        return;
    }
    // The preview is built over the following frames, and ten are enough for it to finish and open
    // the window.
    StepFrames(10);
    EXPECT_EQ(State(), S::WAR_SELECT_COHORTS);
    EXPECT_TRUE(Controller()->IsApplyedDatasForSelectCohortSection());
    EXPECT_TRUE(rig->windows->selectCohortsShown);
    EXPECT_EQ(rig->windows->selectCohortsPlayerPoints, 1500);
    EXPECT_EQ(rig->windows->selectCohortsOpponentPoints, 1200);
    EXPECT_EQ(rig->log->Count("WarBases.SetupOpponentWarBases"), 1);
    EXPECT_EQ(rig->log->Count("WarBases.SetupWarBases"), 0) << "the preview sets up only the opponent's commanders";

    // The selection's start control: the fade, then the level.
    Controller()->TryToLoadWar();
    // The state changes inside the call itself, with no frame in between.
    EXPECT_EQ(State(), S::WAR_LOAD_LEVEL);
    EXPECT_TRUE(rig->fade->shown);
    ASSERT_GT(RunUntil(S::WAR_PLAY), 0);
    EXPECT_FALSE(rig->fade->shown) << "the fade goes before the battle starts";
}

// The profile's index decides, not the battle being opened: battle index 0 skips the selection
// with profile index 0 or -1 but shows it with profile index 3.
INSTANTIATE_TEST_SUITE_P(Rows, WarManagerSkipTest,
                         ::testing::Values(SkipCase{"FirstBattleIndexZero", 0, 0, false},
                                           SkipCase{"NegativeIndex", -1, 0, false},
                                           SkipCase{"ReplayingBattleOneWithIndexThree", 3, 0, true},
                                           SkipCase{"BattleThreeWithIndexTwo", 2, 2, true}),
                         [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_F(WarManagerTest, QuittingTheArmySelectionClearsOnlyOnceInTheEnd)
{
    ASSERT_NE(Open(0, 3), nullptr);
    StepFrames(6);
    const int clearsBefore = rig->windows->clearAllCount;
    // Quitting here leaves the selection and enters the end state in one go. Both belong to the
    // clean-up, so the counts show that the troops are cleared once and not twice.
    Controller()->QuitWar();
    EXPECT_EQ(State(), S::WAR_END);
    EXPECT_EQ(rig->log->Count("Troops.ClearAllTroops"), 1);
    EXPECT_EQ(rig->windows->clearAllCount, clearsBefore) << "the selection's end leaves the windows to the end";
    EXPECT_EQ(rig->scenes->warSceneSelectCount, 1);
    // An index of -1 means that the battle record has been released.
    EXPECT_EQ(WarInfos::Instance().CurWarIndex, -1);
}

TEST_F(WarManagerTest, SetupCohortsKeepsTheChosenArmyAsTheLastChoice)
{
    ASSERT_NE(Open(0, 3), nullptr);
    // The first three arguments are the player's army and the last three the opponent's. Names
    // gain a TROOP_ or FORMATION_ prefix and are joined by commas. Only the player's side is
    // saved, so WB_ARCHER and PIKEMAN don't show up in the profile.
    Controller()->SetupCohorts("WB_ARMS", {"ARCHER"}, {"SQUARE_CLOSE_SWORDSMAN"}, "WB_ARCHER", {"PIKEMAN"}, {});
    EXPECT_EQ(rig->profile->lastPlayerItems, "WB_ARMS,TROOP_ARCHER,FORMATION_SQUARE_CLOSE_SWORDSMAN");
    EXPECT_EQ(rig->playerManagers.at(0)->players.at(0).itemString, rig->profile->lastPlayerItems);
}

// --- assembly and teardown ---

TEST_F(WarManagerTest, CampaignPlayersAreMadeFromTheProfileAndTheOpponentScript)
{
    rig->profile->lastPlayerItems = "WB_ARMS,TROOP_CAVALRY";
    // This factory replaces the rig's own so that the opponent script can hold a bad entry. The
    // manager is still added to the rig's list, and it writes to the shared log as number 1.
    IPlayerManager::InstallFactory([this] {
        auto made = std::make_shared<RecordingPlayerManager>(rig->log, 1);
        made->aiDatas = nlohmann::ordered_json::parse(
            R"({"items": {"troops": ["ARCHER", 7, "SWORDSMAN"], "strategy": ["SQUARE_CLOSE_SWORDSMAN"]}, "behaviours": {}})");
        rig->playerManagers.push_back(made);
        return made;
    });
    LogCapture capture;
    ASSERT_NE(Open(0, 0), nullptr);

    // The human player comes first and gets the saved item string unchanged. The opponent's items
    // come from the script, troops before formations, and the 7 is left out with an error because
    // it isn't a name.
    const Calls expected = {
        "Players#1.CreateNewPlayer(0,player,human,controlled)",
        "Players#1.SetupColorForPlayer(0,0)",
        "Players#1.ResetPlayerItemsByItemString(0,WB_ARMS,TROOP_CAVALRY)",
        "Players#1.CreateNewPlayer(1,opponent,ai,not controlled)",
        "Players#1.SetPlayerWBType(1,WB_ARCHER)",
        "Players#1.SetPlayerItems(1,[TROOP_ARCHER,TROOP_SWORDSMAN,FORMATION_SQUARE_CLOSE_SWORDSMAN])",
        "Players#1.SetupColorForPlayer(1,1)",
    };
    EXPECT_EQ(rig->log->Filter("Players#1."), expected);
    EXPECT_TRUE(capture.ContainsAt(LogLevel::Error, "not a name"));
    // The battle record holds the same players as the controller, which is how they can outlive it
    // on a restart.
    EXPECT_EQ(WarInfos::Instance().PlayerMgr, Controller()->PlayerMgr());
}

TEST_F(WarManagerTest, ResetApplyAndClearSequences)
{
    // Without the phase hooks the log holds just the operations, so whole stretches of it can be
    // compared.
    rig->RecordHooks(false);
    PlayFirstBattle();
    // A copy is needed because the log is cleared further down while this list is still in use.
    const Calls calls = rig->log->calls;

    const Calls reset = {"Input.Reset",      "Mat.Reset",   "PlayerItems.Reset", "WarBases.Reset", "Troops.Reset",
                         "Strategies.Reset", "Magic.Reset", "Bullets.Reset",     "Particles.Reset"};
    // Twice: at the army selection and again at the level.
    int resets = 0;
    for (auto it = std::find(calls.begin(), calls.end(), "Input.Reset"); it != calls.end();
         it = std::find(it + 1, calls.end(), "Input.Reset")) {
        ++resets;
        // The length is checked before the slice is built, since a slice past the end of the log
        // would be undefined.
        ASSERT_GE(std::distance(it, calls.end()), static_cast<long>(reset.size()));
        EXPECT_EQ(Calls(it, it + static_cast<long>(reset.size())), reset);
    }
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(rig->attackControllers.size(), 2u) << "a new attack controller at every reset";

    const Calls apply = {
        "Players#1.ResetWarPlayersAndLoadAIDatas",
        "PlayerItems.ApplyWarDatas",
        "WarBases.ResetWarBaseTypeList",
        "WarBases.ApplyWarBaseResource",
        "Troops.RegisterTroopType(SWORDSMAN,player,0)",
        "Troops.RegisterTroopType(ARCHER,opponent,1)",
        "Troops.RegisterTroopType(SWORDSMAN,opponent,1)",
        "Troops.SetupMaxTroopsPerSide(60)",
        "Troops.ApplyWarDatas",
        "Strategies.ApplyWarDatas",
        "Magic.ApplyWarDatas",
        "Bullets.ApplyWarDatas",
        "Particles.ApplyWarDatas",
        "Mat.ApplyAllWarMat",
        "WarBases.SetupWarBases",
        "Troops.CreateAndDeployTroops(SWORDSMAN,player,4,1)",
        "Troops.CreateAndDeployTroops(SWORDSMAN,player,4,2)",
        "Troops.CreateAndDeployTroops(SWORDSMAN,player,5,1)",
        "Troops.CreateAndDeployTroops(SWORDSMAN,player,5,2)",
        "Troops.CreateAndDeployTroops(ARCHER,opponent,4,9)",
        "Troops.CreateAndDeployTroops(ARCHER,opponent,4,10)",
        "Troops.CreateAndDeployTroops(ARCHER,opponent,5,9)",
        "Troops.CreateAndDeployTroops(ARCHER,opponent,5,10)",
        "Troops.CreateAndDeployTroops(SWORDSMAN,opponent,8,9)",
        "Troops.CreateAndDeployTroops(SWORDSMAN,opponent,8,10)",
        "Troops.CreateAndDeployTroops(SWORDSMAN,opponent,8,11)",
        "Troops.CreateAndDeployTroops(SWORDSMAN,opponent,9,9)",
        "Players#1.PrepareAI",
        "Troops.AddWBAttrsAdditionToExitsTroops",
        "WarBases.GetWarBaseWorldPosByPlayerId(0)",
    };
    // The HUD is made outside the stretch compared below, so its place in the order needs a check
    // of its own.
    EXPECT_LT(rig->log->IndexOf("Windows.CreateWarHud"), rig->log->IndexOf("Players#1.ResetWarPlayersAndLoadAIDatas"))
        << "the HUD is made before the data are applied";
    // The stretch covers the work of applying the battle data and stops just before the HUD is
    // adjusted.
    Calls applied = Between(calls, "Players#1.ResetWarPlayersAndLoadAIDatas", "Hud.AdjustUI");
    EXPECT_EQ(applied, apply);

    // The registration order is the order of every broadcast.
    const WarItemList::ItemList& items = Controller()->WarItems().Items();
    // The last attack controller is expected because each reset makes a new one and the one from
    // the selection is not registered. The tick manager comes second, ahead of the managers that
    // act during a tick.
    const std::vector<std::shared_ptr<WarItem>> expectedOrder = {rig->materials,   TickManager::Instance(),
                                                                 rig->playerItems, rig->attackControllers.back(),
                                                                 rig->warBases,    rig->troops,
                                                                 rig->strategies,  rig->magic,
                                                                 rig->bullets,     rig->input,
                                                                 rig->particles};
    ASSERT_EQ(items.size, static_cast<int>(expectedOrder.size()));
    for (int i = 0; i < items.size; ++i) EXPECT_EQ(items[i], expectedOrder[static_cast<std::size_t>(i)]) << i;

    rig->log->Clear();
    Controller()->QuitWar();
    // Bases, formations and troops are taken off the field before the managers themselves are
    // cleared, starting with the players.
    const Calls clear = {"WarBases.ClearAllWarBase",
                         "Strategies.DismissAllStrateiges",
                         "Troops.ClearAllTroops",
                         "Players#1.ClearWarPlayers",
                         "PlayerItems.Clear",
                         "WarBases.Clear",
                         "Troops.Clear",
                         "Strategies.Clear",
                         "Bullets.Clear",
                         "Input.Clear",
                         "Particles.Clear",
                         "Mat.Clear"};
    EXPECT_EQ(rig->Operations(), clear);
    EXPECT_EQ(Controller()->WarItems().Items().size, 0);
}

TEST_F(WarManagerTest, EveryHookReachesTheManagersInRegistrationOrder)
{
    PlayFirstBattle();
    const Calls enters = rig->log->Filter("");
    Calls readyEnter;
    for (const auto& call : enters) {
        // The suffix is 15 characters long. Requiring a longer call keeps the subtraction from
        // going below zero and makes sure a manager name stands in front.
        if (call.size() > 15 && call.compare(call.size() - 15, 15, ".WarReady_Enter") == 0) readyEnter.push_back(call);
    }
    // The tick manager is registered second but writes nothing to this log, so the list goes
    // straight from Mat to PlayerItems.
    EXPECT_EQ(readyEnter, (Calls{"Mat.WarReady_Enter", "PlayerItems.WarReady_Enter", "Attack#2.WarReady_Enter",
                                 "WarBases.WarReady_Enter", "Troops.WarReady_Enter", "Strategies.WarReady_Enter",
                                 "Magic.WarReady_Enter", "Bullets.WarReady_Enter", "Input.WarReady_Enter",
                                 "Particles.WarReady_Enter"}));
    EXPECT_EQ(rig->log->Count("Attack#1.WarReady_Enter"), 0) << "the preview's attack controller is never registered";
    // Neither the ready nor the waiting phase broadcasts its update hook.
    EXPECT_EQ(rig->log->Count("Troops.WarReady_Update"), 0);
    EXPECT_EQ(rig->log->Count("Troops.WarWaitToStart_Update"), 0);
    EXPECT_EQ(rig->log->Count("Troops.WarWaitToStart_Exit"), 1);
}

TEST_F(WarManagerTest, ThePreviewDeploysTheCohortOnlyGroupsAndItsFormations)
{
    rig->RecordHooks(false);
    ASSERT_NE(Open(0, 3), nullptr);
    StepFrames(6);
    ASSERT_TRUE(Controller()->IsApplyedDatasForSelectCohortSection());
    const Calls preview = Between(rig->log->calls, "Players#1.ResetWarPlayersAndLoadAIDatas");
    // Compared with the level, the preview leaves out the player items, the troop limit, magic,
    // bullets and the player's own commanders. It adds the ARCHER group of the player, which
    // belongs to the selection alone, and places the formation on the field.
    const Calls expected = {
        "Players#1.ResetWarPlayersAndLoadAIDatas",
        "WarBases.ResetWarBaseTypeList",
        "WarBases.ApplyWarBaseResource",
        "Troops.RegisterTroopType(SWORDSMAN,player,0)",
        "Troops.RegisterTroopType(ARCHER,player,0)",
        "Troops.RegisterTroopType(ARCHER,opponent,1)",
        "Troops.RegisterTroopType(SWORDSMAN,opponent,1)",
        "Troops.ApplyWarDatas",
        "Strategies.ApplyWarDatas",
        "Particles.ApplyWarDatas",
        "Mat.ApplyAllWarMat",
        "Troops.CreateAndDeployTroops(SWORDSMAN,player,4,1)",
        "Troops.CreateAndDeployTroops(SWORDSMAN,player,4,2)",
        "Troops.CreateAndDeployTroops(SWORDSMAN,player,5,1)",
        "Troops.CreateAndDeployTroops(SWORDSMAN,player,5,2)",
        "Troops.CreateAndDeployTroops(ARCHER,player,7,0)",
        "Troops.CreateAndDeployTroops(ARCHER,player,7,2)",
        "Troops.CreateAndDeployTroops(ARCHER,opponent,4,9)",
        "Troops.CreateAndDeployTroops(ARCHER,opponent,4,10)",
        "Troops.CreateAndDeployTroops(ARCHER,opponent,5,9)",
        "Troops.CreateAndDeployTroops(ARCHER,opponent,5,10)",
        "Troops.CreateAndDeployTroops(SWORDSMAN,opponent,8,9)",
        "Troops.CreateAndDeployTroops(SWORDSMAN,opponent,8,10)",
        "Troops.CreateAndDeployTroops(SWORDSMAN,opponent,8,11)",
        "Troops.CreateAndDeployTroops(SWORDSMAN,opponent,9,9)",
        "Players#1.PrepareAI",
        "Strategies.CreateStrategy(0,player,SQUARE_CLOSE_SWORDSMAN,2,2,90)",
        "WarBases.SetupOpponentWarBases",
    };
    EXPECT_EQ(preview, expected);

    // Leaving the selection for the level clears the preview, then resets and applies again.
    rig->log->Clear();
    Controller()->LoadWar();
    // The new level is applied inside LoadWar, so the calls can be read without stepping a frame.
    const Calls after = rig->Operations();
    EXPECT_EQ(after.front(), "WarBases.ClearAllWarBase");
    EXPECT_EQ(std::count(after.begin(), after.end(), "Troops.CreateAndDeployTroops(ARCHER,player,7,0)"), 0)
        << "cohort-only groups stay out of the battle";
}

// --- random stream ---

TEST_F(WarManagerTest, TheStreamRestartsAtTheArmySelectionAndAgainAtTheLevel)
{
    // Each deployment now draws one random value, so the draws show where in the table the
    // deployments began.
    rig->troops->drawOnDeploy = true;
    // Without army selection.
    ASSERT_NE(Open(0, 0), nullptr);
    EXPECT_EQ(MyRandom::RandomSeedsIndex(), 0) << "the selection's start rewinds the stream";
    ASSERT_GT(RunUntil(S::WAR_READY), 0);
    const std::vector<int> withoutPreview = rig->troops->draws;
    // One draw for each of the level's 12 groups: 4 of the player and 8 of the opponent.
    ASSERT_EQ(withoutPreview.size(), 12u);

    // With the preview, which draws for its own deployments first.
    rig->troops->draws.clear();
    Controller()->QuitWar();
    ASSERT_NE(Open(0, 3), nullptr);
    StepFrames(6);
    // The preview deploys the two extra ARCHER groups of the player, so it draws 14 values and
    // leaves the stream further along than the level expects.
    EXPECT_EQ(rig->troops->draws.size(), 14u);
    rig->troops->draws.clear();
    Controller()->TryToLoadWar();
    // The draws match those of a battle without a preview, so the stream must have been rewound
    // before the level was deployed. Otherwise the level would begin at the fifteenth draw.
    EXPECT_EQ(rig->troops->draws, withoutPreview);

    std::vector<int> expected;
    const auto table = FixedTable();
    // The first draw gives entry 1, not entry 0, because the index moves before the value is read.
    // The expected values run 48, 85, 122 up to 455.
    for (int i = 1; i <= 12; ++i) expected.push_back(static_cast<int>(table[static_cast<std::size_t>(i)]));
    EXPECT_EQ(withoutPreview, expected) << "the level's deployments draw from the start of the table";
}

TEST_F(WarManagerTest, ARestartKeepsTheTableAndThePlayers)
{
    PlayFirstBattle();
    const auto table = MyRandom::RandomSeeds();
    const auto players = Controller()->PlayerMgr();
    // These draws move the index away from 0, so the check after the restart proves a rewind.
    for (int i = 0; i < 5; ++i) MyRandom::GetValue();

    Controller()->Restart();
    EXPECT_EQ(rig->scenes->waitingToRestartCount, 1);
    StepFrames(1);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(State(), S::WAR_SELECT_COHORTS);
    EXPECT_EQ(MyRandom::RandomSeeds(), table);
    EXPECT_EQ(MyRandom::RandomSeedsIndex(), 0);
    EXPECT_EQ(Controller()->PlayerMgr(), players) << "the same players and army";
    // A single manager in the list means that the factory wasn't called again for the restart.
    EXPECT_EQ(rig->playerManagers.size(), 1u);
    EXPECT_EQ(Controller()->CurWarIndex(), 0);
    // The flag belongs to the restart that has just finished, so the new controller must start
    // with it off.
    EXPECT_FALSE(Controller()->IsGoingToRestartScene());
}

TEST_F(WarManagerTest, TheNextBattleKeepsTheTableAndMakesThePlayersAnew)
{
    rig->profile->lastPlayerItems = "WB_ARMS,TROOP_ARCHER";
    PlayFirstBattle();
    const auto table = MyRandom::RandomSeeds();
    // The values are copied and compared one by one, so the check doesn't depend on the next
    // battle using the same table object.
    const std::vector<int> values = table->ToArray();

    Controller()->TryToGoToNextBattle();
    StepFrames(1);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(Controller()->CurWarIndex(), 1);
    EXPECT_EQ(Controller()->SceneName(), "Campaign 2");
    EXPECT_EQ(MyRandom::RandomSeeds()->ToArray(), values);
    EXPECT_EQ(MyRandom::RandomSeedsIndex(), 0);
    // Unlike a restart, the next battle calls the factory a second time. The new players take the
    // army from the profile's last choice.
    ASSERT_EQ(rig->playerManagers.size(), 2u);
    EXPECT_EQ(Controller()->PlayerMgr(), rig->playerManagers.back());
    EXPECT_EQ(rig->playerManagers.back()->players.at(0).itemString, "WB_ARMS,TROOP_ARCHER");
}

TEST_F(WarManagerTest, ThereIsNoNextBattleAfterTheLast)
{
    // Index 19 is the last campaign battle, so there is no index 20 to go to and the request must
    // leave the running battle alone.
    ASSERT_NE(Open(19, 0), nullptr);
    ASSERT_GT(RunUntil(S::WAR_PLAY), 0);
    Controller()->TryToGoToNextBattle();
    EXPECT_EQ(State(), S::WAR_PLAY);
    EXPECT_FALSE(Controller()->IsGoingToRestartScene());
}

// --- the end of a battle ---

TEST_F(WarManagerTest, GoingToEndLastsFourSecondsBeforeTheResult)
{
    // With no commander on either side the first judgement is a draw. A draw earns no stars, so
    // the tips are skipped and the result follows directly.
    rig->warBases->playerCount = 0;
    rig->warBases->opponentCount = 0;
    PlayFirstBattle();
    ASSERT_GT(RunUntil(S::WAR_GOING_TO_END), 0);
    EXPECT_EQ(Controller()->WarResult(), WarResultType::DRAW);
    EXPECT_EQ(rig->log->Count("Bullets.ClearAllBullets"), 1);
    EXPECT_FALSE(ScoreManager::Instance().IsCountingDeathTroops());

    int frames = 0;
    float elapsed = 0.0f;
    while (State() == S::WAR_GOING_TO_END && frames < 1000) {
        // The time spent must be below the limit for as long as the state lasts, because the frame
        // that reaches it also leaves the state.
        ASSERT_LT(Controller()->TotalGoingToEndTime(), WarManager::MIN_WAR_GOING_TO_END_DURATION);
        StepFrames(1);
        ++frames;
        elapsed += static_cast<float>(kFrameSeconds);
    }
    EXPECT_EQ(State(), S::WAR_RESULT) << "no tips without new stars";
    EXPECT_GE(elapsed, 4.0f);
    // The change may come up to two frames late, since time advances in whole frames.
    EXPECT_LT(elapsed, 4.0f + 2.0f * static_cast<float>(kFrameSeconds));
    EXPECT_EQ(rig->log->Count("Troops.WarGoingToEnd_Update"), frames - 1)
        << "the frame that reaches 4 s leaves without the update hook";
    EXPECT_EQ(rig->log->Count("Hud.ShowWarResult(DRAW,next)"), 1);
}

// One won battle: what the profile holds before it, and which stars, index and level pass must
// follow.
struct WinCase {
    const char* name;
    int profileIndex;
    CampaignStarFlags storedStars;
    // The answer the profile gives when asked about the second star; the third is not met in any
    // row.
    bool secondConditionMet;
    bool levelPassSent;
    CampaignStarFlags reportedStars;
    int indexAfter;
};

class WarManagerWinTest : public WarManagerTest, public ::testing::WithParamInterface<WinCase> {};

// A won battle reports its level pass with the stars it has just earned: the index is raised (and
// saved) first, the stars are set, then the pass is queued with the star entry as it stands.
TEST_P(WarManagerWinTest, AWonBattleReportsTheStarsItHasJustEarned)
{
    const WinCase& c = GetParam();
    rig->profile->stars[0] = c.storedStars;
    rig->profile->ApplyNewCampaignStarInfos();
    rig->profile->starAnswers[CampaignStarType::V_IN_DAYS] = c.secondConditionMet;
    rig->warBases->opponentCount = 0;
    // Clearing the log here keeps the calls made while preparing the profile out of the
    // comparison.
    rig->log->Clear();
    ASSERT_NE(Open(0, c.profileIndex), nullptr);
    // A profile index above 0 shows the army selection, which waits until the battle is started by
    // hand.
    if (c.profileIndex > 0) {
        StepFrames(6);
        Controller()->TryToLoadWar();
    }
    ASSERT_GT(RunUntil(S::WAR_GOING_TO_END), 0);

    Calls profileCalls = rig->log->Filter("Profile.");
    // This call may come at other points as well and isn't part of the order tested here, so it is
    // removed before comparing.
    profileCalls.erase(std::remove(profileCalls.begin(), profileCalls.end(), "Profile.ApplyNewCampaignStarInfos"),
                       profileCalls.end());
    const auto flags = [](CampaignStarFlags s) {
        return std::to_string(s.Star_1 ? 1 : 0) + "," + std::to_string(s.Star_2 ? 1 : 0) + "," +
               std::to_string(s.Star_3 ? 1 : 0);
    };
    // Winning battle index 0 offers index 1 to the profile. From 0 that is a raise, while 7 is
    // already higher and is kept.
    Calls expected = {std::string("Profile.SetPlayerCurBattle(1)->") + (c.levelPassSent ? "raised" : "kept")};
    // The profile is asked about a star only if it isn't stored yet, so the expected list depends
    // on the row.
    if (!c.storedStars.Star_2)
        expected.push_back(std::string("Profile.TryToGetCampaignStar(V_IN_DAYS,30)->") +
                           (c.secondConditionMet ? "met" : "not met"));
    if (!c.storedStars.Star_3) expected.push_back("Profile.TryToGetCampaignStar(CASUALTIES,20)->not met");
    expected.push_back("Profile.SetCampaignStarByIndex(0,[" + flags(c.reportedStars) + "])");
    // The pass goes out only when the index was raised, and it carries the stars set one step
    // before. Sent earlier, it would miss the stars just won.
    if (c.levelPassSent) expected.push_back("Profile.SendLevelPass(0,[" + flags(c.reportedStars) + "])");
    EXPECT_EQ(profileCalls, expected);
    EXPECT_EQ(rig->profile->curBattle, c.indexAfter);
    EXPECT_EQ(rig->profile->stars[0], c.reportedStars);
}

// The replay row starts with stars 1 and 3 and earns star 2. All three are then stored, but no
// pass is sent because the index stays at 7.
INSTANTIATE_TEST_SUITE_P(
    Rows, WarManagerWinTest,
    ::testing::Values(
        WinCase{"FirstWinWithTheSecondStar", 0, {}, true, true, {true, true, false}, 1},
        WinCase{"FirstWinWithoutExtraStars", 0, {}, false, true, {true, false, false}, 1},
        WinCase{"ReplayKeepsEarnedStarsAndSendsNoPass", 7, {true, false, true}, true, false, {true, true, true}, 7}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.name); });

TEST_F(WarManagerTest, NewStarsShowTheirTipsWhichCloseOnTheNextFrame)
{
    // The second star comes on top of the one for winning, which is why two tips are expected.
    rig->profile->starAnswers[CampaignStarType::V_IN_DAYS] = true;
    rig->warBases->opponentCount = 0;
    PlayFirstBattle();
    ASSERT_GT(RunUntil(S::WAR_QUICK_TIPS_AFTER_WAR), 0);
    EXPECT_TRUE(rig->windows->quickTipsOpen) << "the tips window never closes inside the call that opened it";
    EXPECT_EQ(rig->windows->lastQuickTips,
              (QuickTipsList{{"Tip1", TipType::UNLOCK_TROOP, 1, ""}, {"Tip2", TipType::UNLOCK_TROOP, 2, ""}}));
    EXPECT_EQ(rig->log->Count("Troops.WarQuickTips_B_Enter"), 1);
    // The window's close is acted on in the following frame, and the result appears in that same
    // frame.
    StepFrames(1);
    EXPECT_EQ(State(), S::WAR_RESULT);
    EXPECT_EQ(rig->log->Count("Troops.WarQuickTips_B_Exit"), 1);
    EXPECT_EQ(Controller()->QuickTips(), nullptr);
    EXPECT_EQ(rig->windows->storeReviewRequests, 1);
    EXPECT_EQ(rig->log->Count("Hud.ShowWarResult(PLAYER_WIN,next)"), 1);
}

TEST_F(WarManagerTest, OnlyTheTipsWindowsOwnCloseMovesOnToTheResult)
{
    rig->windows->autoCloseQuickTips = false;
    rig->profile->starAnswers[CampaignStarType::V_IN_DAYS] = true;
    rig->warBases->opponentCount = 0;
    PlayFirstBattle();
    ASSERT_GT(RunUntil(S::WAR_QUICK_TIPS_AFTER_WAR), 0);
    // The close event carries the name of the window it came from. An event without a name, or
    // with another window's name, must not end the tips.
    for (const std::any& other : {std::any(), std::any(std::string("UIPay")), std::any(std::string("UIComTip"))}) {
        ClientEventManager::Instance().FireEvent(ClientEvent::CE_QUICK_TIPS_WND_CLOSED, other);
        StepFrames(1);
        EXPECT_EQ(State(), S::WAR_QUICK_TIPS_AFTER_WAR);
    }
    rig->windows->CloseQuickTips();
    StepFrames(1);
    EXPECT_EQ(State(), S::WAR_RESULT);
}

TEST_F(WarManagerTest, TheCameraGoesWhereTheLastCommanderFell)
{
    struct Case {
        const char* name;
        WarType warType;
        int playerCommanders, opponentCommanders;
        bool movesToLastDead;
    };
    const Case cases[] = {
        {"the player won", WarType::NORMAL, 1, 0, true},
        {"the player lost the commander", WarType::NORMAL, 0, 1, true},
        {"the player beat the last wave", WarType::DEFENCE_WAVES, 1, 1, false},
    };
    rig->warBases->lastDeadPos = engine::Vector3{-2.0f, 1.5f, 0.0f};
    // One wave planned and one sent lets the third row win by beating the waves. The two NORMAL
    // battles are decided by their commanders and ignore these counts.
    rig->troops->curAIOpponentWaves = 1;
    rig->troops->totalAIOpponentWaves = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WarSceneRecord battle = record;
        battle.CurWarType = c.warType;
        battle.WarValue = 1;
        // The key counts from 1, so this replaces the record of battle index 0, which
        // PlayFirstBattle opens.
        WarSceneManager::Instance().SetSceneInfos(1, battle);
        rig->warBases->playerCount = c.playerCommanders;
        rig->warBases->opponentCount = c.opponentCommanders;
        // A new camera for each row starts the shake count at zero and forgets where the last
        // battle left it.
        auto camera = std::make_shared<NullWarCamera>();
        IWarCamera::Install(camera);
        PlayFirstBattle();
        const engine::Vector3 before = camera->Position();
        ASSERT_GT(RunUntil(S::WAR_GOING_TO_END), 0);
        EXPECT_EQ(camera->shakeCount, 1);
        // In the wave battle both commanders still stand, so there is no place of a fall to show
        // and the camera stays where it was.
        const engine::Vector3 expected = c.movesToLastDead ? rig->warBases->lastDeadPos : before;
        EXPECT_FLOAT_EQ(camera->Position().x, expected.x);
        EXPECT_FLOAT_EQ(camera->Position().y, expected.y);
        Controller()->QuitWar();
    }
}

// --- playing ---

TEST_F(WarManagerTest, APauseFreezesTheBattle)
{
    rig->RecordHooks(false);
    // The hooks are switched on again for the troops alone, after the line above has turned them
    // off for all. In the other order none would be recorded.
    rig->troops->recordHooks = true;
    PlayFirstBattle();
    // Ticks are rarer than frames, so a number of frames must pass before the clock is above 0.
    StepFrames(40);
    const auto clock = TickManager::Instance();
    ASSERT_GT(clock->CurTick(), 0);

    Controller()->Pause();
    EXPECT_TRUE(Controller()->IsPausing());
    const std::int64_t tick = clock->CurTick();
    const float time = clock->WarTime();
    rig->log->Clear();
    StepFrames(30);
    EXPECT_EQ(clock->CurTick(), tick);
    EXPECT_EQ(clock->WarTime(), time);
    EXPECT_EQ(rig->log->Count("Troops.WarPause_Update"), 30);
    EXPECT_EQ(rig->log->Count("Troops.WarUpdate_Update"), 0);
    // The next tick must not run during the pause, however many frames go by.
    EXPECT_EQ(rig->log->Count("Troops.UpdateWarBasePerTick(" + std::to_string(tick + 1) + ")"), 0);

    Controller()->Resume();
    EXPECT_EQ(rig->log->Count("Troops.WarUpdate_Enter"), 1) << "the playing phase's start runs again";
    StepFrames(20);
    // The clock goes on from the tick where it stopped.
    EXPECT_GT(clock->CurTick(), tick);
}

TEST_F(WarManagerTest, TheAppComingBackResumesOnlyTheFirstTwoBattles)
{
    struct Case {
        int profileIndex;
        bool resumes;
    };
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.profileIndex);
        PlayFirstBattle();
        // The index is changed after the battle has started, since PlayFirstBattle itself sets it
        // to 0. The controller must therefore read the profile at the moment the app comes back.
        rig->profile->curBattle = c.profileIndex;
        Controller()->OnApplicationPause(true);
        EXPECT_EQ(State(), S::WAR_PAUSE);
        Controller()->OnApplicationPause(false);
        EXPECT_EQ(State(), c.resumes ? S::WAR_PLAY : S::WAR_PAUSE);
        // The magic system opens at profile index 2, the same point from which a battle stays
        // paused when the app returns.
        EXPECT_EQ(Controller()->CheckMagicSystemIsEnabledInWar(), c.profileIndex > 1);
        Controller()->QuitWar();
    }
}

TEST_F(WarManagerTest, TheBackKeyAsksBeforeQuittingAndIsAlwaysConsumed)
{
    PlayFirstBattle();
    // A true answer means that the key press was used up, even though the battle goes on.
    EXPECT_TRUE(rig->backKey->PressBack());
    EXPECT_EQ(rig->windows->confirmationCount, 1);
    EXPECT_EQ(rig->windows->lastConfirmationStr, "Do you want to quit this battle?");
    EXPECT_EQ(State(), S::WAR_PLAY) << "a headless confirmation cancels by default";

    // The same key press now meets a player who confirms, so it ends the battle and leads back to
    // the battle selection.
    rig->windows->confirmationChoice = NullWarWindows::ConfirmationChoice::Confirm;
    EXPECT_TRUE(rig->backKey->PressBack());
    EXPECT_EQ(State(), S::WAR_END);
    EXPECT_EQ(rig->scenes->warSceneSelectCount, 1);
}

TEST_F(WarManagerTest, TheBackKeyDoesNothingWhereQuittingIsNotPossible)
{
    ASSERT_NE(Open(0, 3), nullptr);
    Controller()->LoadWar();
    ASSERT_EQ(State(), S::WAR_LOAD_LEVEL);
    // Loading accepts no quit, so no question is asked, but the key is still consumed and does
    // nothing else.
    EXPECT_TRUE(rig->backKey->PressBack());
    EXPECT_EQ(rig->windows->confirmationCount, 0);
}

TEST_F(WarManagerTest, ABattleWithoutAValidRecordIsNeverOpened)
{
    LogCapture capture;
    rig->profile->curBattle = 0;
    // Index 5 is inside the campaign range, so the record of the chosen battle is filled. It is
    // battle number 6, which has no scene record here, so the refusal comes from OpenWarScene.
    WarInfos::Instance().OpenCampaignBattle(5);
    WarManager::OpenWarScene();
    StepFrames(1);
    EXPECT_EQ(Controller(), nullptr);
    EXPECT_EQ(rig->fade->playCount, 0);
    EXPECT_TRUE(capture.ContainsAt(LogLevel::Error, "no valid scene record"));

    // A controller made anyway closes the battle at once.
    engine::GameObject::Create("WarManager")->AddComponent<WarManager>();
    // No frame is stepped in between, so the controller ends the battle while it is being added.
    EXPECT_EQ(State(), S::WAR_END);
    EXPECT_EQ(rig->scenes->warSceneSelectCount, 1);
}

}  // namespace
