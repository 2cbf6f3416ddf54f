/*
 * Runs TickManager against recording managers that write their calls into one shared CallLog, so
 * that a test can compare the order of a tick's work with an expected list. Frame plays one frame:
 * it logs a marker, advances the coroutines, asks the clock about the frame's time and, if told
 * so, runs the clock's frame work. A tick is spread over several frames, so the markers show where
 * it pauses. The coroutine manager and the score are global and are reset around each test.
 */
#include "battle/WarSystem/TickManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/MyCoroutineManager.h"
#include "battle/WarSceneFixture.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/WarJudge/WarJudge.h"
#include "battle/support/ManualWar.h"
#include "battle/support/RecordingManagers.h"
#include "support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;

// Writes the victory steps, with the command points at that moment, into the log.
class RecordingJudge : public WarJudge {
public:
    RecordingJudge(std::shared_ptr<CallLog> log, std::shared_ptr<IWarBaseManager> warBases)
        : WarJudge(std::move(warBases)), mLog(std::move(log))
    {
    }
    // Takes the place of the base step without calling it. The points in the entry show whether
    // the tick's grant has already happened.
    void UpdateWarProgress(std::int64_t tick) override
    {
        mLog->Add(
            Format("Judge.UpdateWarProgress({0}) points {1}", tick, ScoreManager::Instance().GetCommandPoint(true)));
    }
    // The real rules are asked only in the tick that equals endAtTick, because && stops at the
    // first false. The default of -1 matches no tick, so the battle goes on for as long as a test
    // runs frames.
    bool JudgeWar(std::int64_t tick) override
    {
        mLog->Add(Format("Judge.JudgeWar({0})", tick));
        return tick == endAtTick && WarJudge::JudgeWar(tick);
    }
    std::int64_t endAtTick = -1;

private:
    std::shared_ptr<CallLog> mLog;
};

// A battlefield whose per-tick step only writes itself, with the command points, into the log.
class RecordingScene : public WarScene {
public:
    explicit RecordingScene(std::shared_ptr<CallLog> log) : WarScene(PlainBackground(4, 4)), mLog(std::move(log)) {}
    void UpdateInfos_PerTick(std::int64_t tick) override
    {
        mLog->Add(
            Format("Scene.UpdateInfos_PerTick({0}) points {1}", tick, ScoreManager::Instance().GetCommandPoint(true)));
    }

private:
    std::shared_ptr<CallLog> mLog;
};

class TickManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MyCoroutineManager::Reset();
        // Done before the context takes the address of the score below, so that the pointer refers
        // to the instance this test uses.
        ScoreManager::ResetInstance();
        ScoreManager::Instance().ResetScores(nullptr);
        troops->recordHooks = false;
        strategies->recordHooks = false;
        warBases->recordHooks = false;

        // The context stores raw pointers; the fixture's members own the managers and have to live
        // for as long as the clock uses them.
        auto context = std::make_shared<WarContext>();
        context->playerItems = playerItems.get();
        context->players = players.get();
        context->warBases = warBases.get();
        context->strategies = strategies.get();
        context->troops = troops.get();
        context->magic = magic.get();
        context->bullets = bullets.get();
        context->score = &ScoreManager::Instance();
        context->judge = judge.get();
        context->hud = hud.get();
        context->scene = scene.get();
        context->control = &control;
        clock->SetWarContext(std::move(context));
    }
    void TearDown() override
    {
        // Drops the routine of a tick that a test left unfinished, so that it does not run on
        // after this fixture's managers are gone.
        MyCoroutineManager::Reset();
        ScoreManager::ResetInstance();
    }

    // One frame of the playing phase as the controller runs it: the routines, the frame-time
    // question and, when it answers true, the managers' frame work (here only the clock's).
    bool Frame(float dt)
    {
        ++frame;
        log->Add("-- frame " + std::to_string(frame));
        MyCoroutineManager::Update(dt);
        const bool managersRun = clock->UpdateTimeInfos_PerFrame(dt);
        if (managersRun) clock->WarUpdate_Update();
        return managersRun;
    }
    // The calls since the last take, frame markers included.
    Calls Take() { return log->Take(); }

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    // One counter for troops and formations, so that cell changes made by formations use up the
    // budget the troops are measured against.
    std::shared_ptr<CellChangeCounter> counter = std::make_shared<CellChangeCounter>();
    std::shared_ptr<RecordingTroopsManager> troops = std::make_shared<RecordingTroopsManager>(log, counter);
    std::shared_ptr<RecordingStrategyManager> strategies = std::make_shared<RecordingStrategyManager>(log, counter);
    std::shared_ptr<RecordingWarBaseManager> warBases = std::make_shared<RecordingWarBaseManager>(log);
    std::shared_ptr<RecordingPlayerItemManager> playerItems = std::make_shared<RecordingPlayerItemManager>(log);
    std::shared_ptr<RecordingMagicManager> magic = std::make_shared<RecordingMagicManager>(log);
    std::shared_ptr<RecordingBulletsManager> bullets = std::make_shared<RecordingBulletsManager>(log);
    std::shared_ptr<RecordingPlayerManager> players = std::make_shared<RecordingPlayerManager>(log, 1);
    std::shared_ptr<RecordingWarHud> hud = std::make_shared<RecordingWarHud>(log);
    std::shared_ptr<RecordingJudge> judge = std::make_shared<RecordingJudge>(log, warBases);
    std::shared_ptr<RecordingScene> scene = std::make_shared<RecordingScene>(log);
    ManualWarControl control;
    std::shared_ptr<TickManager> clock = std::make_shared<TickManager>();
    // Starts at 0 for each test, since the test framework builds a new fixture every time. The
    // frame numbers in the expected lists therefore count from the test's first frame.
    int frame = 0;
};

TEST_F(TickManagerTest, ResetStartsAtLevelTwoWithNoTicks)
{
    // The other level needs 0.4 s a tick, so the frame of 0.5 s leaves tick 1 in progress. Reset
    // then has a level, a battle time and a running tick to clear.
    clock->ActiveNextTimeScaleLevel();
    Frame(0.5f);
    clock->Reset();
    EXPECT_EQ(clock->CurTick(), 0);
    EXPECT_EQ(clock->WarTime(), 0.0f);
    EXPECT_EQ(clock->WarTimeScaleLevel(), 2);
    EXPECT_FLOAT_EQ(clock->CurTickInterval(), 0.2f);
    EXPECT_FALSE(clock->IsCurTickProcessing());
    EXPECT_EQ(clock->TickInfosCount(), 0u);
}

