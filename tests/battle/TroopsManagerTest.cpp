/*
 * Runs a real TroopsManager on small battlefields and pins down where troops are placed, which
 * random numbers are taken, in what order a tick works and how large the pool grows. A typical
 * test builds a battle with MakeBattle or MakeOwnField, creates troops through the manager and
 * then reads the side lists, whose order is part of what is checked. Random results come from a
 * table of numbers, and several tests compare how many were taken, so an extra or missing draw
 * fails even when the outcome looks right. Several table-driven tests rebuild the battle for each
 * row so that no state carries over. The last test counts heap allocations through sanitizer hooks
 * and is skipped in builds without them.
 */
#include "battle/WarSystem/Troops/TroopsManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime calls these hooks on every allocation and release.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*));
#define VELDORAN_TROOPS_COUNT_ALLOCS 1
#endif

#include "battle/BattleTestData.h"
#include "battle/TroopsTestRig.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "support/LogCapture.h"
#include "support/RecordingPresentation.h"

namespace {

using WarPos = WarUtils::WarPos;

// Deployment blocks, the set-up draws, the per-tick order and its budget, removal, counts.
class TroopsManagerTest : public TroopsRig {
protected:
    // 24 x 40 with one area the player holds.
    void MakeOwnField(const std::vector<TroopSpec>& specs = {TroopSpec{}})
    {
        MakeBattle(24, 40, specs, 1, 1);
        // A single area starts on the opponent's side, so it has to be handed over before the
        // player may deploy there. OpponentFillsFromItsLowestColumn relies on that starting state
        // and calls MakeBattle directly.
        scene->GetOccupiedAreaInfoByIndex(0)->UpdateAreaCamp(1, false, 0);
    }

    // Cells come in the order of the side list, which after a fresh CreateTroop is the order of
    // placement. Tests index into the result on that basis, so call it before any shuffle or
    // removal.
    std::vector<WarPos> PlayerCells() const
    {
        std::vector<WarPos> cells;
        for (Troop* troop : troops->InWarPlayerTroops()) cells.push_back(troop->CurPos());
        return cells;
    }

