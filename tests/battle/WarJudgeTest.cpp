/*
 * Tests the three judges that decide when a battle is over and who has won. They share one rule
 * that runs first: a side without a commander has lost, and if neither side has one it is a draw.
 * The assault judge adds a time limit that ends in a draw, and the wave judge adds a win once the
 * last wave is sent and beaten. JudgeWar answers whether the battle is over and leaves the outcome
 * in Result, while UpdateWarProgress feeds WarProgress, a value from 0 to 1.
 */
#include "battle/WarSystem/WarJudge/WarJudge.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/WarSystem/WarJudge/WarJudge_Assault.h"
#include "battle/WarSystem/WarJudge/WarJudge_Defense_Waves.h"
#include "battle/support/RecordingManagers.h"

namespace {

class WarJudgeTest : public ::testing::Test {
protected:
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<RecordingWarBaseManager> warBases = std::make_shared<RecordingWarBaseManager>(log);
    std::shared_ptr<RecordingTroopsManager> troops =
        std::make_shared<RecordingTroopsManager>(log, std::make_shared<CellChangeCounter>());
};

TEST_F(WarJudgeTest, TheCommanderRuleDecidesEveryKindFirst)
{
    struct Case {
        const char* name;
        int playerCommanders, opponentCommanders;
        bool over;
        WarResultType result;
    };
    const Case cases[] = {
        {"both stand", 1, 1, false, WarResultType::NONE},
        {"both fell in the same tick", 0, 0, true, WarResultType::DRAW},
        {"the player's fell", 0, 1, true, WarResultType::OPPONENT_WIN},
        {"the opponent's fell", 1, 0, true, WarResultType::PLAYER_WIN},
    };
    for (const Case& c : cases) {
        warBases->playerCount = c.playerCommanders;
        warBases->opponentCount = c.opponentCommanders;
        // Waves all sent and no opponent left: the wave rule would call it a win.
        troops->curAIOpponentWaves = 3;
        troops->totalAIOpponentWaves = 3;
        troops->opponentTotalSpace = 0;
        // The judges are made anew for each row, so a result from the row before can't carry over.
        WarJudge normal(warBases);
        WarJudge_Assault assault(150, warBases);
        WarJudge_Defense_Waves waves(3, warBases, troops);
        for (WarJudge* judge :
             {static_cast<WarJudge*>(&normal), static_cast<WarJudge*>(&assault), static_cast<WarJudge*>(&waves)}) {
            SCOPED_TRACE(c.name);
            const bool over = judge->JudgeWar(10);
            // With both commanders standing the shared rule decides nothing, so the wave judge
            // goes on to its own rule and finds a win. In the other rows it must agree with the
            // other two judges.
            if (judge == &waves && !c.over) {
                EXPECT_TRUE(over);
                EXPECT_EQ(judge->Result(), WarResultType::PLAYER_WIN);
                continue;
            }
            EXPECT_EQ(over, c.over);
            EXPECT_EQ(judge->Result(), c.result);
        }
    }
}

TEST_F(WarJudgeTest, TheNormalJudgeKeepsNoProgress)
{
    WarJudge judge(warBases);
    judge.UpdateWarProgress(1000);
    EXPECT_EQ(judge.WarProgress(), 0.0f);
    EXPECT_EQ(judge.GetTargetStr(), "[000000]Kill enemy commander.[-]");
}

TEST_F(WarJudgeTest, AssaultRunsOutOfTimeInADrawAndMeasuresProgressByTheLimit)
{
    WarJudge_Assault judge(150, warBases);
    // The value 150 becomes 1200 ticks here. The target text shows the same limit as 4:00, which
    // is 240 seconds, so five ticks make a second.
    EXPECT_EQ(judge.EndTick(), 1200);

    judge.UpdateWarProgress(600);
    EXPECT_FLOAT_EQ(judge.WarProgress(), 0.5f);
    // The limit is reached at tick 1200 itself; one tick earlier the battle still goes on.
    EXPECT_FALSE(judge.JudgeWar(1199));
    // 5000 ticks would be more than four times the limit, so the progress is capped at 1.
    judge.UpdateWarProgress(5000);
    EXPECT_FLOAT_EQ(judge.WarProgress(), 1.0f);

    EXPECT_TRUE(judge.JudgeWar(1200));
    EXPECT_EQ(judge.Result(), WarResultType::DRAW);
    EXPECT_FLOAT_EQ(judge.WarProgress(), 1.0f);
}

TEST_F(WarJudgeTest, AssaultWithoutATimeLimitHasProgressZero)
{
    // A value of zero or less gives no limit to divide by, so the progress stays 0.
    for (int warValue : {0, -3}) {
        SCOPED_TRACE(warValue);
        WarJudge_Assault judge(warValue, warBases);
        judge.UpdateWarProgress(50);
        EXPECT_EQ(judge.WarProgress(), 0.0f);
    }
}

TEST_F(WarJudgeTest, AssaultTargetNamesTheTimeLimit)
{
    WarJudge_Assault judge(150, warBases);
    EXPECT_EQ(judge.GetTargetStr(), "[000000]Kill enemy commander within [ff0000]4:00[-].[-]");
}

TEST_F(WarJudgeTest, DefenceWavesWinsOnlyOnceEveryWaveIsSentAndBeaten)
{
    struct Case {
        const char* name;
        int sent, total, opponentSpace;
        bool over;
        float progress;
    };
    // Progress is waves sent divided by waves planned: 2 of 3 gives two thirds, 5 of 3 is capped
    // at 1, and 0 of 0 gives 0 without a division. A win needs both a full count of waves and no
    // opponent space left, which is true of the third row alone.
    const Case cases[] = {
        {"the last wave not yet sent", 2, 3, 0, false, 2.0f / 3.0f},
        {"every wave sent, opponents left", 3, 3, 4, false, 1.0f},
        {"every wave sent and beaten", 3, 3, 0, true, 1.0f},
        {"more waves counted than planned", 5, 3, 4, false, 1.0f},
        {"no waves at all", 0, 0, 2, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        troops->curAIOpponentWaves = c.sent;
        troops->totalAIOpponentWaves = c.total;
        troops->opponentTotalSpace = c.opponentSpace;
        WarJudge_Defense_Waves judge(c.total, warBases, troops);
        // The tick is the same in every row, so the differences in progress come from the wave
        // counts.
        judge.UpdateWarProgress(1);
        EXPECT_FLOAT_EQ(judge.WarProgress(), c.progress);
        EXPECT_EQ(judge.JudgeWar(1), c.over);
        EXPECT_EQ(judge.Result(), c.over ? WarResultType::PLAYER_WIN : WarResultType::NONE);
    }
}

TEST_F(WarJudgeTest, LosingTheCommanderBeatsBeatingTheLastWave)
{
    warBases->playerCount = 0;
    troops->curAIOpponentWaves = 3;
    troops->totalAIOpponentWaves = 3;
    WarJudge_Defense_Waves judge(3, warBases, troops);
    // All three waves are sent, but the commander rule is asked first and its answer stands.
    EXPECT_TRUE(judge.JudgeWar(7));
    EXPECT_EQ(judge.Result(), WarResultType::OPPONENT_WIN);
    EXPECT_EQ(judge.GetTargetStr(), "[000000]Kill all enemies.[-]");
}

}  // namespace
