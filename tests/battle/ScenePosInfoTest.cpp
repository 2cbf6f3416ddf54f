/*
 * Checks how a scene cell keeps its counts, side lists, bans and terrain effects in step as units
 * enter, book and leave. The fixture loads a small terrain table, then builds cells that all point
 * at the same situation, area and environment objects, so a unit entering a cell also shows up in
 * the shared score and area counts. Most tests put fake units in, compare the state, take them out
 * and expect the starting values back.
 */
#include "battle/WarScene/ScenePosInfo.h"

#include <memory>

#include <gtest/gtest.h>

#include "battle/BattlefieldFakes.h"
#include "battle/TerrainAndEnv/EnvironmentManager.h"
#include "battle/WarScene/OccupiedAreaInfo.h"
#include "battle/WarScene/SituationPosInfo.h"
#include "support/LogCapture.h"

namespace {

using Json = nlohmann::ordered_json;

// The gaps are deliberate inputs for the tests: MOUNTAIN has no rules at all and RIVER has one for
// SWORDSMAN but none for WB_ARMS, while NORMAL and FOREST cover both types with different
// attributes, so a swap between those two can be seen.
Json TerrainTable()
{
    auto terrain = [](Json rules) { return Json{{"attrAdd_T", std::move(rules)}, {"attrAdd_B", Json::array()}}; };
    return {{"NORMAL", terrain({{{"troopType", {"SWORDSMAN", "WB_ARMS"}}, {"add", {{"attack", 1}}}}})},
            {"FOREST", terrain({{{"troopType", {"SWORDSMAN", "WB_ARMS"}}, {"add", {{"defense", 3}, {"range", 1}}}}})},
            {"MOUNTAIN", terrain(Json::array())},
            {"RIVER", terrain({{{"troopType", {"SWORDSMAN"}}, {"add", {{"ticksPerGrid", 2}}}}})}};
}

class ScenePosInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataReport report;
        // An ASSERT in SetUp keeps the test body from running against a table that failed to load.
        ASSERT_TRUE(environment.ResetEnvDatasFromJson(TerrainTable(), "terrain", report)) << report.ToString();
    }

    // The cell holds pointers to fixture members, so it must not outlive the test. Cells made in
    // one test share the same score and area counts.
    ScenePosInfo Cell(WarTerrainType terrain = WarTerrainType::NORMAL)
    {
        return ScenePosInfo(terrain, 0, 0, &situation, &area, &environment);
    }

    EnvironmentManager environment;
    SituationPosInfo situation{0, 0};
    OccupiedAreaInfo area{0, 0, 3, 0, 3, 1, nullptr};
};