// Frame by frame: what the frame-time question answers, which tick has started, the frame's
// battle time, and whether a tick is in progress after the frame.
TEST_F(TickManagerTest, FrameTickTable)
{
    struct Row {
        float dt;
        bool managersRun;
        std::int64_t tick;
        float warDelta;
        bool processing;
    };
    struct Case {
        const char* name;
        std::vector<Row> rows;
    };
    // In the first case tick 2 starts at 0.1 + 0.05 + 0.01 + 0.1 = 0.26 s, past the 0.2 s it
    // needs. In the second, 0.5 - 0.2 - 0.2 leaves 0.1 s once tick 2 has started, and the last
    // frame's 0.1 s makes tick 3 due. Frames with a battle time of 0 add nothing to these sums.
    const Case cases[] = {
        {"the first tick starts once 0.2 s have accumulated",
         {
             {0.1f, true, 0, 0.1f, false},
             {0.1f, true, 1, 0.1f, true},     // starts tick 1: stage 1 in this frame
             {0.1f, true, 1, 0.1f, true},     // the routine joins the running list
             {0.05f, true, 1, 0.05f, true},   // stage 2
             {0.01f, true, 1, 0.01f, false},  // stage 3 ends the tick
             {0.1f, true, 2, 0.1f, true},     // 0.2 s accumulated again
         }},
        {"a long frame works off the owed time one tick per finished tick",
         {
             {0.5f, true, 1, 0.5f, true},   // tick 1 starts, 0.3 s left over: tick 2 is due
             {0.1f, false, 1, 0.0f, true},  // battle time stands still
             {0.1f, false, 1, 0.0f, true},  // stage 2 of tick 1
             {0.1f, true, 2, 0.0f, true},   // stage 3 ends tick 1, tick 2 starts in the same frame
             {0.1f, false, 2, 0.1f, true},  // tick 3 is due while tick 2 runs
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock->Reset();
        // The first case ends with tick 2 in progress; without this its routine would run on into
        // the second case.
        MyCoroutineManager::Reset();
        int row = 0;
        for (const Row& expected : c.rows) {
            SCOPED_TRACE("frame " + std::to_string(++row));
            EXPECT_EQ(Frame(expected.dt), expected.managersRun);
            EXPECT_EQ(clock->CurTick(), expected.tick);
            EXPECT_FLOAT_EQ(clock->WarDeltaTime(), expected.warDelta);
            EXPECT_EQ(clock->IsCurTickProcessing(), expected.processing);
        }
    }
}

TEST_F(TickManagerTest, TheOtherTimeScaleLevelTicksEveryFourTenthsAtHalfAnimationSpeed)
{
    clock->ActiveNextTimeScaleLevel();
    EXPECT_EQ(clock->WarTimeScaleLevel(), 1);
    EXPECT_FLOAT_EQ(clock->CurTickInterval(), 0.4f);
    Frame(0.2f);
    // Half of the 0.2 s frame. Two such frames fill the 0.4 s interval, so tick 1 starts with the
    // second one.
    EXPECT_FLOAT_EQ(clock->ScaledWarDeltaTime(), 0.1f);
    EXPECT_EQ(clock->CurTick(), 0);
    Frame(0.2f);
    EXPECT_EQ(clock->CurTick(), 1);

    // A second switch leads back to level 2, where scaled and plain frame time are equal.
    clock->ActiveNextTimeScaleLevel();
    EXPECT_EQ(clock->WarTimeScaleLevel(), 2);
    EXPECT_FLOAT_EQ(clock->CurTickInterval(), 0.2f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(clock->ScaledWarDeltaTime(), 0.1f);
}

// Pins the full order of calls in a tick and the places where it waits for another frame. Moving a
// stage or adding a pause changes the log, so expected1 has to change with it.
TEST_F(TickManagerTest, GoldenPipelineOrder)
{
    // One queued command gives tick 1 something to carry out and to keep, which is compared
    // further down.
    WarCommandRecord record;
    record.Set(WarCommandRecord::ITEM_KEY_ITEM_ID, 1);
    playerItems->queued.push_back(record);

    // Ticks 1 to 5; tick 5 is the first that grants command points.
    for (int i = 0; i < 8 * 3 + 2; ++i) Frame(0.1f);
    while (clock->CurTick() < 5 || clock->IsCurTickProcessing()) Frame(0.0f);

    // The loop above ends only when no tick is in progress, so the last tick has all its calls in
    // the log.
    const Calls calls = Take();
    // Only the presence of a request for tick 0 is checked, not its place.
    const auto from = std::find(calls.begin(), calls.end(), "PlayerItems.GetItemNotificationsByTick(0)");
    ASSERT_NE(from, calls.end());
    Calls tick1;
    // The slice runs from the first request for tick 1 to its JudgeWar, both included. If begin is
    // missing, the search for end starts at the end of the log and fails as well, so one ASSERT
    // covers both.
    auto begin = std::find(calls.begin(), calls.end(), "PlayerItems.GetItemNotificationsByTick(1)");
    auto end = std::find(begin, calls.end(), "Judge.JudgeWar(1)");
    ASSERT_NE(end, calls.end());
    tick1.assign(begin, end + 1);
    // The tick starts in frame 2, frame 3 passes without a call, and frames 4 and 5 do the rest.
    // The budget in both updates is 0, because no troop is expected to change cell in this tick.
    const Calls expected1 = {
        "PlayerItems.GetItemNotificationsByTick(1)",
        "PlayerItems.ProcessItems(1)",
        "PlayerItems.UpdatePlayerItems_OnTick(1)",
        "Players#1.ProcessAIActionsPerTick",
        "-- frame 3",
        "-- frame 4",
        "WarBases.UpdateWarBasePerTick(1)",
        "Troops.GetUpdatingPosTroopsCountAtTick(1)",
        "Troops.SetCurUpdatedPosTroopsCountOnCurTick(0)",
        "Strategies.PrepareToUpdatePerTick",
        "Strategies.UpdateStrategyFSMMachine_PerTick(1,0)->done",
        "Troops.PrepareToUpdatePerTick",
        "Troops.UpdateTroops_OnTick(1,0)->done",
        "Troops.DropUpdatingPosDataAtTick(1)",
        "Magic.Update_PerTick(1)",
        "-- frame 5",
        "Bullets.UpdateBulletsFSM_PerTick(1)",
        "Bullets.DestroyBullets",
        "WarBases.ClearDyingWarBase",
        "Strategies.RemoveExpiredStrategy(1)",
        "Troops.ClearDyingTroops",
        "Troops.ShuffleInWarTroops",
        "PlayerItems.UpdatePlayerItemsUI_PerTick",
        "Scene.UpdateInfos_PerTick(1) points 1500",
        "Judge.UpdateWarProgress(1) points 1500",
        "Hud.UpdateWarInfos",
        "Judge.JudgeWar(1)",
    };
    EXPECT_EQ(tick1, expected1);
    // Frame writes its marker before anything else, so begin has an entry in front of it.
    EXPECT_EQ(*(begin - 1), "-- frame 2") << "tick 1 starts in the frame in which 0.2 s are reached";

    // The commands of tick 1 are kept; later ticks had none and carried out none.
    ASSERT_NE(clock->GetTickInfos(1), nullptr);
    EXPECT_EQ(*clock->GetTickInfos(1), WarCommandRecordList{record});
    ASSERT_NE(clock->GetTickInfos(2), nullptr);
    EXPECT_TRUE(clock->GetTickInfos(2)->empty());
    // Only ticks that have run hold records.
    EXPECT_EQ(clock->TickInfosCount(), static_cast<std::size_t>(clock->CurTick()));
    EXPECT_EQ(clock->GetTickInfos(0), nullptr);
    EXPECT_EQ(clock->GetTickInfos(clock->CurTick() + 1), nullptr);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PlayerItems.ProcessItems(1)"), 1);

    // Points are granted between the battlefield's update and the progress at tick 5.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Scene.UpdateInfos_PerTick(5) points 1500"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Judge.UpdateWarProgress(5) points 1505"), calls.end());
}

TEST_F(TickManagerTest, ManyCellChangesSpreadTheTickOverAnotherFrame)
{
    // Ten troops expected to change cell: the budget is 5. Three formations of two changes each
    // reach 6 with none left, so they finish; the troops stop after their first change and finish
    // in the next frame with the budget raised by 999.
    troops->updatingPosCounts[1] = 10;
    troops->troopsPerTick = 10;
    strategies->formationsPerTick = 3;
    strategies->cellChangesPerFormation = 2;

    // A frame of 0.2 s starts tick 1 at once. The frames of length zero that follow carry it on
    // without making tick 2 due, and the first frame's calls are thrown away by Take.
    Frame(0.2f);
    ASSERT_EQ(clock->CurTick(), 1);
    Take();
    Frame(0.0f);
    Frame(0.0f);
    Frame(0.0f);
    Frame(0.0f);
    EXPECT_FALSE(clock->IsCurTickProcessing());
    const Calls expected = {
        "-- frame 2",
        "-- frame 3",
        "WarBases.UpdateWarBasePerTick(1)",
        "Troops.GetUpdatingPosTroopsCountAtTick(1)",
        "Troops.SetCurUpdatedPosTroopsCountOnCurTick(0)",
        "Strategies.PrepareToUpdatePerTick",
        "Strategies.UpdateStrategyFSMMachine_PerTick(1,5)->done",
        "Troops.PrepareToUpdatePerTick",
        "Troops.UpdateTroops_OnTick(1,5)->stopped",
        "-- frame 4",
        "Troops.UpdateTroops_OnTick(1,1004)->done",
        "Troops.DropUpdatingPosDataAtTick(1)",
        "Magic.Update_PerTick(1)",
        "-- frame 5",
    };
    Calls calls = Take();
    // Compares the log only up to the marker of frame 5. A log that is too short is filled with
    // empty strings and fails the comparison.
    calls.resize(expected.size());
    EXPECT_EQ(calls, expected);
    // Three formations with two changes each make 6, and ten troops with one each make 10. A total
    // of 16 shows that the pause neither lost a change nor repeated one.
    EXPECT_EQ(counter->count, 16);
}

// Four expected cell changes give a budget of 2. The formations stop there and finish in a later
// frame with 2 + 999 = 1001, and the troops get that raised budget from their first call.
TEST_F(TickManagerTest, TheFormationsStopAtTheBudgetToo)
{
    troops->updatingPosCounts[1] = 4;
    strategies->formationsPerTick = 4;
    Frame(0.2f);
    for (int i = 0; i < 6; ++i) Frame(0.0f);
    EXPECT_EQ(log->Count("Strategies.UpdateStrategyFSMMachine_PerTick(1,2)->stopped"), 1);
    EXPECT_EQ(log->Count("Strategies.UpdateStrategyFSMMachine_PerTick(1,1001)->done"), 1);
    EXPECT_EQ(log->Count("Troops.UpdateTroops_OnTick(1,1001)->done"), 1) << "the troops start with the raised budget";
}

TEST_F(TickManagerTest, TheVictoryRulesReportTheResultOnce)
{
    warBases->opponentCount = 0;
    // Holds the verdict back until tick 2. The 20 frames of 0.1 s run well past it, so a second
    // report would show up in the results.
    judge->endAtTick = 2;
    for (int i = 0; i < 20; ++i) Frame(0.1f);
    EXPECT_EQ(control.results, std::vector<WarResultType>{WarResultType::PLAYER_WIN});
}

TEST_F(TickManagerTest, TicksStartOnlyInSequence)
{
    LogCapture capture;
    // Tick 2 is refused twice, first because tick 1 has not run and then because it has not ended.
    // No frame is played here, so tick 1 cannot finish. Each refusal logs one error, which makes
    // two.
    clock->TryToProcessTick_OnWarUpdating(2);
    EXPECT_EQ(clock->CurTick(), 0);
    clock->TryToProcessTick_OnWarUpdating(1);
    EXPECT_EQ(clock->CurTick(), 1);
    clock->TryToProcessTick_OnWarUpdating(2);
    EXPECT_EQ(clock->CurTick(), 1) << "tick 1 is still in progress";
    EXPECT_EQ(capture.Count(LogLevel::Error), 2) << capture.Dump();
}

TEST_F(TickManagerTest, TheStagesReadAsWhatATickDoes)
{
    const auto stages = TickManager::Stages();
    // The count and the zero-based positions 5 and 13 are fixed here, so a stage added or removed
    // means adjusting them.
    ASSERT_EQ(stages.size(), 26u);
    EXPECT_EQ(stages.front().name, "begin tick");
    EXPECT_EQ(stages[5].kind, TickManager::StageKind::StartRoutine);
    EXPECT_EQ(stages[13].kind, TickManager::StageKind::NextFrame);
    EXPECT_EQ(stages.back().name, "end tick");
}

TEST_F(TickManagerTest, WithoutAContextEveryStageIsSkipped)
{
    // Ticks must still start and end without a context: CurTick can only reach 2 after tick 1 has
    // finished. The empty filter shows that no troops call was made on the way.
    clock->SetWarContext(nullptr);
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_GE(clock->CurTick(), 2);
    EXPECT_EQ(log->Filter("Troops").size(), 0u);
}

}  // namespace
