/*
 * Runs the mop-up and danger actions against a fake world and checks the status returned and the
 * moves recorded. A mop-up draws a start cell in a rectangle, searches from there for an enemy
 * unit and sends the formation to that unit, or to the start if none is found. The random draws
 * are scripted, so targets can be worked out by hand. The tests differ mainly in where the
 * rectangle comes from: parameters, situation scores, the enemy commander or another formation.
 */
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/MyRandom.h"
#include "opponent/support/ActionsFixture.h"

namespace {

using S = BehaviourStatus;
using Move = std::pair<std::int32_t, WarUtils::WarPos>;

class AIActionsMopUpTest : public ActionsFixture {
protected:
    // The next draws, in order.
    static void Draws(std::vector<long long> values)
    {
        // Drawing begins at the second entry, so a filler goes in front. With {2, 3} the first
        // draw gives 2, the second 3, and the seed index then stands at 2, the number of draws
        // made.
        values.insert(values.begin(), 0);
        MyRandom::UpdateRandomSeeds(values);
    }
    // A player unit (the opponent side's enemy) on the cell.
    void Enemy(int row, int col) { world.playerUnits[FakeWorld::Cell(row, col)] += 1; }

    // Takes both minimums before both maximums. The context made by One is a temporary that lives
    // until the end of the full expression, so its raw pointer stays valid during Run.
    BehaviourStatus MopUp(std::int32_t id, int minRow, int minCol, int maxRow, int maxCol)
    {
        Params_Strategy_Mop_up_Rect p;
        p.MinRow = minRow;
        p.MinCol = minCol;
        p.MaxRow = maxRow;
        p.MaxCol = maxCol;
        return Run(AIActionType::STRATEGY_MOP_UP_RECT, One(id).get(), &p);
    }
    // Without a move the answer is a cell far off the field, which no expected target equals.
    WarPos LastMove() const { return world.moves.empty() ? WarPos(-99, -99) : world.moves.back().second; }
};

TEST_F(AIActionsMopUpTest, TheSearchWindowStartsAtTheDrawnCellAndReachesFiveCellsOn)
{
    const std::int32_t id = world.AddFormation({0, 0});
    struct Case {
        const char* name;
        std::vector<long long> draws;
        int minRow, minCol, maxRow, maxCol;
        std::vector<std::pair<int, int>> enemies;
        WarPos target;
    };
    // A draw is reduced modulo the side length and added to the minimum, row first; a side of one
    // cell uses no draw. In the fourth case rows 3..8 give 3 + 2 % 6 = 5 and columns 5..12 give 5
    // + 3 % 8 = 8. In the fifth the window is rows 3..8, columns 5..10, so (5, 11) is outside and
    // (5, 10) comes before (6, 9). In the last, 10 + 3 % 4 = 13 is clamped to row 11.
    const Case cases[] = {
        {"one cell, no enemy: that cell, no draw", {}, 3, 4, 3, 4, {}, {3, 4}},
        {"20 rows from its first row: row 6 is beyond the window", {20}, 0, 0, 19, 0, {{6, 0}}, {0, 0}},
        {"... row 5 is inside it", {20}, 0, 0, 19, 0, {{6, 0}, {5, 0}}, {5, 0}},
        {"enemies above and left of the start are not seen", {2, 3}, 3, 5, 8, 12, {{4, 9}, {5, 7}}, {5, 8}},
        {"the first enemy row by row, column by column", {0, 0}, 3, 5, 8, 12, {{6, 9}, {5, 11}, {5, 10}}, {5, 10}},
        {"an empty window: the start, clamped into the war area", {3, 0}, 10, 18, 13, 25, {}, {11, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draws(c.draws);
        // Units would otherwise pile up from case to case, since Enemy only adds.
        world.playerUnits.fill(0);
        for (const auto& [row, col] : c.enemies) Enemy(row, col);
        EXPECT_EQ(MopUp(id, c.minRow, c.minCol, c.maxRow, c.maxCol), S::RUNNING);
        EXPECT_EQ(LastMove(), c.target);
        // Draws has put the index back to its start, so this counts the draws of this case alone.
        EXPECT_EQ(MyRandom::RandomSeedsIndex(), static_cast<int>(c.draws.size()));
    }
}

TEST_F(AIActionsMopUpTest, OnlyAStandingFormationIsSent)
{
    const std::int32_t id = world.AddFormation({0, 0});
    // A formation that is not standing keeps the action running without a move and without using
    // up a draw, so later draws are not shifted.
    world.At(id).status.isStanding = false;
    EXPECT_EQ(MopUp(id, 3, 3, 5, 5), S::RUNNING);
    EXPECT_TRUE(world.moves.empty());
    EXPECT_EQ(FakeWorld::Draws(), 0);
    // The end is tested before standing: the formation is still not standing, yet the action
    // succeeds.
    world.At(id).status.isEnd = true;
    EXPECT_EQ(MopUp(id, 3, 3, 5, 5), S::SUCCESS);
}

TEST_F(AIActionsMopUpTest, TheMostDangerousRectangleElseTheEnemyCommandersOne)
{
    const std::int32_t id = world.AddFormation({0, 0});
    world.AddCommander(FakeWorld::PLAYER_ID, true, {10, 17});
    Params_Index p;
    // Zero draws put the start in the first row and column of a rectangle, so the target tells
    // which rectangle was chosen. Each run takes two draws.
    Draws({0, 0, 0, 0});
    // Every score 0 or less: the enemy commander's rectangle (row 2, col 3: rows 8..11, cols 15..19).
    world.situationScores.fill(-1);
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOP_UP_THE_MOST_DANGEROUS_SITUATION_RECT, One(id).get(), &p), S::RUNNING);
    EXPECT_EQ(LastMove(), WarPos(8, 15));
    // The player side leads in row 1, col 2 (rows 4..7, cols 10..14).
    world.situationScores[6] = 5;
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOP_UP_THE_MOST_DANGEROUS_SITUATION_RECT, One(id).get(), &p), S::RUNNING);
    EXPECT_EQ(LastMove(), WarPos(4, 10));
    // For the player side the enemy leads where the score is lowest.
    Rebuild(true);
    world.AddCommander(FakeWorld::OPPONENT_ID, false, {1, 1});
    world.situationScores.fill(2);
    world.situationScores[11] = -3;
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOP_UP_THE_MOST_DANGEROUS_SITUATION_RECT, One(id).get(), &p), S::RUNNING);
    EXPECT_EQ(LastMove(), WarPos(8, 15));
    // Zero is no lead for the enemy, so the commander at (1, 1) decides again, with rectangle (0,
    // 0).
    world.situationScores[11] = 0;
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOP_UP_THE_MOST_DANGEROUS_SITUATION_RECT, One(id).get(), &p), S::RUNNING);
    EXPECT_EQ(LastMove(), WarPos(0, 0));
}

