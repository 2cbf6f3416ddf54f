/*
 * Checks the actions that look at the battlefield: scores of situation rectangles, the enemy
 * commander's position, and the troops and holders of areas. A test writes these straight into the
 * fake world and then runs a check and its waiting twin on the same record. Where the condition
 * does not hold, the check answers FAILED and the waiting action RUNNING. A place off the
 * battlefield makes both fail, with a line in the log.
 */
#include <gtest/gtest.h>

#include "base/EnumNames.h"
#include "opponent/support/ActionsFixture.h"
#include "support/LogCapture.h"

namespace {

using S = BehaviourStatus;

class AIActionsSituationTest : public ActionsFixture {};

TEST_F(AIActionsSituationTest, TheSituationTestIsStrictWhereTheAreaTestIsNot)
{
    // Scores lie row by row, four to a row, so row 1, column 2 is index 1 * 4 + 2 = 6.
    world.situationScores[6] = 5;
    world.areas[5].playerTroops = 5;
    world.areas[5].opponentTroops = 2;
    struct Case {
        const char* name;
        int value;
        bool greaterThan;
        S situation;
        S area;
    };
    // Situation (1, 2) scores 5; area 5 holds 5 player troops.
    const Case cases[] = {
        {"equal, greater than", 5, true, S::FAILED, S::SUCCESS},
        {"equal, not greater than", 5, false, S::SUCCESS, S::FAILED},
        {"below the value", 6, true, S::FAILED, S::FAILED},
        {"above the value", 4, true, S::SUCCESS, S::SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params_Situation_Rect_Score score;
        score.SituationRow = 1;
        score.SituationCol = 2;
        score.Score = c.value;
        score.IsGreaterThan = c.greaterThan;
        EXPECT_EQ(EnumName(Run(AIActionType::CHECK_SPECIAL_SITUATION_RECT_SCORE, nullptr, &score)),
                  EnumName(c.situation));
        EXPECT_EQ(Run(AIActionType::WAITING_SPECIAL_SITUATION_RECT_SCORE, nullptr, &score),
                  c.situation == S::SUCCESS ? S::SUCCESS : S::RUNNING);
        Params_Occupied_Area_Troops_Count troops;
        troops.AreaIndex = 5;
        troops.IsPlayer = true;
        troops.TroopsCount = c.value;
        troops.IsGreaterThan = c.greaterThan;
        EXPECT_EQ(EnumName(Run(AIActionType::CHECK_AREA_TROOPS_COUNT_FOR_CAMP, nullptr, &troops)), EnumName(c.area));
        EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_AREA_TROOPS_COUNT_FOR_CAMP, nullptr, &troops),
                  c.area == S::SUCCESS ? S::SUCCESS : S::RUNNING);
    }
    // IsPlayer is left at its default, which selects the opponent's troops: 2 reaches 2 but not 3,
    // although the player has 5 there.
    Params_Occupied_Area_Troops_Count opponent;
    opponent.AreaIndex = 5;
    opponent.TroopsCount = 2;
    opponent.IsGreaterThan = true;
    EXPECT_EQ(Run(AIActionType::CHECK_AREA_TROOPS_COUNT_FOR_CAMP, nullptr, &opponent), S::SUCCESS);
    opponent.TroopsCount = 3;
    EXPECT_EQ(Run(AIActionType::CHECK_AREA_TROOPS_COUNT_FOR_CAMP, nullptr, &opponent), S::FAILED);
}

TEST_F(AIActionsSituationTest, TheEnemyCommanderEntersAndLeavesARectangle)
{
    Params_Map_Pos rect;
    // Rectangle (1, 3) covers rows 4..7 and columns 15..19, so (4, 14) is one column short of it
    // and (7, 15) is its lower left corner.
    rect.Row = 1;
    rect.Col = 3;
    const auto enemy = world.AddCommander(FakeWorld::PLAYER_ID, true, {4, 14});
    EXPECT_EQ(Run(AIActionType::WAITING_FIRST_PLAYER_ENTER_SPECIAL_SITUATION_RECT, nullptr, &rect), S::RUNNING);
    EXPECT_EQ(Run(AIActionType::WAITING_FIRST_PLAYER_EXIT_SPECIAL_SITUATION_RECT, nullptr, &rect), S::SUCCESS);
    enemy->pos = WarPos(7, 15);
    EXPECT_EQ(Run(AIActionType::WAITING_FIRST_PLAYER_ENTER_SPECIAL_SITUATION_RECT, nullptr, &rect), S::SUCCESS);
    EXPECT_EQ(Run(AIActionType::WAITING_FIRST_PLAYER_EXIT_SPECIAL_SITUATION_RECT, nullptr, &rect), S::RUNNING);
    // The enemy's last commander has fallen.
    enemy->dying = true;
    EXPECT_EQ(Run(AIActionType::WAITING_FIRST_PLAYER_ENTER_SPECIAL_SITUATION_RECT, nullptr, &rect), S::FAILED);
    EXPECT_EQ(Run(AIActionType::WAITING_FIRST_PLAYER_EXIT_SPECIAL_SITUATION_RECT, nullptr, &rect), S::SUCCESS);
}