// Runs each kind of unit through one entry and one exit. A building is left out of the expected
// counts and the score but still counts for its area and as an attackable item. A commander raises
// the commander count and stays out of the troop list.
TEST_F(ScenePosInfoTest, StandingUnitsCountBySideKindAndBuilding)
{
    struct Row {
        const char* name;
        bool isCommander;
        bool isPlayer;
        bool isBuilding;
        int expected, playerExpected, opponentExpected, wbCount, buildingCount, playerArea, opponentArea, score;
        int troops;
    };
    // For example, the opponent troop gives expected 1, opponent area 1 and score -10, while the
    // immobile commander gives expected 0 and score 0 but still opponent area 1.
    const Row rows[] = {
        {"player troop", false, true, false, 1, 1, 0, 0, 0, 1, 0, 10, 1},
        {"opponent troop", false, false, false, 1, 0, 1, 0, 0, 0, 1, -10, 1},
        {"player building", false, true, true, 0, 0, 0, 0, 1, 1, 0, 0, 1},
        {"player commander", true, true, false, 1, 1, 0, 1, 0, 1, 0, 10, 0},
        {"opponent immobile commander", true, false, true, 0, 0, 0, 1, 1, 0, 1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture is built once for the whole loop, so what a failed row leaves behind would
        // otherwise spill into the next one.
        situation.Score = 0;
        area.PlayerTroopsCount = area.OpponentTroopsCount = 0;
        ScenePosInfo cell = Cell();
        FakeTroop troop(10000001, row.isPlayer, 10);
        FakeWarBase commander(50001, row.isPlayer, {0, 0}, 10);
        // The flag must be set before the unit enters, since the counts taken on entry depend on
        // it.
        troop.building = commander.building = row.isBuilding;
        if (row.isCommander) {
            cell.AddCurWarBase(&commander);
        } else {
            ASSERT_TRUE(cell.AddCurTroop(&troop));
        }
        EXPECT_EQ(cell.ExpectedTroopCount(), row.expected);
        EXPECT_EQ(cell.PlayerExpectedTroopCount(), row.playerExpected);
        EXPECT_EQ(cell.OpponentExpectedTroopCount(), row.opponentExpected);
        EXPECT_EQ(cell.WBCount(), row.wbCount);
        EXPECT_EQ(cell.BuildingCount(), row.buildingCount);
        EXPECT_EQ(area.PlayerTroopsCount, row.playerArea);
        EXPECT_EQ(area.OpponentTroopsCount, row.opponentArea);
        EXPECT_EQ(situation.Score, row.score);
        EXPECT_EQ(cell.CurTroops().size, row.troops);
        // Every row expects its unit in the list of its own side, buildings and commanders
        // included.
        EXPECT_EQ((row.isPlayer ? cell.PlayerAttackableItems() : cell.OpponentAttackableItems()).size, 1);

        if (row.isCommander) {
            EXPECT_TRUE(cell.RemoveCurWarBase(&commander));
        } else {
            EXPECT_TRUE(cell.RemoveCurTroop(&troop));
        }
        // Leaving has to undo each count that entering changed, in the cell and in the shared
        // objects alike.
        EXPECT_EQ(cell.ExpectedTroopCount(), 0);
        EXPECT_EQ(cell.PlayerExpectedTroopCount() + cell.OpponentExpectedTroopCount(), 0);
        EXPECT_EQ(cell.WBCount() + cell.BuildingCount(), 0);
        EXPECT_EQ(area.PlayerTroopsCount + area.OpponentTroopsCount, 0);
        EXPECT_EQ(situation.Score, 0);
        EXPECT_EQ(cell.PlayerAttackableItems().size + cell.OpponentAttackableItems().size, 0);
    }
}

TEST_F(ScenePosInfoTest, RepeatsAndStrangersChangeNothing)
{
    ScenePosInfo cell = Cell();
    FakeTroop troop(10000001, true);
    FakeTroop stranger(10000002, true);
    FakeWarBase commander(50001, true, {0, 0});
    EXPECT_TRUE(cell.AddCurTroop(&troop));
    EXPECT_FALSE(cell.AddCurTroop(&troop));
    EXPECT_FALSE(cell.AddCurTroop(nullptr));
    EXPECT_FALSE(cell.RemoveCurTroop(&stranger));
    EXPECT_FALSE(cell.RemoveCurWarBase(&commander));
    EXPECT_EQ(cell.ExpectedTroopCount(), 1);
    EXPECT_EQ(cell.PlayerAttackableItems().size, 1);
    EXPECT_EQ(situation.Score, 10);
    // The refused second add must not apply the terrain effects again, or one removal could not
    // cancel them.
    EXPECT_EQ(troop.envAdds, 1);
}

TEST_F(ScenePosInfoTest, TroopRemovalMovesTheLastTroopIntoTheGap)
{
    ScenePosInfo cell = Cell();
    FakeTroop a(1, true), b(2, true), c(3, false);
    cell.AddCurTroop(&a);
    cell.AddCurTroop(&b);
    cell.AddCurTroop(&c);
    // The list goes from a, b, c to c, b: the last troop fills index 0, so order is not kept and
    // an index held across a removal may name another troop.
    cell.RemoveCurTroop(&a);
    ASSERT_EQ(cell.CurTroops().size, 2);
    EXPECT_EQ(cell.CurTroops()[0], &c);
    EXPECT_EQ(cell.CurTroops()[1], &b);
}

TEST_F(ScenePosInfoTest, BookingsCountNonBuildingsOnly)
{
    ScenePosInfo cell = Cell();
    FakeTroop troop(1, false);
    FakeTroop wall(2, false);
    wall.building = true;
    cell.AddApproachTroop(&troop);
    cell.AddApproachTroop(&wall);
    EXPECT_EQ(cell.ExpectedTroopCount(), 1);
    EXPECT_EQ(cell.OpponentExpectedTroopCount(), 1);
    // The single opponent booking closes the cell to that side only; the same arguments still pass
    // for the player.
    EXPECT_FALSE(cell.CheckCanBeBooked_Opponent(false, 1, 0));
    EXPECT_TRUE(cell.CheckCanBeBooked_Player(false, 1, 0));
    cell.RemoveApproachTroop(&troop);
    // The wall was never counted, so taking it away must not count down either, or the total would
    // end at -1.
    cell.RemoveApproachTroop(&wall);
    EXPECT_EQ(cell.ExpectedTroopCount(), 0);
    EXPECT_TRUE(cell.CheckCanBeBooked_Opponent(false, 1, 0));
}

TEST_F(ScenePosInfoTest, BanValuesApplyToStepComponentsBySign)
{
    struct Row {
        int banned;
        int dir;
        bool isBanned;
    };
    // 1 bans positive steps, -1 negative ones and 2 both, but a step of 0 passes even under 2. The
    // value 5 bans nothing.
    const Row rows[] = {{0, 1, false},  {0, -1, false}, {1, 1, true},  {1, -1, false}, {-1, -1, true},
                        {-1, 1, false}, {2, 1, true},   {2, -1, true}, {2, 0, false},  {5, 1, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "banned " << row.banned << " dir " << row.dir);
        EXPECT_EQ(ScenePosInfo::IsBanned(row.banned, row.dir), row.isBanned);
    }
}

TEST_F(ScenePosInfoTest, BanCampsPickTheSidesAndTheirFlags)
{
    struct Row {
        const char* name;
        int camp;
        bool player;
        bool opponent;
    };
    // Camp 0 sets the rule for both sides, 1 for the player, 2 for the opponent, and 3 for
    // neither.
    const Row rows[] = {{"both sides", 0, true, true},
                        {"player side", 1, true, false},
                        {"opponent side", 2, false, true},
                        {"no side", 3, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScenePosInfo cell = Cell();
        cell.SetBanRules_Row_In(1, row.camp);
        EXPECT_EQ(cell.hasBanRules_Player, row.player);
        EXPECT_EQ(cell.hasBanRules_Opponent, row.opponent);
        EXPECT_EQ(cell.bannedRow_In_Player, row.player ? 1 : 0);
        EXPECT_EQ(cell.bannedRow_In_Opponent, row.opponent ? 1 : 0);
        // Entering from the row above is refused for a banned side only.
        EXPECT_EQ(cell.CheckEnvBanned_Player(1, 0), !row.player);
        EXPECT_EQ(cell.CheckEnvBanned_Opponent(1, 0), !row.opponent);
        // Despite its name, the check returns true when the step is allowed. Here the step is -1
        // and a ban of 1 stops only positive steps.
        EXPECT_TRUE(cell.CheckEnvBanned_Player(-1, 0));
    }
}

TEST_F(ScenePosInfoTest, RowBanOfTwoLetsSidewaysStepsThroughAndDiagonalsNeedBothTests)
{
    ScenePosInfo cell = Cell();
    cell.SetBanRules_Row_In(2, 0);
    EXPECT_FALSE(cell.CheckEnvBanned_Player(1, 0));
    // One banned component is enough to refuse a diagonal: the row step -1 falls under the ban of
    // 2 although the column step is free.
    EXPECT_FALSE(cell.CheckEnvBanned_Player(-1, 1));
    EXPECT_TRUE(cell.CheckEnvBanned_Player(0, 1));
    cell.SetBanRules_Col_Out(-1, 2);
    EXPECT_FALSE(cell.CheckCanLeave_Opponent(0, -1));
    EXPECT_FALSE(cell.CheckCanLeave_Opponent(1, -1));
    // The row step of 1 would be refused on entry, yet leaving passes, because entry and exit bans
    // are kept apart. The column step 1 has the opposite sign to the exit ban of -1.
    EXPECT_TRUE(cell.CheckCanLeave_Opponent(1, 1));
    EXPECT_TRUE(cell.CheckCanLeave_Player(0, -1));
}

TEST_F(ScenePosInfoTest, TerrainEffectsComeAndGoWithTheUnit)
{
    ScenePosInfo forest = Cell(WarTerrainType::FOREST);
    FakeTroop troop(1, true);
    forest.AddCurTroop(&troop);
    EXPECT_EQ(troop.attrs.Defense, 3);
    EXPECT_EQ(troop.attrs.AttackablePFPoint, -20);
    forest.RemoveCurTroop(&troop);
    // Comparing the whole attribute set also proves that the -20 is taken back, not just the
    // defense.
    EXPECT_EQ(troop.attrs, TroopAttribute{});
    EXPECT_EQ(troop.envAdds, 1);
    EXPECT_EQ(troop.envRemoves, 1);
}

TEST_F(ScenePosInfoTest, ResetToNormalSwapsTheEffectsOfStandingUnitsAndClearsTheBans)
{
    ScenePosInfo forest = Cell(WarTerrainType::FOREST);
    forest.SetBanRules_Col_In(2, 0);
    FakeTroop troop(1, true);
    FakeWarBase commander(50001, false, {0, 0});
    forest.AddCurTroop(&troop);
    forest.AddCurWarBase(&commander);
    // With units still standing here, the reset must take off the forest effects and put on the
    // normal ones: defense goes from 3 to 0 and attack from 0 to 1, for troop and commander alike.
    forest.ResetEnvTypeToNormal();
    EXPECT_EQ(forest.WTType(), WarTerrainType::NORMAL);
    EXPECT_FALSE(forest.hasBanRules_Player || forest.hasBanRules_Opponent);
    EXPECT_EQ(forest.bannedCol_In_Player, 0);
    EXPECT_TRUE(forest.CheckEnvBanned_Player(0, 1));
    EXPECT_EQ(troop.attrs.Attack, 1);
    EXPECT_EQ(troop.attrs.Defense, 0);
    EXPECT_EQ(commander.attrs.Attack, 1);
    // Removal now has to undo the normal terrain's effects. Undoing the forest's instead would
    // leave attack at 1 and defense at -3.
    forest.RemoveCurTroop(&troop);
    forest.RemoveCurWarBase(&commander);
    EXPECT_EQ(troop.attrs, TroopAttribute{});
    EXPECT_EQ(commander.attrs, TroopAttribute{});
}

TEST_F(ScenePosInfoTest, MissingTerrainPairAppliesNothingEitherWayAndLogsOnce)
{
    LogCapture log;
    ScenePosInfo mountain = Cell(WarTerrainType::MOUNTAIN);
    FakeTroop troop(1, true);
    // Three rounds make six chances to report the missing pair, but only one error may be logged.
    for (int i = 0; i < 3; ++i) {
        mountain.AddCurTroop(&troop);
        mountain.RemoveCurTroop(&troop);
    }
    // Neither call reaches the troop, so a removal cannot subtract something that was never added.
    EXPECT_EQ(troop.envAdds + troop.envRemoves, 0);
    EXPECT_EQ(troop.attrs, TroopAttribute{});
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
    // The river lacks the commander type too: nothing comes, nothing goes.
    ScenePosInfo river = Cell(WarTerrainType::RIVER);
    FakeWarBase commander(50001, true, {0, 0});
    river.AddCurWarBase(&commander);
    river.RemoveCurWarBase(&commander);
    EXPECT_EQ(commander.attrs, TroopAttribute{});
}

}  // namespace
