/*
 * Checks how a scene tracks who stands in, approaches and threatens a cell, and what terrain does
 * to the units there. The tests put fake troops and commanders into a small scene, then read the
 * outcome from the cell records, the two attack maps and the fakes' own attributes. Standing and
 * booking are separate state: entering a cell does not end a booking for it, which needs its own
 * cancel call. A move is therefore a series of calls: leave the old cell, enter the new one,
 * cancel the booking.
 */
#include "battle/WarScene/WarScene.h"

#include <functional>

#include <gtest/gtest.h>

#include "battle/WarSceneFixture.h"
#include "support/LogCapture.h"

namespace {

// Units entering and leaving cells, bookings, the cell queries, the attack-map stamps and the
// terrain lookups.
class WarSceneOccupancyTest : public WarSceneFixture {};

// --- occupancy, booking and stamps ---

TEST_F(WarSceneOccupancyTest, BookingOutcomesFollowBansThenTeammates)
{
    auto scene = Make(PlainBackground(6, 6));
    FakeTroop standing(10000001, true);
    scene->AddTroopToScenePos(&standing, 2, 2);
    FakeWarBase commander(50001, true, {4, 4});
    scene->AddWarBaseToScene(&commander);
    // With building set, neither this commander nor the booking made by wall at (1, 1) keeps a
    // teammate out, while the commander at (4, 4), which lacks the flag, does.
    FakeWarBase immobile(50002, true, {0, 4});
    immobile.building = true;
    scene->AddWarBaseToScene(&immobile);
    FakeTroop wall(10000002, true);
    wall.building = true;
    scene->BookPosForTroop(1, 1, &wall);
    // The first argument is the ban value, the second the side: 0 binds both sides, 1 the player
    // alone. For entry by row, value 1 stops a step of +1 but not one of -1, and value 2 leaves
    // sideways steps free.
    scene->GetScenePosInfo(3, 0)->SetBanRules_Row_In(2, 0);
    scene->GetScenePosInfo(1, 0)->SetBanRules_Row_In(1, 0);
    scene->GetScenePosInfo(5, 0)->SetBanRules_Col_Out(1, 1);

    struct Row {
        const char* name;
        WarPos target;
        bool isPlayer;
        bool ignoreTeammate;
        // cur is the cell being left and dir the step taken, so target = cur + dir. Both cells
        // matter: an exit ban belongs to cur, an entry ban to target.
        WarPos cur;
        WarPos dir;
        bool bookable;
    };
    // Ignoring teammates lifts the block by an own troop but not a ban: the vertical step into (3,
    // 0) passes true for it and is still refused. An enemy troop in the target cell does not
    // prevent a booking.
    const Row rows[] = {
        {"own troop standing there", {2, 2}, true, false, {2, 1}, {0, 1}, false},
        {"own troop, ignoring teammates", {2, 2}, true, true, {2, 1}, {0, 1}, true},
        {"enemy troop standing there", {2, 2}, false, false, {2, 1}, {0, 1}, true},
        {"own commander standing there", {4, 4}, true, false, {4, 3}, {0, 1}, false},
        {"own immobile commander", {0, 4}, true, false, {0, 3}, {0, 1}, true},
        {"booked by a building", {1, 1}, true, false, {1, 0}, {0, 1}, true},
        {"row-entry ban 2, vertical step", {3, 0}, true, true, {2, 0}, {1, 0}, false},
        {"row-entry ban 2, sideways step", {3, 0}, true, true, {3, 1}, {0, -1}, true},
        {"row-entry ban 1, from above", {1, 0}, false, false, {0, 0}, {1, 0}, false},
        {"row-entry ban 1, from below", {1, 0}, false, false, {2, 0}, {-1, 0}, true},
        {"player-only exit ban, player", {5, 1}, true, false, {5, 0}, {0, 1}, false},
        {"player-only exit ban, opponent", {5, 1}, false, false, {5, 0}, {0, 1}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(scene->CheckPosCanBeBooked(row.target.Row, row.target.Col, row.isPlayer, row.ignoreTeammate,
                                             row.cur.Row, row.cur.Col, row.dir.Row, row.dir.Col),
                  row.bookable);
    }
}

TEST_F(WarSceneOccupancyTest, ExpectedCountsAddStandingAndApproachingUnits)
{
    auto scene = Make(PlainBackground(6, 6));
    FakeTroop a(10000001, true), b(10000002, true), c(10000003, false);
    scene->AddTroopToScenePos(&a, 1, 1);
    scene->BookPosForTroop(1, 1, &b);
    scene->BookPosForTroop(1, 1, &c);
    // For the player a stands and b approaches, 1 + 1 = 2. The opponent has just the booking of c,
    // 0 + 1 = 1. The standing count leaves bookings out.
    EXPECT_EQ(scene->GetExpectedTroopCountInPosByCamp(1, 1, true), 2);
    EXPECT_EQ(scene->GetExpectedTroopCountInPosByCamp(1, 1, false), 1);
    EXPECT_EQ(scene->GetStandingTroopCountInPosByCamp(1, 1, true), 1);
    // The cell switch: leave, enter, cancel the booking; never counted twice.
    scene->RemoveTroopFromScenePos(&a, 1, 1);
    scene->AddTroopToScenePos(&a, 1, 2);
    scene->AddTroopToScenePos(&b, 1, 1);
    // Until this call b both stands in (1, 1) and holds a booking for it.
    scene->CancelBookPosForTroop(1, 1, &b);
    EXPECT_EQ(scene->GetExpectedTroopCountInPosByCamp(1, 1, true), 1);
    // Now b stands here and c is still booked, 1 + 1 = 2 over both sides.
    EXPECT_EQ(scene->GetScenePosInfo(1, 1)->ExpectedTroopCount(), 2);
    // Enemy queries look at standing units: b is an enemy for the opponent, but c has merely
    // booked the cell and is none for the player.
    EXPECT_TRUE(scene->CheckHasAnyEnemyInPos(false, 1, 1));
    EXPECT_EQ(scene->GetEnemyCountInPos(true, 1, 1), 0);
}

TEST_F(WarSceneOccupancyTest, UnitsStampTheOtherSidesMapExactlyOnce)
{
    auto scene = Make(PlainBackground(6, 6));
    LogCapture log;
    FakeTroop troop(10000001, true);
    scene->AddTroopToScenePos(&troop, 2, 2);
    // A second entry is logged and must not stamp again, or the single removal further down would
    // leave a stamp behind.
    scene->AddTroopToScenePos(&troop, 2, 2);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "already stands"));
    // A player's troop stamps the opponent's map, and the stamp reaches the diagonal neighbour (3,
    // 3) as well as the troop's own cell.
    EXPECT_EQ(scene->OpponentAttackMap().GetCurItem(3, 3), (PotencialItem{10000001, 400, 400}));
    EXPECT_EQ(scene->PlayerAttackMap().GetCurItem(2, 2), PotencialGrid::DEFAULT_PF_ITEM);
    EXPECT_EQ(scene->OpponentAttackMap().GetGrid(2, 2)->ItemCount(), 2);