TEST_F(AIActionsMopUpTest, TheSquareAroundTheMiddleOfTheEnemyCommandersMarch)
{
    const std::int32_t id = world.AddFormation({0, 0});
    Params_Index p;
    // Without an enemy commander there is nothing to mop up and the action is done.
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOP_UP_THE_FIRST_PLAYER_RECT, One(id).get(), &p), S::SUCCESS);
    const auto enemy = world.AddCommander(FakeWorld::PLAYER_ID, true, {9, 16});
    // The midpoint of (9, 16) and (4, 11) is (6.5, 13.5), cut to (6, 13); the square reaches three
    // cells each way.
    enemy->target = WarPos(4, 11);
    // Centre (6, 13): rows 3..9, cols 10..16; start drawn at (3, 10); the enemy at (5, 12) is found.
    Draws({0, 0});
    Enemy(5, 12);
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOP_UP_THE_FIRST_PLAYER_RECT, One(id).get(), &p), S::RUNNING);
    EXPECT_EQ(LastMove(), WarPos(5, 12));
    world.At(id).status.isStanding = false;
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOP_UP_THE_FIRST_PLAYER_RECT, One(id).get(), &p), S::RUNNING);
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOP_UP_THE_FIRST_PLAYER_SITUATION_RECT, One(id).get(), &p), S::RUNNING);
    // Neither action sent the formation again while it was not standing.
    EXPECT_EQ(world.moves.size(), 1u);
}

