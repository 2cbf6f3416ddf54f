/*
 * Drives the shared score object through resets, payments, refunds, income ticks and kills, and
 * compares both camps' balances with worked numbers. The fixture drops the instance before and
 * after each test, and every test loads the same points record through ResetScores before it
 * compares balances. The two start values differ, 1500 for the player and 1200 for the opponent,
 * so a change booked to the wrong side shows up.
 */
#include "battle/WarSystem/ScoreManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/LogCapture.h"

namespace {

class ScoreManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScoreManager::ResetInstance();
        points.PlayerStartCommandPoint = 1500;
        points.OpponentStartCommandPoint = 1200;
    }
    void TearDown() override { ScoreManager::ResetInstance(); }

    ScoreManager& score() { return ScoreManager::Instance(); }

    WarSceneRecord::PointsInfos points;
};

TEST_F(ScoreManagerTest, ResetTakesTheRecordsPointsOrTheDefaultAndZeroesTheKills)
{
    score().ApplyWarDatas();
    // The death of an opponent troop gives the player a kill, so the zero after the reset is not
    // just the starting value.
    score().TroopBeKill(false, false, 10);
    score().ResetScores(&points);
    EXPECT_EQ(score().GetCommandPoint(true), 1500);
    EXPECT_EQ(score().GetCommandPoint(false), 1200);
    EXPECT_EQ(score().PlayerKillCount(), 0);

    score().ResetScores(nullptr);
    EXPECT_EQ(score().GetCommandPoint(true), ScoreManager::DEFAULT_COMMAND_POINTS);
    EXPECT_EQ(score().GetCommandPoint(false), ScoreManager::DEFAULT_COMMAND_POINTS);
}

TEST_F(ScoreManagerTest, SpendingChecksTheBalanceAndRefusesNegativeAmounts)
{
    struct Case {
        const char* name;
        int point;
        bool paid;
        int left;
    };
    const Case cases[] = {
        {"exactly the balance", 1200, true, 0},
        {"one more than the balance", 1201, false, 1200},
        {"nothing", 0, true, 1200},
        {"a negative amount", -50, false, 1200},
        {"the most negative amount", INT_MIN, false, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A paid row lowers the balance, so every row starts again from 1200.
        score().ResetScores(&points);
        LogCapture log;
        EXPECT_EQ(score().TryToUseCommandPoint(false, c.point), c.paid);
        EXPECT_EQ(score().GetCommandPoint(false), c.left);
        EXPECT_EQ(score().GetCommandPoint(true), 1500) << "the other side changed";
        EXPECT_EQ(log.ContainsAt(LogLevel::Error, "negative"), c.point < 0);
    }
}

TEST_F(ScoreManagerTest, RefundsAddAndRefuseNegativeAmountsAndSaturate)
{
    score().ResetScores(&points);
    score().ReturnCommandPoint(true, 100);
    EXPECT_EQ(score().GetCommandPoint(true), 1600);

    LogCapture log;
    score().ReturnCommandPoint(true, -100);
    EXPECT_EQ(score().GetCommandPoint(true), 1600);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "negative"));

    // 1600 + INT_MAX does not fit an int, so the balance stops at INT_MAX. Tick 5 is an income
    // tick, and its 5 points must not wrap the full balance either.
    score().ReturnCommandPoint(true, INT_MAX);
    EXPECT_EQ(score().GetCommandPoint(true), INT_MAX);
    score().ApplyCommandPointsPerTick(5);
    EXPECT_EQ(score().GetCommandPoint(true), INT_MAX);
}

TEST_F(ScoreManagerTest, CheckCommandPointComparesWithoutSpending)
{
    score().ResetScores(&points);
    EXPECT_TRUE(score().CheckCommandPoint(false, 1200));
    EXPECT_FALSE(score().CheckCommandPoint(false, 1201));
    EXPECT_EQ(score().GetCommandPoint(false), 1200);
}

TEST_F(ScoreManagerTest, BothSidesGainFivePointsOnEveryFifthTick)
{
    score().ResetScores(&points);
    // Ticks 5, 10 and 15 pay, so each side gains 3 * 5 = 15 points.
    for (std::int64_t tick = 1; tick <= 15; ++tick) score().ApplyCommandPointsPerTick(tick);
    EXPECT_EQ(score().GetCommandPoint(true), 1515);
    EXPECT_EQ(score().GetCommandPoint(false), 1215);
}

TEST_F(ScoreManagerTest, KillsRewardTheOtherSideWhileCounting)
{
    // troopIsPlayer is the camp of the troop that died, and the credit goes to the other one: a
    // dead opponent troop worth 30 moves the player from 1500 to 1530 and counts one player kill.
    // A building pays without counting, and a negative reward leaves the points alone.
    struct Case {
        const char* name;
        bool counting;
        bool troopIsPlayer;
        bool building;
        int reward;
        int playerKills, opponentKills, playerPoints, opponentPoints;
    };
    const Case cases[] = {
        {"an opponent troop", true, false, false, 30, 1, 0, 1530, 1200},
        {"a player troop", true, true, false, 30, 0, 1, 1500, 1230},
        {"a player building: reward, no kill", true, true, true, 40, 0, 0, 1500, 1240},
        {"after the battle went to end", false, false, false, 30, 0, 0, 1500, 1200},
        {"a negative reward counts the kill only", true, false, false, -30, 1, 0, 1500, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        score().ResetScores(&points);
        score().ApplyWarDatas();
        if (!c.counting) score().StopCountDeathTroopsCount();
        LogCapture log;
        score().TroopBeKill(c.troopIsPlayer, c.building, c.reward);
        EXPECT_EQ(score().PlayerKillCount(), c.playerKills);
        EXPECT_EQ(score().OpponentKillCount(), c.opponentKills);
        EXPECT_EQ(score().GetCommandPoint(true), c.playerPoints);
        EXPECT_EQ(score().GetCommandPoint(false), c.opponentPoints);
    }
}

}  // namespace