    FakeWarBase commander(50001, false, {4, 4});
    scene->AddWarBaseToScene(&commander);
    scene->AddWarBaseToScene(&commander);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "commander 50001 already stands"));
    EXPECT_EQ(scene->GetScenePosInfo(4, 4)->WBCount(), 1);
    EXPECT_EQ(scene->PlayerAttackMap().GetGrid(5, 5)->ItemCount(), 2);

    // One removal clears the stamp; the other side's map is not touched.
    scene->RemoveTroopFromScenePos(&troop, 2, 2);
    EXPECT_FALSE(scene->OpponentAttackMap().GetGrid(3, 3)->HasItem(10000001));
    EXPECT_FALSE(scene->PlayerAttackMap().GetGrid(2, 2)->IsDirty());
    // Leaving a cell twice is a warning, whereas entering it twice is an error.
    scene->RemoveTroopFromScenePos(&troop, 2, 2);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "does not stand"));

    scene->RemoveWarBaseFromScene(&commander);
    EXPECT_EQ(scene->GetScenePosInfo(4, 4)->WBCount(), 0);
    EXPECT_EQ(scene->PlayerAttackMap().GetCurItem(4, 4), PotencialGrid::DEFAULT_PF_ITEM);
}

TEST_F(WarSceneOccupancyTest, FreeTroopOfATypeSkipsFormationDyingAndForeignTroops)
{
    auto scene = Make(PlainBackground(4, 4));
    FakeTroop held(10000001, true), dying(10000002, true), archer(10000003, true, 10, TroopType::ARCHER),
        enemy(10000004, false), free(10000005, true);
    // A troop with this strategyId counts as held by a formation, so it is not free to be picked.
    held.strategyId = 20000000;
    dying.dying = true;
    // free goes in last: a search that simply took the first player swordsman would return held
    // instead.
    for (FakeTroop* troop : {&held, &dying, &archer, &enemy, &free}) scene->AddTroopToScenePos(troop, 1, 1);
    EXPECT_EQ(scene->GetFreeTroopInPosByType(1, 1, true, TroopType::SWORDSMAN), &free);
    EXPECT_EQ(scene->GetFreeTroopInPosByType(1, 1, true, TroopType::CAVALRY), nullptr);
    EXPECT_EQ(scene->GetFreeTroopInPosByType(1, 1, false, TroopType::SWORDSMAN), &enemy);
    // The friend list does not filter as the free-troop query does: held, dying, archer and free
    // make 4.
    EXPECT_EQ(scene->GetAttackableFriendItemListInPos({1, 1}, true).size, 4);
    // The addresses are compared, because the query hands out the cell's own list by reference and
    // not a copy.
    EXPECT_EQ(&scene->GetAttackableEnemyItemListInPos({1, 1}, true),
              &scene->GetScenePosInfo(1, 1)->OpponentAttackableItems());
}