TEST_F(AIActionsMopUpTest, AroundAnotherFormationCutAtTheWarAreaEveryTick)
{
    const std::int32_t other = world.AddFormation({0, 19});
    const std::int32_t mopping = world.AddFormation({5, 5});
    // Unlike the other mop-ups, this one sends a formation that is not standing, so it can follow
    // its target while on the move.
    world.At(mopping).status.isStanding = false;
    auto group = Group({mopping, other});
    Params_Strategy_Mop_up_Another_Strategy_Rect p;
    p.MinRow = -2;
    p.MaxRow = 2;
    p.MinCol = -2;
    p.MaxCol = 2;
    // Both indexes are places in the group: 0 is the formation that mops up, 1 the one it stays
    // around.
    p.StrategyIndex = 0;
    p.TargetStrategyIndex = 1;
    // Rows 0..2, cols 17..19; draws 999 -> row 0 + 999 % 3 = 0, then 0 -> col 17.
    Draws({999, 0});
    Enemy(2, 18);
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOP_UP_ANOTHER_STRATEGY_RECT, group.get(), &p), S::RUNNING);
    EXPECT_EQ(world.moves, (std::vector<Move>{{mopping, {2, 18}}}));
    // The end of the formation being followed ends the action, although the other still exists.
    world.At(other).status.isEnd = true;
    EXPECT_EQ(Run(AIActionType::STRATEGY_MOP_UP_ANOTHER_STRATEGY_RECT, group.get(), &p), S::SUCCESS);
}

TEST_F(AIActionsMopUpTest, DangerCountsEnemyUnitsAroundTheFormation)
{
    const std::int32_t id = world.AddFormation({1, 1});
    Enemy(0, 0);
    Enemy(2, 2);
    // A second unit on the same cell: units are counted, not cells.
    Enemy(2, 2);
    Enemy(4, 4);
    struct Case {
        const char* name;
        int minRow, maxRow, minCol, maxCol;
        int count;
        S expected;
    };
    // Offsets are added to the formation's cell (1, 1), and the count has to reach the limit.
    // Offsets -1..1 cover rows and columns 0..2 with three units; -5..3 are cut to 0..4 and add
    // the one on (4, 4). Offsets -9..-5 lie wholly above the field, and such an empty rectangle
    // fails even with a limit of 0.
    const Case cases[] = {
        {"three within one cell", -1, 1, -1, 1, 3, S::SUCCESS},
        {"not four", -1, 1, -1, 1, 4, S::FAILED},
        {"the rectangle is cut at the field's edge", -5, 3, -5, 3, 4, S::SUCCESS},
        {"zero holds with one cell", 0, 0, 0, 0, 0, S::SUCCESS},
        {"no rows left after the cut", -9, -5, 0, 0, 0, S::FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params_Strategy_Rect_Is_Dangerous p;
        p.MinRow = c.minRow;
        p.MaxRow = c.maxRow;
        p.MinCol = c.minCol;
        p.MaxCol = c.maxCol;
        p.DangerousCount = c.count;
        EXPECT_EQ(Run(AIActionType::CHECK_STRATEGY_RECT_IS_DANGEROUS, One(id).get(), &p), c.expected);
        EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_STRATEGY_RECT_IS_DANGEROUS, One(id).get(), &p),
                  c.expected == S::SUCCESS ? S::SUCCESS : S::RUNNING);
    }
    // An ended formation succeeds whatever the limit, so a script waiting on it can go on.
    world.At(id).status.isEnd = true;
    Params_Strategy_Rect_Is_Dangerous far;
    far.DangerousCount = 100;
    EXPECT_EQ(Run(AIActionType::CHECK_STRATEGY_RECT_IS_DANGEROUS, One(id).get(), &far), S::SUCCESS);
}

}  // namespace
