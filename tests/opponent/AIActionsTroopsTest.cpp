/*
 * Runs the AI's troop actions against a fake battle and checks the returned status together with
 * the side effects. A test sets up the fake world, fills a parameter record, passes it to Run with
 * an optional context, then reads back the recorded calls, points, targets and random draws. The
 * world lives as long as one test, so records such as troopCalls grow from run to run unless they
 * are cleared. The expected cells rest on a field of 12 rows by 20 columns, cut into 12 areas of 4
 * rows by 5 columns and numbered row by row from 0.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "opponent/AI/AIParams.h"
#include "opponent/support/ActionsFixture.h"
#include "support/LogCapture.h"

namespace {

using S = BehaviourStatus;

// The world, Run, Rebuild, Group and One come from the fixture. Rebuild has to follow the
// placement of an own commander, because the actions do not notice one that is added after they
// were made.
class AIActionsTroopsTest : public ActionsFixture {
protected:
    // Fills a send aimed at the single cell (5, 3): -1 means no area and no end cell.
    // IsSendingIntoWarbaseArea is left as the record has it, so tests of another entry form
    // override fields after this call.
    static void Fill(Params_Send_Troops_Into_War& p, int units, bool consume)
    {
        p.SendTroopType = TroopType::SWORDSMAN;
        p.Units = units;
        p.AreaIndex = -1;
        p.StartRow = 5;
        p.StartCol = 3;
        p.EndRow = -1;
        p.EndCol = -1;
        p.IsConsumeCMD = consume;
    }
};

// Row r and column c of the map stand for the cell (StartRow + r, StartCol + c), so the second
// flag of the second row gives (5 + 1, 10 + 1) = (6, 11).
TEST_F(AIActionsTroopsTest, DeployPlacesOneUnitPerFlagRowsFirstSkippingCellsOffTheField)
{
    Params_Deploy_Troops p;
    p.DeployTroopType = TroopType::ARCHER;
    p.StartRow = 5;
    p.StartCol = 10;
    p.DeployMap = {{true, false, true}, {false, true, false}};
    world.opponentPoints = 100;
    EXPECT_EQ(Run(AIActionType::DEPLOY_TROOPS, nullptr, &p), S::SUCCESS);
    using Unit = std::pair<TroopType, WarPos>;
    EXPECT_EQ(
        world.deployed,
        (std::vector<Unit>{{TroopType::ARCHER, {5, 10}}, {TroopType::ARCHER, {5, 12}}, {TroopType::ARCHER, {6, 11}}}));
    // Deploying costs nothing, unlike a send that consumes points.
    EXPECT_EQ(world.opponentPoints, 100);

    // The fake appends to this list, so the second deployment needs an empty one for the exact
    // comparison.
    world.deployed.clear();
    // Starts near the last cell (11, 19): the third flag would fall on column 20 and the second
    // map row on row 12. Both are dropped without turning the result into a failure.
    p.StartRow = 11;
    p.StartCol = 18;
    p.DeployMap = {{true, true, true}, {true, false, false}};
    EXPECT_EQ(Run(AIActionType::DEPLOY_TROOPS, nullptr, &p), S::SUCCESS);
    EXPECT_EQ(world.deployed, (std::vector<Unit>{{TroopType::ARCHER, {11, 18}}, {TroopType::ARCHER, {11, 19}}}));
}

TEST_F(AIActionsTroopsTest, ATypeWithoutTroopDataFailsBeforeAnythingIsPaidOrMade)
{
    // Has to exist before the runs, since it is searched below for what they logged.
    LogCapture log;
    Params_Deploy_Troops deploy;
    deploy.DeployTroopType = TroopType::KNIGHT;
    deploy.DeployMap = {{true}};
    EXPECT_EQ(Run(AIActionType::DEPLOY_TROOPS, nullptr, &deploy), S::FAILED);
    Params_Send_Troops_Into_War send;
    // Consuming is switched on and there are points to spend, so a payment made before the type is
    // looked up would show in the final balance.
    Fill(send, 3, true);
    send.SendTroopType = TroopType::KNIGHT;
    world.opponentPoints = 100;
    EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR, nullptr, &send), S::FAILED);
    EXPECT_TRUE(world.deployed.empty());
    EXPECT_TRUE(world.troopCalls.empty());
    EXPECT_EQ(world.opponentPoints, 100);
    EXPECT_TRUE(log.Contains("troop type KNIGHT has no troop data"));
}

// A paid send takes units times score up front, here 6 * 10 = 60, and gives it back when the
// battle makes nothing. The status then tells a passing obstacle (RUNNING, try again next tick)
// from a refusal that will not change (FAILED).
TEST_F(AIActionsTroopsTest, PaymentAndRefundsFollowTheBattlesAnswer)
{
    struct Case {
        const char* name;
        int points;
        int answer;
        S expected;
        int pointsAfter;
        // Number of requests that reach the battle; 0 proves that a lack of points stops the send
        // earlier.
        std::size_t calls;
    };
    // Six units of a type scoring 10.
    const Case cases[] = {
        {"cannot pay: nothing asked of the battle", 50, 0, S::RUNNING, 50, 0},
        {"made", 60, 0, S::SUCCESS, 0, 1},
        {"no battle space: retried, paid back", 60, 2, S::RUNNING, 60, 1},
        {"area lost: retried, paid back", 60, 1, S::RUNNING, 60, 1},
        {"refused: failed, paid back", 60, ITroopsManager::CREATE_TROOP_REFUSED, S::FAILED, 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        world.opponentPoints = c.points;
        // The scripted answer for this one send. In the first case it is never asked for, because
        // 50 points do not cover 60.
        world.troopAnswers = {c.answer};
        world.troopCalls.clear();
        Params_Send_Troops_Into_War p;
        Fill(p, 6, true);
        // Comparing names rather than enum values makes a failure message readable.
        EXPECT_EQ(EnumName(Run(AIActionType::SEND_TROOPS_INTO_WAR, nullptr, &p)), EnumName(c.expected));
        EXPECT_EQ(world.opponentPoints, c.pointsAfter);
        EXPECT_EQ(world.troopCalls.size(), c.calls);
        // Leaves no scripted answer behind for the unpaid send after the loop, which must succeed
        // without one.
        world.troopAnswers.clear();
    }
    // Without "consumeCMD" nothing is paid.
    world.opponentPoints = 5;
    Params_Send_Troops_Into_War free;
    Fill(free, 6, false);
    EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR, nullptr, &free), S::SUCCESS);
    EXPECT_EQ(world.opponentPoints, 5);
}

TEST_F(AIActionsTroopsTest, EntryChoiceAndItsDraws)
{
    // The cell (5, 7) lies in area 5, which covers rows 4 to 7 and columns 5 to 9. The random case
    // must land there, although its record names area 3.
    world.AddCommander(FakeWorld::OPPONENT_ID, false, {5, 7});
    Rebuild();
    struct Case {
        const char* name;
        bool random;
        int areaIndex;
        int endRow;
        int endCol;
        // The rectangle and the entry flag are what differ between the cases: a drawn or given
        // single cell is an entry, a block of cells is not.
        FakeWorld::TroopCall call;
        int draws;
    };
    // The draws come as 42, 999, ... so a row of an area of 4 rows is MinRow + 2 and a column of 5
    // columns MinCol + 4.
    const Case cases[] = {
        {"random: the own commander's area 5, row drawn first",
         true,
         3,
         -1,
         -1,
         {TroopType::SWORDSMAN, 6, 6, 9, 9, 4, false, true},
         2},
        {"an area by index: area 10", false, 10, -1, -1, {TroopType::SWORDSMAN, 10, 10, 14, 14, 4, false, true}, 2},
        {"a cell: no draw", false, -1, -1, 7, {TroopType::SWORDSMAN, 5, 5, 3, 3, 4, false, true}, 0},
        {"a block: no draw", false, -1, 6, 4, {TroopType::SWORDSMAN, 5, 6, 3, 4, 4, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the draw sequence and its count, so each case begins at 42 and its number of
        // draws can be compared directly.
        MyRandom::ResetRandomSeedsStatus();
        world.troopCalls.clear();
        Params_Send_Troops_Into_War p;
        Fill(p, 4, false);
        p.IsSendingIntoWarbaseArea = c.random;
        p.AreaIndex = c.areaIndex;
        p.EndRow = c.endRow;
        p.EndCol = c.endCol;
        EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR, nullptr, &p), S::SUCCESS);
        // An assertion and not an expectation, because the next line indexes the list.
        ASSERT_EQ(world.troopCalls.size(), 1u);
        const FakeWorld::TroopCall& made = world.troopCalls[0];
        EXPECT_EQ(made.minRow, c.call.minRow);
        EXPECT_EQ(made.maxRow, c.call.maxRow);
        EXPECT_EQ(made.minCol, c.call.minCol);
        EXPECT_EQ(made.maxCol, c.call.maxCol);
        EXPECT_EQ(made.entry, c.call.entry);
        EXPECT_EQ(made.units, 4);
        EXPECT_EQ(FakeWorld::Draws(), c.draws);
    }
}

// Covers the way from script text to the battle, with the record coming from the reader and not
// from Fill. The reader leaves other values in the unused fields than Fill does, and the send must
// not be misled by them.
TEST_F(AIActionsTroopsTest, ARandomSendReadFromTheScriptGoesToTheCommandersArea)
{
    world.AddCommander(FakeWorld::OPPONENT_ID, false, {9, 2});
    Rebuild();
    const nlohmann::ordered_json options = nlohmann::ordered_json::parse(
        R"({"pType":"SEND_TROOPS_INTO_WAR","troopType":"SWORDSMAN","units":2,"random":1,"areaIndex":3})");
    AIParams reader;
    std::unique_ptr<BehaviourRecord> record = reader.GetParams(&options);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR, nullptr, record.get()), S::SUCCESS);
    ASSERT_EQ(world.troopCalls.size(), 1u);
    // The commander at (9, 2) is in area 2 * 4 + 0 = 8, which differs from the area 3 named in the
    // script.
    EXPECT_EQ(FakeWorld::AreaIndexOf(world.troopCalls[0].minRow, world.troopCalls[0].minCol), 8);
}

// Four sends that end early, each with consuming on. Without a living own commander a random send
// counts as done, so a script moves on; an impossible place counts as failed. The balance, the
// calls and the draws are checked once at the end for the four together.
TEST_F(AIActionsTroopsTest, SendsThatCannotWorkStopBeforePaying)
{
    world.opponentPoints = 100;
    {
        SCOPED_TRACE("random without an own commander: done, nothing sent");
        Params_Send_Troops_Into_War p;
        Fill(p, 2, true);
        p.IsSendingIntoWarbaseArea = true;
        // Names an existing area, to show that a random send does not fall back to it when there
        // is no commander.
        p.AreaIndex = 0;
        EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR, nullptr, &p), S::SUCCESS);
    }
    const auto commander = world.AddCommander(FakeWorld::OPPONENT_ID, false, {5, 7});
    Rebuild();
    // Set after Rebuild on the object shared with the world, so the actions must look at the
    // commander's state at run time.
    commander->dying = true;
    {
        SCOPED_TRACE("random with a dying commander");
        Params_Send_Troops_Into_War p;
        Fill(p, 2, true);
        p.IsSendingIntoWarbaseArea = true;
        p.AreaIndex = 0;
        EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR, nullptr, &p), S::SUCCESS);
    }
    LogCapture log;
    {
        SCOPED_TRACE("an entry cell off the field");
        Params_Send_Troops_Into_War p;
        Fill(p, 2, true);
        // The last column is 19, so this is the first one off the field.
        p.StartCol = 20;
        EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR, nullptr, &p), S::FAILED);
    }
    {
        SCOPED_TRACE("an area that does not exist");
        Params_Send_Troops_Into_War p;
        Fill(p, 2, true);
        // The areas run from 0 to 11.
        p.AreaIndex = 12;
        EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR, nullptr, &p), S::FAILED);
    }
    EXPECT_TRUE(world.troopCalls.empty());
    EXPECT_EQ(world.opponentPoints, 100);
    // The area is checked before a cell in it is drawn, so a rejected send does not shift the
    // random sequence.
    EXPECT_EQ(FakeWorld::Draws(), 0);
    EXPECT_TRUE(log.Contains("entry cell (5, 20) is off the battlefield"));
    EXPECT_TRUE(log.Contains("area 12 is not on the battlefield"));
}

// The order is finished when either commander is missing or the enemy is dying; otherwise it keeps
// running and sets a new target only when the current one is old and too far from the enemy's
// target.
TEST_F(AIActionsTroopsTest, AttackOrderMovesTheCommandersTargetHalfWayAlongTheEnemysMarch)
{
    EXPECT_EQ(Run(AIActionType::TROOPS_ATTACK_FIRST_PLAYER), S::SUCCESS);
    const auto own = world.AddCommander(FakeWorld::OPPONENT_ID, false, {5, 2});
    Rebuild();
    EXPECT_EQ(Run(AIActionType::TROOPS_ATTACK_FIRST_PLAYER), S::SUCCESS);
    // No Rebuild follows: the enemy commander is looked up during the run, unlike the own one.
    const auto enemy = world.AddCommander(FakeWorld::PLAYER_ID, true, {5, 17});
    enemy->target = WarPos(2, 12);

    // A target that is not old yet blocks a new order, even though an enemy is there.
    own->targetIsOld = false;
    EXPECT_EQ(Run(AIActionType::TROOPS_ATTACK_FIRST_PLAYER), S::RUNNING);
    EXPECT_TRUE(own->targets.empty());

    own->targetIsOld = true;
    EXPECT_EQ(Run(AIActionType::TROOPS_ATTACK_FIRST_PLAYER), S::RUNNING);
    // The middle between the enemy at (5, 17) and its target (2, 12), rounded down: (5 + 2) / 2 =
    // 3 and (17 + 12) / 2 = 14.
    EXPECT_EQ(own->targets, (std::vector<WarPos>{{3, 14}}));

    // Within one cell of the enemy's target: left alone.
    own->targetIsOld = true;
    // One row and one column away from the own target (3, 14), so no second target is added,
    // although the age of the target would allow it.
    enemy->target = WarPos(4, 15);
    EXPECT_EQ(Run(AIActionType::TROOPS_ATTACK_FIRST_PLAYER), S::RUNNING);
    EXPECT_EQ(own->targets.size(), 1u);
    enemy->dying = true;
    EXPECT_EQ(Run(AIActionType::TROOPS_ATTACK_FIRST_PLAYER), S::SUCCESS);
}

// A check answers SUCCESS or FAILED at once, while a wait answers RUNNING until its condition
// holds. The greater flag means at least Count and its absence means fewer than Count; the
// consuming waits end when the number has dropped to Count or below.
TEST_F(AIActionsTroopsTest, TroopCountWaitsAndChecks)
{
    // The flag in the key is true for the player side. The own side has 5 + 2 = 7 active troops, 4
    // of them free.
    world.active[{TroopType::ARCHER, true}] = 3;
    world.active[{TroopType::ARCHER, false}] = 5;
    world.active[{TroopType::SWORDSMAN, false}] = 2;
    world.free[{TroopType::ARCHER, false}] = 4;
    struct Case {
        const char* name;
        AIActionType action;
        TroopType type;
        int count;
        bool isPlayerSide;
        bool greaterThan;
        S expected;
    };
    const Case cases[] = {
        {"player archers >= 3", AIActionType::CHECK_SPECIAL_TROOPS_COUNTS_FOR_CAMP, TroopType::ARCHER, 3, true, true,
         S::SUCCESS},
        {"player archers < 3", AIActionType::CHECK_SPECIAL_TROOPS_COUNTS_FOR_CAMP, TroopType::ARCHER, 3, true, false,
         S::FAILED},
        {"wait player archers >= 4", AIActionType::WAITING_UNTIL_SPECIAL_TROOPS_COUNTS_FOR_CAMP, TroopType::ARCHER, 4,
         true, true, S::RUNNING},
        {"wait player archers < 4", AIActionType::WAITING_UNTIL_SPECIAL_TROOPS_COUNTS_FOR_CAMP, TroopType::ARCHER, 4,
         true, false, S::SUCCESS},
        {"consuming the player side down to 3", AIActionType::WAITING_FOR_CONSUMING_TROOPS_FOR_CAMP, TroopType::DEFAULT,
         3, true, false, S::SUCCESS},
        {"consuming the own side down to 6", AIActionType::WAITING_FOR_CONSUMING_TROOPS_FOR_CAMP, TroopType::DEFAULT, 6,
         false, false, S::RUNNING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params_Troops_Count_For_Camp p;
        p.MTroopType = c.type;
        p.Count = c.count;
        p.IsPlayer = c.isPlayerSide;
        p.IsGreaterThan = c.greaterThan;
        EXPECT_EQ(EnumName(Run(c.action, nullptr, &p)), EnumName(c.expected));
    }
    // The own side (the opponent side): 7 active, 5 archers of which 4 free.
    struct OwnCase {
        AIActionType action;
        TroopType type;
        int count;
        S expected;
    };
    // Each limit is met by equality: 7 active end the wait at 7 but not at 6, and 4 free archers
    // are enough for 4 but not for 5.
    const OwnCase own[] = {
        {AIActionType::WAITING_FOR_CONSUMING_TROOPS, TroopType::DEFAULT, 7, S::SUCCESS},
        {AIActionType::WAITING_FOR_CONSUMING_TROOPS, TroopType::DEFAULT, 6, S::RUNNING},
        {AIActionType::WAITING_FOR_CONSUMING_FREE_TROOPS, TroopType::DEFAULT, 3, S::RUNNING},
        {AIActionType::WAITING_FOR_CONSUMING_SPECIAL_TROOPS, TroopType::ARCHER, 5, S::SUCCESS},
        {AIActionType::WAITING_FOR_CONSUMING_SPECIAL_FREE_TROOPS, TroopType::ARCHER, 3, S::RUNNING},
        {AIActionType::WAITING_UNTIL_SPECIAL_FREE_TROOPS_ENOUGH, TroopType::ARCHER, 4, S::SUCCESS},
        {AIActionType::WAITING_UNTIL_SPECIAL_FREE_TROOPS_ENOUGH, TroopType::ARCHER, 5, S::RUNNING},
        {AIActionType::WAITING_UNTIL_SPECIAL_TROOPS_COUNTS_ENOUGH, TroopType::ARCHER, 5, S::SUCCESS},
        {AIActionType::WAITING_UNTIL_SPECIAL_TROOPS_COUNTS_ENOUGH, TroopType::SWORDSMAN, 3, S::RUNNING},
    };
    for (const OwnCase& c : own) {
        SCOPED_TRACE(std::string(EnumName(c.action)) + " " + std::to_string(c.count));
        Params_Int_Num number;
        number.IntNum = c.count;
        Params_Troops_Count typed;
        typed.MTroopType = c.type;
        typed.Count = c.count;
        // DEFAULT marks the actions that count troops of any type and read a plain number; the
        // others read a type with a count. The cast gives both branches a common pointer type,
        // without which the expression would not compile. Both records live to the end of the loop
        // body, past the run.
        BehaviourRecord* p = c.type == TroopType::DEFAULT ? static_cast<BehaviourRecord*>(&number) : &typed;
        EXPECT_EQ(EnumName(Run(c.action, nullptr, p)), EnumName(c.expected));
    }
}

// The rectangle -3..1 by -2..25 is cut to rows 0..1 and columns 0..19, which holds 2 + 1 = 3
// buildings. Reaching beyond the field is therefore no error.
TEST_F(AIActionsTroopsTest, BuildingTestCountsOnlyTheRectangleInsideTheWarArea)
{
    world.buildings[FakeWorld::Cell(0, 0)] = 2;
    world.buildings[FakeWorld::Cell(1, 19)] = 1;
    Params_Troops_Count_In_Rect_For_Camp p;
    p.MinRow = -3;
    p.MaxRow = 1;
    p.MinCol = -2;
    p.MaxCol = 25;
    p.Count = 3;
    p.IsGreaterThan = true;
    EXPECT_EQ(Run(AIActionType::CHECK_BUILDING_COUNT_IN_RECT, nullptr, &p), S::SUCCESS);
    // Now asks for fewer than 3, which 3 buildings do not satisfy: the check fails and the wait
    // goes on.
    p.IsGreaterThan = false;
    EXPECT_EQ(Run(AIActionType::CHECK_BUILDING_COUNT_IN_RECT, nullptr, &p), S::FAILED);
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_BUILDING_COUNT_IN_RECT, nullptr, &p), S::RUNNING);
    // Entirely off the field: nothing counted.
    p.MinRow = 20;
    p.MaxRow = 30;
    p.Count = 1;
    EXPECT_EQ(Run(AIActionType::CHECK_BUILDING_COUNT_IN_RECT, nullptr, &p), S::SUCCESS);
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_BUILDING_COUNT_IN_RECT, nullptr, &p), S::SUCCESS);
}

TEST_F(AIActionsTroopsTest, FormationStrengthCountsLivingFormationsInTheListedSlots)
{
    const std::int32_t a = world.AddFormation({2, 2}, false, 4);
    const std::int32_t b = world.AddFormation({3, 3}, false, 6);
    const std::int32_t ended = world.AddFormation({4, 4}, false, 9);
    // Its 9 troops would lift the sum to 19 and let the test for 11 below pass, if ended
    // formations were counted.
    world.At(ended).status.isEnd = true;
    auto group = Group({a, b, ended, -1});
    Params_Enough_Troops_In_Strategies p;
    p.TroopsCount = 10;
    // Slots 0 and 1 give 4 + 6 = 10. Slot 2 has ended, slot 3 holds no formation, and 7 and -1 are
    // outside the group; they add nothing and raise no error.
    p.IndexArray = {0, 1, 2, 3, 7, -1};
    EXPECT_EQ(Run(AIActionType::CHECK_ENOUGH_TROOPS_IN_STRATEGIES, group.get(), &p), S::SUCCESS);
    p.TroopsCount = 11;
    EXPECT_EQ(Run(AIActionType::CHECK_ENOUGH_TROOPS_IN_STRATEGIES, group.get(), &p), S::FAILED);
    // No listed slots give a sum of 0, which is enough for 0 but not for 1.
    p.IndexArray.clear();
    p.TroopsCount = 0;
    EXPECT_EQ(Run(AIActionType::CHECK_ENOUGH_TROOPS_IN_STRATEGIES, group.get(), &p), S::SUCCESS);
    p.TroopsCount = 1;
    EXPECT_EQ(Run(AIActionType::CHECK_ENOUGH_TROOPS_IN_STRATEGIES, group.get(), &p), S::FAILED);

    // With a single formation as context its own strength counts and no slot list is needed. The
    // temporary made by One lives until the end of the statement, so the raw pointer stays valid
    // during the run.
    p.TroopsCount = 6;
    EXPECT_EQ(Run(AIActionType::CHECK_ENOUGH_TROOPS_IN_STRATEGIES, One(b).get(), &p), S::SUCCESS);
    EXPECT_EQ(Run(AIActionType::CHECK_ENOUGH_TROOPS_IN_STRATEGIES, One(a).get(), &p), S::FAILED);
    // An ended single formation fails even when nothing is required, unlike an empty slot list in
    // a group.
    p.TroopsCount = 0;
    EXPECT_EQ(Run(AIActionType::CHECK_ENOUGH_TROOPS_IN_STRATEGIES, One(ended).get(), &p), S::FAILED);
}

// A send happens only while the massing formations together miss more troops than are free. The
// chosen area must belong to the own side, here camp 2, and its index is written back into the
// record.
TEST_F(AIActionsTroopsTest, ReinforcementSendsToTheAreaNearestTheFormationMissingMost)
{
    // Two massing formations missing 3 swordsmen each, 5 free: 6 > 5, so it sends, next to the first.
    const std::int32_t first = world.AddFormation({1, 1}, true, 1);
    const std::int32_t second = world.AddFormation({9, 16}, true, 1);
    world.At(first).demand[TroopType::SWORDSMAN] = 3;
    world.At(second).demand[TroopType::SWORDSMAN] = 3;
    world.free[{TroopType::SWORDSMAN, false}] = 5;
    // The first formation stands in area 0, which is not an own area, so the neighbouring area 1
    // is taken. The second stands in area 11 itself.
    world.areas[1].camp = 2;
    world.areas[11].camp = 2;
    auto group = Group({first, second});
    Params_Send_Troops_Into_War p;
    Fill(p, 3, false);
    EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR_WHILE_STRATEGIES_REQUEST, group.get(), &p), S::SUCCESS);
    EXPECT_EQ(p.OccupiedAreaInfo, 1);
    ASSERT_EQ(world.troopCalls.size(), 1u);
    EXPECT_EQ(FakeWorld::AreaIndexOf(world.troopCalls[0].minRow, world.troopCalls[0].minCol), 1);

    // The second misses more: it is the target now.
    world.At(second).demand[TroopType::SWORDSMAN] = 4;
    EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR_WHILE_STRATEGIES_REQUEST, group.get(), &p), S::SUCCESS);
    EXPECT_EQ(p.OccupiedAreaInfo, 11);

    // Exactly as many free as missing: 7 > 7 is false, so nothing more is sent.
    world.free[{TroopType::SWORDSMAN, false}] = 7;
    EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR_WHILE_STRATEGIES_REQUEST, group.get(), &p), S::RUNNING);
    world.free[{TroopType::SWORDSMAN, false}] = 0;
    // The first formation still misses 3 with none free, but it is no longer massing and so its
    // demand does not count.
    world.At(first).status.isMassing = false;
    EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR_WHILE_STRATEGIES_REQUEST, One(first).get(), &p), S::RUNNING);
    EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR_WHILE_STRATEGIES_REQUEST, nullptr, &p), S::RUNNING);
    // A group whose ids were never filled in means waiting, just like a null context.
    AIContext_StrategyIdsGroup empty;
    EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR_WHILE_STRATEGIES_REQUEST, &empty, &p), S::RUNNING);
    // No own area anywhere: nothing to send into.
    world.areas[1].camp = 1;
    world.areas[11].camp = 0;
    EXPECT_EQ(Run(AIActionType::SEND_TROOPS_INTO_WAR_WHILE_STRATEGIES_REQUEST, One(second).get(), &p), S::RUNNING);
    // Just the first two runs reached the battle; the later ones stopped before asking it.
    EXPECT_EQ(world.troopCalls.size(), 2u);
}

}  // namespace