TEST_F(WarSceneOccupancyTest, BadCellsAnswerSafeDefaultsAndLog)
{
    auto scene = Make(PlainBackground(4, 4));
    FakeTroop troop(10000001, true);
    FakeWarBase commander(50001, true, {9, 9});
    struct Row {
        const char* name;
        // Makes one call with a cell or index outside the scene and tells whether the answer was
        // the neutral default. Calls without a result just return true, so for them the log check
        // below does the work.
        std::function<bool()> safe;
    };
    const Row rows[] = {
        {"record", [&] { return scene->GetScenePosInfo(4, 0) == nullptr; }},
        {"add troop",
         [&] {
             scene->AddTroopToScenePos(&troop, -1, 0);
             // The troop must stay untouched: terrain added for a cell that does not exist could
             // not be taken off again by leaving it.
             return troop.envAdds == 0;
         }},
        {"add commander",
         [&] {
             scene->AddWarBaseToScene(&commander);
             return true;
         }},
        {"book",
         [&] {
             scene->BookPosForTroop(0, 4, &troop);
             return true;
         }},
        {"booking test", [&] { return !scene->CheckPosCanBeBooked(4, 4, true, true, 3, 3, 1, 1); }},
        {"ban test", [&] { return !scene->CheckPosEnvBanned(0, 0, true, -1, 0, 1, 0); }},
        {"expected count", [&] { return scene->GetExpectedTroopCountInPosByCamp(9, 9, true) == 0; }},
        {"standing count", [&] { return scene->GetStandingTroopCountInPosByCamp(9, 9, false) == 0; }},
        {"free troop", [&] { return scene->GetFreeTroopInPosByType(9, 9, true, TroopType::SWORDSMAN) == nullptr; }},
        {"enemies", [&] { return !scene->CheckHasAnyEnemyInPos(true, 9, 9); }},
        {"buildings", [&] { return scene->GetBuildingCountInPos(9, 9) == 0; }},
        {"commanders", [&] { return !scene->CheckWBCountIsMoreThanOne(9, 9); }},
        {"enemy list",
         [&] {
             // The enemy list comes back by reference, so even a bad cell needs an existing empty
             // list to refer to.
             return scene->GetAttackableEnemyItemListInPos({9, 9}, true).size == 0;
         }},
        {"friend list",
         [&] {
             return scene->GetAttackableFriendItemListInPos({-9, 0}, true).size == 0;
         }},
        {"terrain effect",
         [&] {
             return scene->GetPosEnvEffectByTroopType(9, 9, TroopType::SWORDSMAN).TroopAttrAdd == TroopAttribute{};
         }},
        {"spell bonus",
         [&] {
             return scene->GetPosEnvAttackAddByBulletType(9, 9, BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET) == 0;
         }},
        {"terrain reset",
         [&] {
             scene->ResetPosEnvTypeToNormal(9, 9);
             return true;
         }},
        {"area by cell", [&] { return scene->GetOccupiedAreaInfoByPos(4, 4) == nullptr; }},
        {"area by index", [&] { return scene->GetOccupiedAreaInfoByIndex(12) == nullptr; }},
        {"area owner", [&] { return !scene->CheckAreaIsOccupiedByCamp(-1, true); }},
        {"nearest area", [&] { return scene->GetNearestCampOccupiedOccupiedAreaInfoByPos(4, 0, true) == nullptr; }},
        {"situation score", [&] { return scene->GetSituationScore(1, 0) == 0; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own capture, so each call has to log an error itself.
        LogCapture log;
        EXPECT_TRUE(row.safe());
        EXPECT_GE(log.Count(LogLevel::Error), 1);
    }
}

// --- terrain ---

TEST_F(WarSceneOccupancyTest, UnitsCarryExactlyTheTerrainOfTheirCell)
{
    auto background = PlainBackground(4, 4);
    background.EnvironmentItems[0][0] = WarTerrainType::FOREST;
    background.EnvironmentItems[0][1] = WarTerrainType::RIVER;
    auto scene = Make(background);
    FakeTroop troop(10000001, true);
    scene->AddTroopToScenePos(&troop, 0, 0);
    EXPECT_EQ(troop.attrs.Defense, 2);
    // Forest to river: leave, then enter.
    scene->RemoveTroopFromScenePos(&troop, 0, 0);
    scene->AddTroopToScenePos(&troop, 0, 1);
    // The forest's 2 points of Defense are gone before the river's effect counts; entering without
    // leaving first would carry both terrains.
    EXPECT_EQ(troop.attrs.Defense, 0);
    EXPECT_EQ(troop.attrs.TicksPerGrid, 2);
    scene->RemoveTroopFromScenePos(&troop, 0, 1);
    // Equality with a fresh TroopAttribute shows that what entering added, leaving took off in
    // full.
    EXPECT_EQ(troop.attrs, TroopAttribute{});

    // Both queries read the cell's terrain and need no unit there; the troop has already left.
    EXPECT_EQ(scene->GetPosEnvAttackAddByBulletType(0, 0, BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET), 30);
    EXPECT_EQ(scene->GetPosEnvEffectByTroopType(0, 0, TroopType::ARCHER).TroopAttrAdd.Defense, 2);

    // A forest turned plain under a standing unit: it leaves with its attributes as before.
    scene->AddTroopToScenePos(&troop, 0, 0);
    scene->ResetPosEnvTypeToNormal(0, 0);
    // The reset must take the 2 points off the standing unit at once. Leaving afterwards then has
    // nothing to subtract; if it still took off the forest's effect, Defense would end at -2.
    EXPECT_EQ(troop.attrs.Defense, 0);
    scene->RemoveTroopFromScenePos(&troop, 0, 0);
    EXPECT_EQ(troop.attrs, TroopAttribute{});
    // The spell bonus follows the current terrain, so it drops from 30 to 0 with the reset.
    EXPECT_EQ(scene->GetPosEnvAttackAddByBulletType(0, 0, BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET), 0);
}

}  // namespace