    // Copies the ids out, so a snapshot taken before a shuffle or a removal stays valid for
    // comparison after the list has changed.
    std::vector<std::int32_t> Ids(const MFList<Troop*>& list) const
    {
        std::vector<std::int32_t> ids;
        for (Troop* troop : list) ids.push_back(troop->Id());
        return ids;
    }
};

// --- game load ---

TEST_F(TroopsManagerTest, SetUpRegistersEachTypesBodyInItsPlayersColoursThenThePlateAndTheReward)
{
    MakeBattle(12, 20, {TroopSpec{}});
    // The registered data is shared and const, so the test changes a copy and registers that in
    // its place.
    auto body = std::make_shared<TroopData>(*troops->GetSharedTroopDataByType(TroopType::SWORDSMAN));
    body->IdleMatType = WarMatType::TROOP_SWORDSMAN_NORMAL_MAT;
    troops->SetTroopData(TroopType::SWORDSMAN, body);
    auto mats = std::make_shared<RecordingWarMatRegistry>();
    // The registry is global. It is installed just around the call under test and taken out again
    // before the checks, while the local pointer keeps the recorded registrations readable.
    IWarMatManager::Install(mats);
    troops->ApplyTroopsResource();
    IWarMatManager::Install(nullptr);

    const std::vector<std::int32_t> sides = {context->Players().MainColorId(PLAYER),
                                             context->Players().MainColorId(OPPONENT)};
    // Vectors compare element by element, so this checks the order of the three registrations and
    // the order of the colour ids inside each one, not just their presence.
    EXPECT_EQ(mats->registered, (std::vector<RecordingWarMatRegistry::Registration>{
                                    {WarMatType::TROOP_SWORDSMAN_NORMAL_MAT, sides},
                                    {WarMatType::BG_TROOP_NORMAL_MAT, {-5, -6, -7, 1, 2}},
                                    {WarMatType::GET_REWARDS_PARTICLE_MAT, {-2}},
                                }));
}

TEST_F(TroopsManagerTest, LoadDatasReadsTheCataloguedFilesThatExist)
{
    ScopedBattleTestAssets assets;
    LogCapture log;
    // A manager of its own, with no battle or context, shows that loading depends on neither.
    // Types whose file is absent stay null instead of getting an empty entry.
    TroopsManager manager;
    manager.LoadDatas();
    ASSERT_NE(manager.GetTroopDataByType(TroopType::SWORDSMAN), nullptr);
    EXPECT_EQ(manager.GetTroopDataByType(TroopType::SWORDSMAN)->MType, TroopType::SWORDSMAN);
    EXPECT_NE(manager.GetTroopDataByType(TroopType::ARCHER), nullptr);
    EXPECT_EQ(manager.GetTroopDataByType(TroopType::PIKEMAN), nullptr);
    EXPECT_EQ(manager.GetTroopDataByType(TroopType::AXEMAN), nullptr);
    EXPECT_FALSE(manager.TroopAttackMap().IsZero());
    // Loading fills the attack map of the shared pattern instance as well as the manager's own, so
    // both have to be checked.
    EXPECT_FALSE(ITroopAttackPattern::Instance()->TroopAttackMap().IsZero());
}

// --- blocks ---

TEST_F(TroopsManagerTest, BlocksAreThreeColumnsFilledFromTheFrontColumn)
{
    struct Row {
        const char* name;
        int units;
        int minRow;
        int maxRow;
        int placed;
    };
    // Rows are units divided by three, rounded up, around the tapped row 10: 15 units take five
    // rows, 8 to 12, and 24 take eight, 6 to 13. Eight is the limit here, giving 24 cells, so from
    // 25 units on the extra ones share cells already filled.
    const Row rows[] = {
        {"1 unit: the tapped cell", 1, 10, 10, 1},
        {"2 units: one row", 2, 10, 10, 2},
        {"15 units: five rows", 15, 8, 12, 15},
        {"24 units", 24, 6, 13, 24},
        {"25 units", 25, 6, 13, 25},
        {"26 units", 26, 6, 13, 26},
        {"30 units stack on the first cells", 30, 6, 13, 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeOwnField();
        ASSERT_EQ(troops->CreateTroop(PLAYER, true, TroopType::SWORDSMAN, 10, 20, row.units, false), 0);
        const std::vector<WarPos> cells = PlayerCells();
        ASSERT_EQ(static_cast<int>(cells.size()), row.placed);
        for (const WarPos cell : cells) {
            EXPECT_GE(cell.Row, row.minRow);
            EXPECT_LE(cell.Row, row.maxRow);
            // A single unit stands on the tapped column 20 itself. Larger blocks may use one
            // column on either side of it, 19 to 21.
            EXPECT_GE(cell.Col, row.units == 1 ? 20 : 19);
            EXPECT_LE(cell.Col, row.units == 1 ? 20 : 21);
        }
        // The player side fills its highest column first, rows downward.
        if (row.units > 1) {
            EXPECT_EQ(cells[0], WarPos(row.minRow, 21));
            // With two units there is just one row, so the second goes to the next column back,
            // (10, 20). With 15 units it goes one row down in the same column, from (8, 21) to (9,
            // 21).
            EXPECT_EQ(cells[1], row.units == 2 ? WarPos(10, 20) : WarPos(row.minRow + 1, 21));
        }
        if (row.units == 30) {
            // Units 24 to 29 start again at the front and repeat cells 0 to 5 in the same order.
            // Stacking is allowed, so all 30 are placed.
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(cells[static_cast<std::size_t>(24 + i)], cells[static_cast<std::size_t>(i)]);
        }
        troops->ClearAllTroops();
    }
}

// The mirror of the player's order: 15 units fill rows 8 to 12 of column 19 first, so index 0 is
// (8, 19) and index 5, the first of the second column, is (8, 20).
TEST_F(TroopsManagerTest, OpponentFillsFromItsLowestColumn)
{
    MakeBattle(24, 40, {TroopSpec{}}, 1, 1);
    ASSERT_EQ(troops->CreateTroop(OPPONENT, false, TroopType::SWORDSMAN, 10, 20, 15, false), 0);
    EXPECT_EQ(troops->InWarOpponentTroops()[0]->CurPos(), WarPos(8, 19));
    EXPECT_EQ(troops->InWarOpponentTroops()[5]->CurPos(), WarPos(8, 20));
}

TEST_F(TroopsManagerTest, ConsecutiveUnitsStaggerTheirFirstStepAndAttack)
{
    TroopSpec spec;
    spec.ticksPerGrid = 3;
    spec.attackInterval = 2;
    MakeOwnField({spec});
    // A start tick other than zero shows that the offsets count from the current tick. It is
    // subtracted again below.
    tick = 7;
    ASSERT_EQ(troops->CreateTroop(PLAYER, true, TroopType::SWORDSMAN, 10, 20, 5, false), 0);
    std::vector<std::int64_t> move, attackTicks;
    for (Troop* troop : troops->InWarPlayerTroops()) {
        move.push_back(troop->NextMoveTarget().TargetPFTick - 7);
        attackTicks.push_back(troop->NextAttackTick() - 7);
    }
    // The offsets are the unit's index modulo its own period: modulo 3 ticks per cell for the step
    // and modulo 2 for the attack. Unit 3 therefore steps at offset 0 and attacks at offset 1.
    EXPECT_EQ(move, (std::vector<std::int64_t>{0, 1, 2, 0, 1}));
    EXPECT_EQ(attackTicks, (std::vector<std::int64_t>{0, 1, 0, 1, 0}));
}

TEST_F(TroopsManagerTest, RefusalsPlaceNothing)
{
    LogCapture log;
    struct Row {
        const char* name;
        bool isPlayer;
        int units;
        int maxSpace;
        int code;
    };
    // The field belongs to the player, so the opponent's request fails on ownership although it
    // has plenty of space. With a maximum of 10, a request for 15 is refused as a whole and does
    // not place the 10 that would fit, while 10 units reach the maximum exactly and pass.
    const Row rows[] = {
        {"area not the side's", false, 3, 1000, TroopsManager::CREATE_TROOP_AREA_NOT_OWN},
        {"the whole request counts against space", true, 15, 10, TroopsManager::CREATE_TROOP_NO_SPACE},
        {"exactly reaching the maximum is allowed", true, 10, 10, TroopsManager::CREATE_TROOP_DONE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeOwnField();
        troops->SetupMaxTroopsPerSide(row.maxSpace);
        EXPECT_EQ(troops->CreateTroop(row.isPlayer ? PLAYER : OPPONENT, row.isPlayer, TroopType::SWORDSMAN, 10, 20,
                                      row.units, false),
                  row.code);
        EXPECT_EQ(troops->PlayerActiveTroopsCount() + troops->OpponentActiveTroopsCount(),
                  row.code == 0 ? row.units : 0);
        troops->ClearAllTroops();
    }
}

TEST_F(TroopsManagerTest, EmptyOrInvertedBlockIsRefusedWithItsOwnCode)
{
    LogCapture log;
    MakeOwnField();
    // Set-up has already taken numbers from the stream, so the count is compared with this
    // starting value. A refused request must not take any, or later random results would shift.
    const int before = Draws();
    // This form takes first and last row, then first and last column. Here the rows run from 5 to
    // 4; in the next call the columns run from 12 to 10.
    EXPECT_EQ(troops->CreateTroop(PLAYER, true, TroopType::SWORDSMAN, 5, 4, 10, 12, 3, false),
              ITroopsManager::CREATE_TROOP_REFUSED);
    EXPECT_EQ(troops->CreateTroop(PLAYER, true, TroopType::SWORDSMAN, 4, 5, 12, 10, 3, true),
              ITroopsManager::CREATE_TROOP_REFUSED);
    // The code has to be distinguishable from the values 1 and 2 and lie above 8, so a caller can
    // tell this refusal from those results.
    EXPECT_NE(ITroopsManager::CREATE_TROOP_REFUSED, 1);
    EXPECT_NE(ITroopsManager::CREATE_TROOP_REFUSED, 2);
    EXPECT_GT(ITroopsManager::CREATE_TROOP_REFUSED, 8);
    EXPECT_EQ(troops->PlayerActiveTroopsCount(), 0);
    EXPECT_EQ(Draws(), before);
}

TEST_F(TroopsManagerTest, WithoutABattlefieldBothFormsRefuseWithTheirOwnCode)
{
    LogCapture log;
    MakeOwnField();
    // The manager reads the battlefield through the shared context, so clearing the pointer there
    // is enough. The fixture still owns the scene and releases it in TearDown.
    context->scene = nullptr;
    const int before = Draws();
    EXPECT_EQ(troops->CreateTroop(PLAYER, true, TroopType::SWORDSMAN, 10, 20, 3, false),
              ITroopsManager::CREATE_TROOP_REFUSED);
    EXPECT_EQ(troops->CreateTroop(PLAYER, true, TroopType::SWORDSMAN, 4, 5, 10, 12, 3, true),
              ITroopsManager::CREATE_TROOP_REFUSED);
    EXPECT_EQ(troops->PlayerActiveTroopsCount(), 0);
    EXPECT_EQ(troops->PlayerTotalSpace(), 0);
    EXPECT_EQ(Draws(), before);
    EXPECT_TRUE(log.Contains("no battlefield"));
}

TEST_F(TroopsManagerTest, BlocksPastTheGridEdgeAreShiftedInside)
{
    MakeBattle(12, 20, {TroopSpec{}});
    // Rows -2 to 2 and columns 18 to 22 stick out of a grid of 12 by 20. Moved inside without
    // shrinking they become rows 0 to 4 and columns 15 to 19, and the player's front column is
    // then 19, which gives (0, 19) as the first cell.
    ASSERT_EQ(troops->CreateTroop(PLAYER, true, TroopType::SWORDSMAN, -2, 2, 18, 22, 15, false), 0);
    for (const WarPos cell : PlayerCells()) {
        EXPECT_TRUE(scene->CheckWarPosIsValid(cell.Row, cell.Col)) << cell.ToString();
    }
    EXPECT_EQ(PlayerCells()[0], WarPos(0, 19));
    troops->ClearAllTroops();
    // Tapped in the corner of its own area.
    ASSERT_EQ(troops->CreateTroop(PLAYER, true, TroopType::SWORDSMAN, 11, 19, 15, false), 0);
    for (const WarPos cell : PlayerCells()) {
        EXPECT_TRUE(scene->CheckWarPosIsValid(cell.Row, cell.Col)) << cell.ToString();
        // Being on the grid is not enough: around (11, 19) a block of 15 would reach row 13 and
        // column 20, and after the shift it must still lie in the player's own area.
        EXPECT_TRUE(scene->CheckAreaIsOccupiedByCamp(cell.Row, cell.Col, true)) << cell.ToString();
    }
}

TEST_F(TroopsManagerTest, EntranceBlockThatCannotFitAnswersAreaOccupied)
{
    // Areas four rows high; the player holds only the top right one.
    MakeBattle(12, 20, {TroopSpec{}}, 3, 2);
    scene->GetOccupiedAreaInfoByPos(5, 15)->UpdateAreaCamp(2, false, 0);
    scene->GetOccupiedAreaInfoByPos(9, 15)->UpdateAreaCamp(2, false, 0);
    // 24 units need eight rows, twice the height of the one area the player holds, so no shift can
    // make the block fit and nothing is placed. The 12 units below need four rows, exactly the
    // height of that area.
    EXPECT_EQ(troops->CreateTroop(PLAYER, true, TroopType::SWORDSMAN, 1, 15, 24, false),
              TroopsManager::CREATE_TROOP_AREA_NOT_OWN);
    EXPECT_EQ(troops->PlayerActiveTroopsCount(), 0);
    EXPECT_EQ(troops->CreateTroop(PLAYER, true, TroopType::SWORDSMAN, 1, 15, 12, false), 0);
    for (const WarPos cell : PlayerCells()) EXPECT_LE(cell.Row, 3) << cell.ToString();
}

TEST_F(TroopsManagerTest, TypesWithoutDataAreDroppedWithAnError)
{
    LogCapture log;
    MakeOwnField();
    // MakeOwnField supplied data for the swordsman only. Registration has to leave an unknown type
    // out of both the common list and the side's list, and both ways of creating troops have to
    // cope with it afterwards.
    troops->RegisterTroopType(TroopType::AXEMAN, true, PLAYER);
    EXPECT_FALSE(troops->TroopTypeList().Contains(TroopType::AXEMAN));
    EXPECT_FALSE(troops->PlayerTroopTypeList().Contains(TroopType::AXEMAN));
    EXPECT_EQ(troops->CreateTroop(PLAYER, true, TroopType::AXEMAN, 10, 20, 3, false),
              ITroopsManager::CREATE_TROOP_REFUSED);
    troops->CreateAndDeployTroops(PLAYER, true, TroopType::AXEMAN, 10, 20);
    EXPECT_EQ(troops->PlayerActiveTroopsCount(), 0);
    EXPECT_TRUE(log.Contains("AXEMAN"));
}

// --- draws ---

TEST_F(TroopsManagerTest, SetUpMakesThreeFullShufflesOfEight)
{
    MakeBattle(12, 20, {TroopSpec{}});
    const int before = Draws();
    troops->ResetTroopMovementCheckPointListSet();
    // Shuffling eight entries takes seven draws, and three lists are shuffled, hence 21.
    EXPECT_EQ(Draws() - before, 21);
    // Key -10 stands for a target in a lower row: straight ahead comes first, then the two forward
    // diagonals, then the sides. The escape list for the same key has the rows turned round and
    // keeps the sides last.
    EXPECT_EQ(troops->GetMovementCheckPointList(-10).ToArray(),
              (std::vector<WarPos>{{-1, 0}, {-1, -1}, {-1, 1}, {0, -1}, {0, 1}}));
    EXPECT_EQ(troops->EscapeCheckPoints(-10).ToArray(),
              (std::vector<WarPos>{{1, 0}, {1, -1}, {1, 1}, {0, -1}, {0, 1}}));
    std::vector<WarPos> onTarget = troops->GetMovementCheckPointList(0).ToArray();
    // Key 0 means the troop is already on its target, so there is no preferred direction. The list
    // is shuffled, which is why its contents are compared as a set and its size separately, to
    // catch duplicates.
    EXPECT_EQ(onTarget.size(), 8u);
    std::set<std::pair<int, int>> seen;
    for (const WarPos p : onTarget) seen.insert({p.Row, p.Col});
    const std::set<std::pair<int, int>> all{{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
    EXPECT_EQ(seen, all);
    EXPECT_TRUE(troops->GetMovementCheckPointList(7).ToArray().empty());
}

TEST_F(TroopsManagerTest, SetUpTroopsDrawZeroToTwoRangeValues)
{
    struct Row {
        const char* name;
        std::int64_t ticksPerGrid;
        std::int64_t attackInterval;
        std::int64_t atTick;
        int draws;
        std::int64_t move;
        std::int64_t attackTick;
    };
    // The stream gives 7 then 8: Range(lo, hi) = lo + value mod (hi - lo + 1).
    const Row rows[] = {
        {"set-up, one tick a cell, interval 1", 1, 1, 0, 0, 1, 1},
        {"set-up, bounds reversed for the attack", 3, 0, 0, 1, 2, 1},
        {"set-up, both drawn, move first", 3, 4, 0, 2, 2, 3},
        {"in play, both drawn", 3, 4, 10, 2, 11, 10},
        {"in play, equal bounds", 1, 1, 10, 0, 10, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TroopSpec spec;
        spec.ticksPerGrid = row.ticksPerGrid;
        spec.attackInterval = row.attackInterval;
        MakeBattle(12, 20, {spec});
        std::vector<long long> stream(1000, 0);
        stream[1] = 7;
        stream[2] = 8;
        // Has to follow MakeBattle, whose set-up takes draws of its own. Loading a stream restarts
        // the count, so Draws() below is the number used by this one deployment. The first draw
        // reads index 1, not 0.
        SetStream(stream);
        tick = row.atTick;
        troops->CreateAndDeployTroops(PLAYER, true, TroopType::SWORDSMAN, 5, 15);
        EXPECT_EQ(Draws(), row.draws);
        const Troop* troop = troops->InWarPlayerTroops()[0];
        EXPECT_EQ(troop->NextMoveTarget().TargetPFTick, row.move);
        EXPECT_EQ(troop->NextAttackTick(), row.attackTick);
        troops->ClearAllTroops();
    }
}

TEST_F(TroopsManagerTest, EachSideListGetsTwoSwapsPerTick)
{
    MakeBattle(12, 20, {TroopSpec{}});
    for (int i = 0; i < 5; ++i) Deploy(PLAYER, TroopType::SWORDSMAN, {i, 15}, 1000, 1000);
    for (int i = 0; i < 5; ++i) Deploy(OPPONENT, TroopType::SWORDSMAN, {i, 5}, 1000, 1000);
    std::vector<long long> stream(1000, 0);
    stream[1] = 0;  // player: swap 0 and 4
    stream[2] = 4;
    stream[3] = 1;  // then 1 and 1
    stream[4] = 1;
    SetStream(stream);
    const std::vector<std::int32_t> before = Ids(troops->InWarPlayerTroops());
    troops->ShuffleInWarTroops();
    // Each swap takes two numbers, also when both name the same entry: two sides, two swaps, two
    // numbers make 8. The player's list goes first and uses indices 1 to 4.
    EXPECT_EQ(Draws(), 8);
    EXPECT_EQ(Ids(troops->InWarPlayerTroops()),
              (std::vector<std::int32_t>{before[4], before[1], before[2], before[3], before[0]}));
}

// --- order ---

TEST_F(TroopsManagerTest, DyingTroopsLeaveFromLastToFirstByFastRemove)
{
    MakeBattle(12, 20, {TroopSpec{}});
    std::vector<Troop*> made;
    for (int i = 0; i < 5; ++i) made.push_back(&Deploy(PLAYER, TroopType::SWORDSMAN, {i, 15}, 1000, 1000));
    const std::vector<std::int32_t> ids = Ids(troops->InWarPlayerTroops());
    made[1]->GoToDisappear();
    made[2]->GoToDisappear();
    // Fast removal moves the last entry into the gap, so direction decides the final order. From
    // a, b, c, d, e, going backwards leaves a, d, e; going forwards would leave a, e, d.
    troops->ClearDyingTroops();
    // c leaves first (e takes its place), then b (d takes its place).
    EXPECT_EQ(Ids(troops->InWarPlayerTroops()), (std::vector<std::int32_t>{ids[0], ids[3], ids[4]}));
}

TEST_F(TroopsManagerTest, TickUpdateStopsAtTheCellChangeLimitAndResumes)
{
    MakeBattle(12, 20, {TroopSpec{}});
    std::vector<Troop*> made;
    for (int i = 0; i < 3; ++i) made.push_back(&Deploy(PLAYER, TroopType::SWORDSMAN, {i * 2, 15}, 1000, 1000));
    Deploy(OPPONENT, TroopType::SWORDSMAN, {5, 5}, 1000, 1000);
    tick = 4;
    for (Troop* troop : made) troop->SetMoveTarget({troop->CurPos().Row, 14}, 2, 1);
    // Setting a move target books the cell change for its tick. The three booked here are what the
    // limit in the calls below is spent on.
    EXPECT_EQ(troops->GetUpdatingPosTroopsCountAtTick(5), 3);
    tick = 5;
    troops->SetCurUpdatedPosTroopsCountOnCurTick(0);
    troops->PrepareToUpdatePerTick();
    // False means the limit was reached with work left, and the next call for the same tick
    // carries on from there. The counter is set to zero once per tick, not between these calls.
    EXPECT_FALSE(troops->UpdateTroops_OnTick(5, 1));
    EXPECT_EQ(troops->CurUpdatedPosTroopsCountOnCurTick(), 1);
    EXPECT_FALSE(troops->UpdateTroops_OnTick(5, 2));
    EXPECT_TRUE(troops->UpdateTroops_OnTick(5, 1000));
    for (Troop* troop : made) EXPECT_EQ(troop->CurPos().Col, 14);
    // Bookings for a tick stay in place until they are dropped, even when all of them have been
    // carried out.
    troops->DropUpdatingPosDataAtTick(5);
    EXPECT_EQ(troops->GetUpdatingPosTroopsCountAtTick(5), 0);
}

// --- counts ---

TEST_F(TroopsManagerTest, CountsAndQueries)
{
    TroopSpec archer;
    archer.type = TroopType::ARCHER;
    archer.space = 2;
    TroopSpec wall;
    wall.type = TroopType::OBSTACLE_WALL_FLOOR;
    wall.building = true;
    MakeOwnField({TroopSpec{}, archer, wall});
    troops->SetupMaxTroopsPerSide(10);
    EXPECT_TRUE(troops->CheckHaveEnoughBattleSpace(true, TroopType::ARCHER, 5));
    // Archers take 2 spaces each, so five need exactly the 10 available and six would need 12.
    EXPECT_FALSE(troops->CheckHaveEnoughBattleSpace(true, TroopType::ARCHER, 6));
    // A side that has fielded nothing does not count as having used only archers.
    EXPECT_FALSE(troops->CheckIfOnlyUsedSpecialTroopByCamp(TroopType::ARCHER, true));
    ASSERT_EQ(troops->CreateTroop(PLAYER, true, TroopType::ARCHER, 10, 20, 2, false), 0);
    troops->CreateAndDeployTroops(PLAYER, true, TroopType::OBSTACLE_WALL_FLOOR, 1, 1);
    // Two archers at 2 spaces and one wall at 1 make 5. The wall takes up space but, being a
    // building, does not stop the next check from seeing an archers-only side.
    EXPECT_EQ(troops->PlayerTotalSpace(), 5);
    EXPECT_TRUE(troops->CheckIfOnlyUsedSpecialTroopByCamp(TroopType::ARCHER, true));
    troops->CreateAndDeployTroops(OPPONENT, false, TroopType::SWORDSMAN, 2, 2);
    troops->CreateAndDeployTroops(OPPONENT, false, TroopType::SWORDSMAN, 3, 2);
    TroopType best = TroopType::DEFAULT;
    bool bestIsPlayer = true;
    troops->GetManOfMatchInfos(best, bestIsPlayer);
    // Two each: the tie goes to the larger type value; within it the player side keeps it.
    EXPECT_EQ(best, TroopType::ARCHER);
    EXPECT_TRUE(bestIsPlayer);
    EXPECT_EQ(troops->GetBattleSpaceByTroopType(TroopType::ARCHER), 2);
    EXPECT_EQ(troops->IncreaseAIWaves(), 0);
}

TEST_F(TroopsManagerTest, EverySetUpStartsWithoutWaves)
{
    // Must be set before MakeBattle, because ApplyWarDatas at its end works out the number of
    // waves from these two values.
    warType = WarType::DEFENCE_WAVES;
    warValue = 3;
    MakeBattle(12, 20, {TroopSpec{}});
    EXPECT_EQ(troops->TotalAIOpponentWaves(), 3);
    EXPECT_EQ(troops->IncreaseAIWaves(), 1);
    EXPECT_EQ(troops->IncreaseAIWaves(), 2);
    // The next set-up is a battle without waves: none left over from the last one.
    warType = WarType::NORMAL;
    // The value 3 is still in the context at this point. Only the war type has changed, so the
    // totals have to drop to zero because of the type, and a further increase has to stay at zero.
    troops->ApplyWarDatas();
    EXPECT_EQ(troops->CurAIOpponentWaves(), 0);
    EXPECT_EQ(troops->TotalAIOpponentWaves(), 0);
    EXPECT_EQ(troops->IncreaseAIWaves(), 0);
}

TEST_F(TroopsManagerTest, PoolGrowsByTenWhenEmpty)
{
    MakeBattle(12, 20, {TroopSpec{}});
    EXPECT_EQ(troops->PooledTroopCount(), TroopsManager::FIRST_ALLOCATE_TROOP_INSTANCES_COUNT);
    // Borrows the whole first allocation without giving any back, which leaves the pool empty. The
    // next borrow has to add a full batch and hand out one of it, hence the batch size less one.
    for (int i = 0; i < TroopsManager::FIRST_ALLOCATE_TROOP_INSTANCES_COUNT; ++i) troops->BorrowTroopInstance();
    ASSERT_NE(troops->BorrowTroopInstance(), nullptr);
    EXPECT_EQ(troops->PooledTroopCount(), TroopsManager::DEFAULT_ALLOCATE_TROOPS - 1);
}

// What play may deploy is made at set-up: the smallest positive space bounds a side, the record's
// troops count when they are more, and obstacles (no space) bound nothing.
TEST_F(TroopsManagerTest, SetUpReservesTroopsForWhatEachSideCanField)
{
    struct Case {
        const char* name;
        std::int32_t maxSpace;
        std::int32_t swordsmanSpace;
        std::int32_t archerSpace;
        int playerStanding;
        int expectedPlayer;
        int expectedOpponent;
    };
    constexpr int kCap = TroopsManager::MAX_RESERVED_TROOPS_PER_SIDE;
    // With a maximum of 500 and a smallest space of 2 a side can field 500 / 2 = 250. A space of
    // zero must be left out, as it could not bound the count. In the third case 4 / 1 = 4 is less
    // than the 6 already standing, so the player's figure is 6.
    const Case cases[] = {
        {"the smallest space bounds both sides", 500, 1, 3, 0, 500, 500},
        {"a unit without space is left out", 500, 2, 0, 0, 250, 250},
        {"the record's troops above the space", 4, 1, 2, 6, 6, 4},
        {"capped", 1 << 30, 1, 1, 0, kCap, kCap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TroopSpec swordsman;
        swordsman.space = c.swordsmanSpace;
        TroopSpec archer;
        archer.type = TroopType::ARCHER;
        archer.space = c.archerSpace;
        TroopSpec wall;
        wall.type = TroopType::OBSTACLE_WALL_FLOOR;
        wall.building = true;
        wall.space = 0;
        MakeBattle(12, 20, {swordsman, archer, wall});
        troops->SetupMaxTroopsPerSide(c.maxSpace);
        for (int i = 0; i < c.playerStanding; ++i)
            troops->CreateAndDeployTroops(PLAYER, true, TroopType::SWORDSMAN, i, 1);
        troops->CreateAndDeployTroops(OPPONENT, false, TroopType::OBSTACLE_WALL_FLOOR, 0, 18);
        // Runs after the standing troops are placed because they count towards each side's figure.
        troops->ReserveForDeployments();
        EXPECT_EQ(troops->FieldableTroops(true), c.expectedPlayer);
        // The wall is one more the opponent has standing, within its bound.
        EXPECT_EQ(troops->FieldableTroops(false), c.expectedOpponent);
        // Troops already standing have left the pool, so they are added back: the player's own and
        // the opponent's one wall. Together they must cover what both sides can field without
        // another allocation.
        EXPECT_GE(troops->PooledTroopCount() + c.playerStanding + 1, c.expectedPlayer + c.expectedOpponent);
    }
}

TEST_F(TroopsManagerTest, OrientationKeys)
{
    struct Row {
        WarPos from;
        WarPos to;
        std::int32_t key;
    };
    // The key is ten times the sign of the row difference plus the sign of the column difference.
    // A column difference that is small beside the row one is dropped: (2, 6) is 3 rows and 1
    // column away and gives -10, while (3, 3), 2 and 2 away, gives -10 - 1 = -11.
    const Row rows[] = {{{5, 5}, {2, 6}, -10}, {{5, 5}, {5, 5}, 0}, {{5, 5}, {3, 3}, -11},
                        {{5, 5}, {7, 3}, 9},   {{5, 5}, {5, 9}, 1}, {{5, 5}, {9, 7}, 10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.to.ToString());
        EXPECT_EQ(TroopsManager::GetOrientationKey(row.from, row.to), row.key);
    }
}

// --- steady state ---

#if defined(VELDORAN_TROOPS_COUNT_ALLOCS)
int gAllocations = 0;
// Switches counting on for the measured ticks alone, so that allocations by the set-up, the
// warm-up and the test framework are ignored.
bool gCounting = false;
extern "C" void __sanitizer_print_stack_trace();
void CountMalloc(const volatile void*, std::size_t)
{
    if (gCounting) {
        ++gAllocations;
        // With the environment variable set, the first three allocations print their call stack,
        // which shows where a failure comes from. The limit keeps a failing run readable.
        if (gAllocations <= 3 && std::getenv("TROOPS_ALLOC_TRACE") != nullptr) __sanitizer_print_stack_trace();
    }
}
void IgnoreFree(const volatile void*) {}
#endif

TEST_F(TroopsManagerTest, SteadyStateTicksAllocateNothing)
{
#if !defined(VELDORAN_TROOPS_COUNT_ALLOCS)
    GTEST_SKIP() << "allocation hooks need the sanitizer build";
#else
    // Static, so the hooks are installed once per process even if the test is repeated. They stay
    // in place afterwards and do nothing while gCounting is false.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(CountMalloc, IgnoreFree) != 0;
    ASSERT_TRUE(installed);
    // Two blocks in contact milling around their commanders' targets: after the warm-up every
    // cell they use has its lists, so only the troops' own work is left to count.
    TroopSpec spec;
    spec.live = 1 << 30;
    spec.ticksPerGrid = 1;
    spec.attackInterval = 2;
    MakeBattle(12, 20, {spec});
    AddCommander(PLAYER, {5, 10});
    AddCommander(OPPONENT, {5, 9});
    troops->SetupMaxTroopsPerSide(100000);
    // Each side gets a block of three by three on rows 4 to 6, the opponent on columns 7 to 9 and
    // the player on 10 to 12, so the front columns touch from the start.
    for (int i = 0; i < 9; ++i) {
        troops->CreateAndDeployTroops(PLAYER, true, TroopType::SWORDSMAN, 4 + i / 3, 10 + i % 3);
        troops->CreateAndDeployTroops(OPPONENT, false, TroopType::SWORDSMAN, 4 + i / 3, 7 + i % 3);
    }
    for (std::int64_t t = 1; t <= 400; ++t) {
        RunTick(t, true);
        troops->UpdateTroops_PerFrame();
    }
    gAllocations = 0;
    gCounting = true;
    for (std::int64_t t = 401; t <= 450; ++t) {
        RunTick(t, true);
        troops->UpdateTroops_PerFrame();
    }
    // Counting stops before the expectations, which may allocate themselves.
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    // Guards against an empty success: if the troops never fought, a count of zero allocations
    // would prove little.
    EXPECT_GT(attack->shots, 0);
#endif
}

}  // namespace