TEST_F(AIActionsSituationTest, AreasAreHeldBySides)
{
    Params_Index index;
    index.Index = 5;
    // An area starts out held by neither side.
    EXPECT_EQ(Run(AIActionType::CHECK_AREA_IS_OCCUPIED, nullptr, &index), S::FAILED);
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_AREA_IS_OCCUPIED, nullptr, &index), S::RUNNING);
    // Held by camp 1 is not enough: the fixture acts for the opponent, whose camp is 2.
    world.areas[5].camp = 1;
    EXPECT_EQ(Run(AIActionType::CHECK_AREA_IS_OCCUPIED, nullptr, &index), S::FAILED);
    world.areas[5].camp = 2;
    EXPECT_EQ(Run(AIActionType::CHECK_AREA_IS_OCCUPIED, nullptr, &index), S::SUCCESS);
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_AREA_IS_OCCUPIED, nullptr, &index), S::SUCCESS);
}

// The waiting actions must fail here instead of answering RUNNING, since a place that does not
// exist would keep a script waiting for ever.
TEST_F(AIActionsSituationTest, RectanglesAndAreasOffTheFieldAreNotActedOn)
{
    LogCapture log;
    world.AddCommander(FakeWorld::PLAYER_ID, true, {0, 0});
    Params_Situation_Rect_Score score;
    // Rows run 0..2, so 3 is the first one off the field; the column stays at its default of 0, as
    // the log line shows.
    score.SituationRow = 3;
    score.IsGreaterThan = false;
    Params_Map_Pos rect;
    rect.Row = 0;
    // Columns run 0..3. Row and column are checked separately, because 0 * 4 + 4 = 4 would be a
    // valid index that belongs to rectangle (1, 0).
    rect.Col = 4;
    Params_Index area;
    area.Index = 12;
    Params_Occupied_Area_Troops_Count troops;
    // Area 12 lies past the upper end and -1 below the lower one, so both limits are covered.
    troops.AreaIndex = -1;
    EXPECT_EQ(Run(AIActionType::CHECK_SPECIAL_SITUATION_RECT_SCORE, nullptr, &score), S::FAILED);
    EXPECT_EQ(Run(AIActionType::WAITING_SPECIAL_SITUATION_RECT_SCORE, nullptr, &score), S::FAILED);
    EXPECT_EQ(Run(AIActionType::WAITING_FIRST_PLAYER_ENTER_SPECIAL_SITUATION_RECT, nullptr, &rect), S::FAILED);
    // The commander at (0, 0) is certainly not in that rectangle, yet the answer is not SUCCESS:
    // the rectangle is checked before his position counts.
    EXPECT_EQ(Run(AIActionType::WAITING_FIRST_PLAYER_EXIT_SPECIAL_SITUATION_RECT, nullptr, &rect), S::FAILED);
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_AREA_IS_OCCUPIED, nullptr, &area), S::FAILED);
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_AREA_TROOPS_COUNT_FOR_CAMP, nullptr, &troops), S::FAILED);
    EXPECT_TRUE(
        log.Contains("CHECK_SPECIAL_SITUATION_RECT_SCORE: situation rectangle (3, 0) is not on the battlefield"));
    EXPECT_TRUE(log.Contains("WAITING_FIRST_PLAYER_EXIT_SPECIAL_SITUATION_RECT: situation rectangle (0, 4)"));
    EXPECT_TRUE(log.Contains("WAITING_UNTIL_AREA_IS_OCCUPIED: area 12 is not on the battlefield"));
    EXPECT_TRUE(log.Contains("WAITING_UNTIL_AREA_TROOPS_COUNT_FOR_CAMP: area -1 is not on the battlefield"));
}

}  // namespace
