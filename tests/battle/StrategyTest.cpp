/*
 * Drives formations through creation, massing, moving, standing and dismissal on a simulated field
 * of 20 by 20 cells. A test usually registers a formation with Prepare, places troops, calls
 * Create and advances the world with Tick, then reads the outcome from the strategy, its manager
 * and the troops. Troops meant to join at creation must be on their cells before Create, while
 * others are drawn in by later ticks. The attribute bonus arrives when massing completes, and
 * orders are refused until then, so movement tests start from a formation that has already massed.
 */
#include "battle/WarSystem/Strategy/Strategy.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "battle/StrategyTestRig.h"
#include "battle/WarSystem/Strategy/StrategyPosId.h"

namespace {

using WarPos = WarUtils::WarPos;
using Bg = ITroop::TroopBgType;

// Adds to the rig a shortcut to a complete formation and helpers that compare the cells its troops
// occupy. The world, scene, manager and troops belong to the rig, so a test that runs several full
// scenarios has to rebuild them between cases.
class StrategyTest : public StrategyRig {
protected:
    // A formation of rows x cols slots (LEFT, as the file draws it) with every slot filled by a
    // troop standing there at creation; one tick later it has massed.
    Strategy* Massed(int rows, int cols, WarPos centre, int dismiss = 0, std::int64_t ticksPerGrid = 2,
                     nlohmann::ordered_json json = {})
    {
        // A json passed in replaces the generated formation, but rows and cols still decide where
        // the troops are placed, so both have to describe the same block.
        if (json.is_null()) json = FormationJson(rows, cols, rows * cols, dismiss);
        Prepare(*ReadFormation(json));
        // The centre lies at index size / 2, so an even size reaches one cell further up and left
        // than down and right. Two rows around row 10 fill rows 9 and 10; three rows fill 9 to 11.
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < cols; ++j)
                AddTroop({centre.Row + i - rows / 2, centre.Col + j - cols / 2}, true, TroopType::SWORDSMAN,
                         ticksPerGrid);
        }
        // Create comes after the troops because it takes in those already standing on its slots.
        // With every slot filled, the single tick below is enough to complete massing.
        Strategy* strategy = Create(centre.Row, centre.Col);
        Tick();
        EXPECT_TRUE(strategy != nullptr && strategy->IsStanding());
        return strategy;
    }

    // Sorts by row and then column, since the order of the handled list follows joining and
    // leaving. The result can be compared directly with Block, which produces its cells in the
    // same order.
    std::vector<WarPos> HeldPositions(const Strategy& strategy) const
    {
        std::vector<WarPos> cells;
        for (int i = 0; i < strategy.HandledTroops().size; ++i)
            cells.push_back(strategy.HandledTroops()[i].troop->CurPos());
        std::sort(cells.begin(), cells.end(),
                  [](WarPos a, WarPos b) { return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col; });
        return cells;
    }

    // Takes the top left cell, not the centre: a 2 x 2 formation centred on (10, 10) is Block(9,
    // 9, 2, 2).
    static std::vector<WarPos> Block(int minRow, int minCol, int rows, int cols)
    {
        std::vector<WarPos> cells;
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < cols; ++j) cells.push_back({minRow + i, minCol + j});
        }
        return cells;
    }

    // Covers all 20 rows, so a formation cannot pass the column at any height.
    void BanColumnEntry(int col)
    {
        for (int row = 0; row < 20; ++row) scene->GetScenePosInfo(row, col)->SetBanRules_Col_In(2, 0);
    }
};

// --- creation and layout ---

TEST_F(StrategyTest, CentreMovesInwardJustEnoughToKeepTheBlockOnTheField)
{
    struct Case {
        const char* name;
        int rows, cols;
        WarPos init;
        WarPos centre;
    };
    // The centre is clamped by the cells needed on each side of it. A 2 x 4 block needs one row
    // above and two columns to the left, so (0, 0) becomes (1, 2). Below it needs nothing and to
    // the right one column, so (19, 19) becomes (19, 18).
    const Case cases[] = {
        {"inside", 3, 3, {10, 10}, {10, 10}},
        {"top left corner", 3, 3, {0, 0}, {1, 1}},
        {"bottom right corner", 3, 3, {19, 19}, {18, 18}},
        {"even size top left", 2, 4, {0, 0}, {1, 2}},
        {"even size bottom right", 2, 4, {19, 19}, {19, 18}},
    };
    StrategyType type = StrategyType::SQUARE_CLOSE_SWORDSMAN;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case registers and creates its formation under a type of its own, so the cases can
        // share one world without reusing a configuration.
        type = static_cast<StrategyType>(static_cast<int>(type) + 1);
        Prepare(*ReadFormation(FormationJson(c.rows, c.cols, c.rows * c.cols, 0), type));
        const Strategy* strategy = Create(c.init.Row, c.init.Col, true, type);
        ASSERT_NE(strategy, nullptr);
        EXPECT_EQ(WarPos(strategy->CurRow(), strategy->CurCol()), c.centre);
        EXPECT_EQ(strategy->MoveTargetPos(), c.centre);
    }
}

// The 3 x 3 block covers rows and columns 9 to 11. Two friendly swordsmen stand inside it and
// join; the other three troops each fail one condition: side, troop type or position.
TEST_F(StrategyTest, FreeTroopsStandingOnItsSlotsJoinAtCreationAsStanding)
{
    Prepare(*ReadFormation(FormationJson(3, 3, 9, 0)));
    WalkingTroop& onSlot = AddTroop({9, 9});
    WalkingTroop& onCentre = AddTroop({10, 10});
    WalkingTroop& enemy = AddTroop({9, 10}, false);
    WalkingTroop& otherType = AddTroop({11, 11}, true, TroopType::ARCHER);
    WalkingTroop& outside = AddTroop({12, 12});

    const Strategy* strategy = Create(10, 10);
    ASSERT_NE(strategy, nullptr);
    EXPECT_TRUE(strategy->IsMassing());
    EXPECT_EQ(strategy->HandlingTroopsCount(), 2);
    EXPECT_EQ(strategy->CurMassingStandByTroopsCount(), 2);
    EXPECT_TRUE(strategy->IsStandingInSlot(onSlot.id));
    EXPECT_TRUE(strategy->IsStandingInSlot(onCentre.id));
    EXPECT_EQ(onSlot.strategyId, strategy->StrategyId());
    EXPECT_EQ(onSlot.bg, Bg::HANDLED_BY_STRATEGY);
    EXPECT_EQ(onSlot.pfTick, world.tick + 1);
    for (const WalkingTroop* free : {&enemy, &otherType, &outside}) EXPECT_EQ(free->strategyId, -1);
    // Live strength is the number of held troops over the number of slots, here 2 of 9, even while
    // massing.
    EXPECT_FLOAT_EQ(strategy->NormalizedLive(), 2.0f / 9.0f);
}

// --- massing ---

TEST_F(StrategyTest, MassingDrawsFreeTroopsIntoItsSlotsAndGrantsTheBonusWhenComplete)
{
    Prepare(*ReadFormation(FormationJson(2, 2, 4, 0)));
    // All four start well outside the block of rows and columns 9 to 10, so none can join at
    // creation and each has to walk to its slot.
    for (WarPos at : {WarPos(3, 3), WarPos(16, 4), WarPos(4, 15), WarPos(17, 17)}) AddTroop(at);
    Strategy* strategy = Create(10, 10);
    ASSERT_NE(strategy, nullptr);
    const std::int32_t id = strategy->StrategyId();

    Tick();
    // Every slot is booked after one tick, yet the formation stays in the waiting list and grants
    // no bonus, because booked troops are still on their way. Staying listed is what lets a nearer
    // troop ask for a place later.
    EXPECT_TRUE(strategy->IsMassingMoreTroops());
    ASSERT_NE(manager->GetWaitingList(TroopType::SWORDSMAN, true), nullptr);
    EXPECT_EQ(manager->GetWaitingList(TroopType::SWORDSMAN, true)->size, 1);
    EXPECT_EQ(strategy->HandlingTroopsCount(), 4);
    EXPECT_EQ(strategy->GetDemandTroopsCountByTroopType(TroopType::SWORDSMAN), 0);
    EXPECT_EQ(strategy->CurTroopAttrAdd(TroopType::SWORDSMAN), TroopAttribute{});

    // The bound of 80 ticks keeps a formation that never completes from hanging the test; the
    // assertion after the loop then reports it.
    for (int i = 0; i < 80 && manager->IsStrategyMassing(id); ++i) Tick();
    ASSERT_TRUE(strategy->IsStanding());
    const std::int64_t done = world.tick;

    EXPECT_EQ(HeldPositions(*strategy), Block(9, 9, 2, 2));
    EXPECT_EQ(strategy->CurTroopAttrAdd(TroopType::SWORDSMAN).Attack, 3);
    // Completion acts on all held troops at once: each gets the bonus and the second background,
    // and its next attack tick is set to the very tick on which massing ended.
    for (const auto& troop : troops) {
        EXPECT_EQ(troop->attrs.Attack, 3);
        EXPECT_EQ(troop->attrs.Defense, 2);
        EXPECT_EQ(troop->bg, Bg::HANDLED_BY_STRATEGY_2);
        EXPECT_EQ(troop->nextAttackTick, done);
    }
    EXPECT_FALSE(strategy->IsMassingMoreTroops());
    EXPECT_EQ(manager->GetWaitingList(TroopType::SWORDSMAN, true)->size, 0);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], AudioType::STRATEGY_MOVE_COMMON);
    EXPECT_EQ(sounds[1], AudioType::STRATEGY_MASSING_SUCCESS_COMMON);
    EXPECT_FLOAT_EQ(strategy->NormalizedLive(), 1.0f);
}

// The slots are (10, 9) and (10, 10). The far troop starts ten columns from its slot, and the
// newcomer at column 6 is three columns from that same slot, so it takes the slot over and the far
// troop becomes free again. The count stays at 2 throughout.
TEST_F(StrategyTest, NearerFreeTroopReplacesTheFarthestOneOfAFullFormation)
{
    Prepare(*ReadFormation(FormationJson(1, 2, 2, 0)));
    WalkingTroop& far = AddTroop({10, 19});
    const WalkingTroop& near = AddTroop({10, 16});
    Strategy* strategy = Create(10, 10);
    ASSERT_NE(strategy, nullptr);
    Tick();  // both join: far takes the first slot (10, 9), near the second
    ASSERT_EQ(strategy->BookedPosOf(far.id), WarPos(10, 9));
    ASSERT_EQ(strategy->BookedPosOf(near.id), WarPos(10, 10));
    Tick();  // the farthest is recorded while guiding
    ASSERT_EQ(strategy->GetMassingTroopsInfos(TroopType::SWORDSMAN)->FarestTroopId, far.id);

    WalkingTroop& newcomer = AddTroop({10, 6});
    EXPECT_TRUE(manager->RequestJoinStrategy(newcomer));
    EXPECT_EQ(strategy->HandlingTroopsCount(), 2);
    EXPECT_EQ(strategy->BookedPosOf(newcomer.id), WarPos(10, 9));
    EXPECT_FALSE(strategy->HoldsTroop(far.id));
    EXPECT_EQ(far.strategyId, -1);
    EXPECT_EQ(far.bg, Bg::NORMAL);
    // The record has to move on to the newcomer together with the slot; otherwise the next request
    // would be measured against a troop that is no longer held.
    EXPECT_EQ(strategy->GetMassingTroopsInfos(TroopType::SWORDSMAN)->FarestTroopId, newcomer.id);

    // Not nearer than the recorded distance: refused.
    WalkingTroop& farther = AddTroop({10, 2});
    // Column 2 is seven columns from slot (10, 9), against the newcomer's three.
    EXPECT_FALSE(manager->RequestJoinStrategy(farther));
    EXPECT_EQ(farther.strategyId, -1);
}

// The recorded farthest troop can be out of date, because releasing a troop does not clear the
// record. A replacement therefore has to find that troop by its id; trusting a remembered list
// index would evict whichever troop had been moved into the gap.
TEST_F(StrategyTest, ReplacementNeverPicksAnotherTroopWhenTheRecordedFarthestHasLeft)
{
    Prepare(*ReadFormation(FormationJson(1, 3, 3, 0)));
    WalkingTroop& a = AddTroop({10, 19});
    WalkingTroop& b = AddTroop({5, 10});
    WalkingTroop& c = AddTroop({13, 10});
    Strategy* strategy = Create(10, 10);
    // The first tick books the slots and the second, while guiding the troops, records the
    // farthest one.
    Tick();
    Tick();
    ASSERT_EQ(strategy->GetMassingTroopsInfos(TroopType::SWORDSMAN)->FarestTroopId, a.id);
    const std::optional<WarPos> slotOfA = strategy->BookedPosOf(a.id);
    ASSERT_TRUE(slotOfA.has_value());

    manager->ReleaseTroop(strategy->StrategyId(), a);  // knocked back: the list's last moves into its place
    WalkingTroop& y = AddTroop({slotOfA->Row + 1, slotOfA->Col});
    EXPECT_TRUE(manager->RequestJoinStrategy(y));  // takes the freed slot; nearer, so A stays recorded
    ASSERT_EQ(strategy->HandlingTroopsCount(), 3);

    WalkingTroop& z = AddTroop({slotOfA->Row, slotOfA->Col + 1});
    // The formation is full again and the recorded troop is gone, so there is nobody to replace.
    // Although this troop is one cell from the slot, it is refused and the three holders keep
    // their places.
    EXPECT_FALSE(manager->RequestJoinStrategy(z));
    for (const WalkingTroop* held : {&b, &c, &y}) EXPECT_TRUE(strategy->HoldsTroop(held->id));
    EXPECT_EQ(z.strategyId, -1);
}

// The amount taken away must match what was granted. Subtracting the full bonus from a troop that
// leaves during massing would push its attack from 0 to -3.
TEST_F(StrategyTest, LeavingSubtractsTheCurrentBonusNothingWhileMassing)
{
    struct Case {
        const char* name;
        bool massed;
    };
    for (const Case& c : {Case{"while massing", false}, Case{"after massing", true}}) {
        SCOPED_TRACE(c.name);
        // Rebuilds the rig by hand so that the second case does not inherit troops or formations
        // from the first.
        TearDown();
        SetUp();
        Strategy* strategy = nullptr;
        if (c.massed) {
            strategy = Massed(2, 2, {10, 10});
        } else {
            Prepare(*ReadFormation(FormationJson(2, 2, 4, 0)));
            AddTroop({9, 9});
            strategy = Create(10, 10);
        }
        ASSERT_NE(strategy, nullptr);
        WalkingTroop& troop = *troops.front();
        EXPECT_EQ(troop.attrs.Attack, c.massed ? 3 : 0);
        manager->ReleaseTroop(strategy->StrategyId(), troop);
        EXPECT_EQ(troop.attrs, TroopAttribute{});
        EXPECT_EQ(troop.strategyId, -1);
        EXPECT_EQ(troop.bg, Bg::NORMAL);
        EXPECT_EQ(troop.pfTick, world.tick + 1);
        EXPECT_FALSE(strategy->HoldsTroop(troop.id));
    }
}

TEST_F(StrategyTest, MassingQueriesNameTheMissingTypeAndTheCommandPointsNeeded)
{
    Prepare(*ReadFormation(FormationJson(2, 2, 4, 0)));
    AddTroop({9, 9});
    Strategy* strategy = Create(10, 10);
    // Three slots open, no free swordsman left.
    EXPECT_FALSE(strategy->DetectStrategyCanFinishMassingAccordingFreeTroopsCount());
    EXPECT_EQ(strategy->DetectMissingFreeTroopsType(), TroopType::SWORDSMAN);
    // Three missing, rounded up to groups of 2: 4 x 10 points.
    score.ResetScores(nullptr);
    // Leaves exactly 40 points, which is just enough; spending one more brings it to 39 and the
    // answer turns to false.
    ASSERT_TRUE(score.TryToUseCommandPoint(true, score.GetCommandPoint(true) - 40));
    EXPECT_TRUE(strategy->DetectStrategyCanFinishMassingAccordingCMDPoints(2));
    ASSERT_TRUE(score.TryToUseCommandPoint(true, 1));
    EXPECT_FALSE(strategy->DetectStrategyCanFinishMassingAccordingCMDPoints(2));

    // Without a group size nothing is bought, so nothing is missing.
    EXPECT_TRUE(strategy->DetectStrategyCanFinishMassingAccordingCMDPoints(0));

    // With five more free troops reported, the three open slots can be filled without buying. The
    // points query now succeeds although the balance is still 39, so free troops count before
    // points do.
    troopsManager->extraFree = 5;
    EXPECT_TRUE(strategy->DetectStrategyCanFinishMassingAccordingFreeTroopsCount());
    EXPECT_EQ(strategy->DetectMissingFreeTroopsType(), TroopType::DEFAULT);
    EXPECT_TRUE(strategy->DetectStrategyCanFinishMassingAccordingCMDPoints(2));
}

// --- moves ---

TEST_F(StrategyTest, MoveDirectionFollowsTheLargerOffsetAndDiagonalsTakeLeftOrRight)
{
    struct Case {
        const char* name;
        WarPos offset;
        StrategyOrientation orientation;
    };
    // Offsets are row first, with rows growing downwards. When both parts are equally large, the
    // sign of the column part decides, so (-2, -2) is left and not up.
    const Case cases[] = {
        {"down", {3, 1}, StrategyOrientation::DOWN},
        {"up", {-3, 1}, StrategyOrientation::UP},
        {"right", {1, 3}, StrategyOrientation::RIGHT},
        {"left", {1, -3}, StrategyOrientation::LEFT},
        {"diagonal right", {2, 2}, StrategyOrientation::RIGHT},
        {"diagonal left", {-2, -2}, StrategyOrientation::LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Strategy::CalTargetOrientation(c.offset), c.orientation);
    }
    // Each axis is reduced to its sign: three rows up and four columns right give one step of (-1,
    // 1).
    EXPECT_EQ(Strategy::CalStepOffset({5, 5}, {2, 9}), WarPos(-1, 1));
}

// One troop for four slots keeps the formation massing. A refused order must leave no trace, so
// the target is still the centre it was created on.
TEST_F(StrategyTest, OrdersToAMassingFormationAreRefusedAndTheTapIsNotTaken)
{
    Prepare(*ReadFormation(FormationJson(2, 2, 4, 0)));
    AddTroop({9, 9});
    Strategy* strategy = Create(10, 10);
    EXPECT_FALSE(strategy->TryToMove(10, 15));
    EXPECT_FALSE(manager->TryToMoveStrategy(strategy->StrategyId(), 10, 15));
    strategy->Move(10, 15);
    EXPECT_TRUE(strategy->IsMassing());
    EXPECT_EQ(strategy->MoveTargetPos(), WarPos(10, 10));
}

// The centre goes from column 10 to 13 in three steps of two ticks each. The block spans the
// centre's column and the one to its left, hence columns 12 and 13 on arrival.
TEST_F(StrategyTest, MovingFormationStepsCellByCellKeepsItsShapeAndStandsOnArrival)
{
    Strategy* strategy = Massed(2, 2, {10, 10});
    EXPECT_TRUE(strategy->TryToMove(10, 13));
    EXPECT_FALSE(strategy->TryToMove(10, 10));  // stand-still order to a standing formation
    strategy->Move(10, 13);
    ASSERT_TRUE(strategy->IsMoving());
    EXPECT_EQ(strategy->MoveOffset(), WarPos(0, 1));
    EXPECT_EQ(strategy->MovingOrientation(), StrategyOrientation::RIGHT);
    // Two ticks a cell: the troops change cells at t + 2 (half of 2, plus 1) and decide again then.
    const std::int64_t t = world.tick;
    EXPECT_EQ(strategy->CurTicksPerGrid(), 2);
    EXPECT_EQ(strategy->NextUpdatePosTick(), t + 2);
    EXPECT_EQ(strategy->NextUpdateMovementTick(), t + 2);
    EXPECT_EQ(troops.front()->sceneTick, t + 2);
    EXPECT_EQ(sounds.back(), AudioType::STRATEGY_MOVE_COMMON);

    // After one tick the step is still under way; the centre and the troops change cells together
    // on the second tick, so the block keeps its shape.
    Tick();
    EXPECT_EQ(strategy->CurCol(), 10);
    Tick();
    EXPECT_EQ(strategy->CurCol(), 11);
    EXPECT_EQ(HeldPositions(*strategy), Block(9, 10, 2, 2));
    for (int i = 0; i < 10 && strategy->IsMoving(); ++i) Tick();
    EXPECT_TRUE(strategy->IsStanding());
    EXPECT_EQ(WarPos(strategy->CurRow(), strategy->CurCol()), WarPos(10, 13));
    EXPECT_EQ(HeldPositions(*strategy), Block(9, 12, 2, 2));
    EXPECT_EQ(strategy->HandlingTroopsCount(), 4);
}

// From (10, 10) to (7, 7) both offsets are -3, so each step changes row and column together, while
// the facing falls back to left.
TEST_F(StrategyTest, DiagonalOrderMovesDiagonally)
{
    Strategy* strategy = Massed(2, 2, {10, 10});
    strategy->Move(7, 7);
    EXPECT_EQ(strategy->MoveOffset(), WarPos(-1, -1));
    EXPECT_EQ(strategy->MovingOrientation(), StrategyOrientation::LEFT);
    for (int i = 0; i < 20 && strategy->IsMoving(); ++i) Tick();
    EXPECT_EQ(WarPos(strategy->CurRow(), strategy->CurCol()), WarPos(7, 7));
}

// An order that keeps the main direction replaces the target but not the start tick, so the time
// spent moving goes on adding up. One tick is not yet a long move; five ticks are.
TEST_F(StrategyTest, SecondOrderInTheSameDirectionKeepsTheMoveGoing)
{
    Strategy* strategy = Massed(2, 2, {10, 5});
    strategy->Move(10, 15);
    const std::int64_t started = strategy->StartMoveTick();
    Tick();
    strategy->Move(11, 17);  // still mostly to the right
    EXPECT_EQ(strategy->StartMoveTick(), started);
    EXPECT_EQ(strategy->MoveTargetPos(), WarPos(11, 17));
    EXPECT_FALSE(strategy->IsMovingLongTime());
    Ticks(4);
    EXPECT_TRUE(strategy->IsMovingLongTime());

    // The target is at least seven rows up but at most four columns away, so the row offset wins
    // and the direction changes.
    strategy->Move(3, 9);  // now mostly up: the move restarts
    EXPECT_EQ(strategy->StartMoveTick(), world.tick);
    EXPECT_EQ(strategy->MovingOrientation(), StrategyOrientation::UP);
}

// The centre is read after two ticks of marching, so the order names the cell the formation is on
// now, not the one it started from. It stands at once, without another tick.
TEST_F(StrategyTest, OrderToItsOwnCentreStopsAMovingFormation)
{
    Strategy* strategy = Massed(2, 2, {10, 5});
    strategy->Move(10, 15);
    Ticks(2);
    strategy->Move(strategy->CurRow(), strategy->CurCol());
    EXPECT_TRUE(strategy->IsStanding());
}

// The first step is checked inside Move itself, so the results are read without a tick in between.
// Blocked troops are released while their number stays within half the larger side; above that the
// whole formation waits and keeps everyone.
TEST_F(StrategyTest, TroopsBlockedByTerrainLeaveUnlessTooManyAreBlocked)
{
    struct Case {
        const char* name;
        int size;
        bool banWholeColumn;
        int heldAfter;
        bool moved;
    };
    // 2 x 2: half the larger side is 1, so two blocked troops halt it; 3 x 3: one blocked troop of
    // three in the front column leaves and the rest go on.
    const Case cases[] = {{"halted", 2, true, 4, false}, {"one leaves", 3, false, 8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Strategy* strategy = Massed(c.size, c.size, {10, 10});
        // The first column the block would enter. Size 2 covers columns 9 to 10 and gives 11; size
        // 3 covers 9 to 11 and gives 12.
        const int frontCol = 10 + (c.size - 1) / 2 + 1;
        if (c.banWholeColumn) {
            BanColumnEntry(frontCol);
        } else {
            scene->GetScenePosInfo(10, frontCol)->SetBanRules_Col_In(2, 0);
        }
        strategy->Move(10, 16);
        EXPECT_EQ(strategy->HandlingTroopsCount(), c.heldAfter);
        EXPECT_EQ(strategy->MoveOffset(), c.moved ? WarPos(0, 1) : WarPos(0, 0));
        // A halted formation has a zero step but stays in the moving state, so it can try again at
        // its next decision.
        EXPECT_TRUE(strategy->IsMoving());
    }
}

// At column 11 the right half of the block faces the closed column 12. Each decision has to
// schedule the next one two ticks ahead; if it did not, the formation would either decide on every
// tick or never try again.
TEST_F(StrategyTest, FormationBlockedForGoodWaitsInMovingDecidingEveryStep)
{
    Strategy* strategy = Massed(2, 2, {10, 10});
    BanColumnEntry(12);
    strategy->Move(10, 16);
    Ticks(2);  // one step to column 11, then blocked
    EXPECT_EQ(strategy->CurCol(), 11);
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        const std::int64_t next = strategy->NextUpdateMovementTick();
        while (world.tick < next) Tick();
        EXPECT_TRUE(strategy->IsMoving());
        EXPECT_EQ(strategy->NextUpdateMovementTick(), world.tick + 2);
        EXPECT_EQ(strategy->MoveOffset(), WarPos(0, 0));
    }
    EXPECT_EQ(strategy->CurCol(), 11);
    EXPECT_EQ(strategy->HandlingTroopsCount(), 4);
}

// A target outside the field is accepted. The dismiss count is 1, so the two troops left after the
// first release are enough to march on. When they reach the edge in turn and are let go, the count
// falls to the limit and the formation ends.
TEST_F(StrategyTest, MoveBesideTheFieldReleasesTroopsStepByStepAndDissolvesAtDismissCount)
{
    Strategy* strategy = Massed(2, 2, {10, 17}, 1);
    // The id is kept because the formation is expected to disappear, after which it is looked up
    // by id and no longer through the pointer.
    const std::int32_t id = strategy->StrategyId();
    ASSERT_TRUE(strategy->TryToMove(10, 25));
    strategy->Move(10, 25);
    // Columns 16..17 -> 17..18 -> 18..19; the next step would take the right column off the field,
    // so those two troops are let go and the rest marches on.
    Ticks(2);
    EXPECT_EQ(strategy->HandlingTroopsCount(), 4);
    Ticks(2);
    EXPECT_EQ(strategy->HandlingTroopsCount(), 2);
    EXPECT_TRUE(strategy->IsMoving());
    for (int i = 0; i < 10 && manager->GetStrategyById(id) != nullptr; ++i) Tick();
    EXPECT_EQ(manager->GetStrategyById(id), nullptr);
    for (const auto& troop : troops) {
        EXPECT_EQ(troop->strategyId, -1);
        EXPECT_EQ(troop->attrs.Attack, 0);
        // Troops are released before the step that would carry them out, so their last cell is
        // still a valid one.
        EXPECT_TRUE(scene->CheckWarPosIsValid(troop->pos.Row, troop->pos.Col));
    }
}

// --- standing ---

TEST_F(StrategyTest, StandingMovementStepsEachSlotAfterItsInterval)
{
    nlohmann::ordered_json json = FormationJson(1, 2, 2, 0);
    json["hasDefenceTacticalOperation"] = 1;
    json["defenceTacticalOperationInterval"] = 3;
    json["strategyPosInfos"]["mtRowsMap"] = {{0, 0}};
    json["strategyPosInfos"]["mtColsMap"] = {{1, -1}};
    Prepare(*ReadFormation(json));
    WalkingTroop& left = AddTroop({10, 9});
    WalkingTroop& right = AddTroop({10, 10});
    Strategy* strategy = Create(10, 10);
    Tick();
    ASSERT_TRUE(strategy->IsStanding());
    const std::int64_t t0 = world.tick;
    // A step takes two ticks and the interval of three is counted from its end. The first swap
    // lands at t0 + 2, the second starts at t0 + 5 and lands at t0 + 7, and the third is due at t0
    // + 10.
    EXPECT_EQ(strategy->NextUpdatePosTick(), t0 + 2);
    EXPECT_EQ(strategy->NextUpdateMovementTick(), t0 + 2 + 3);
    EXPECT_EQ(left.target, WarPos(10, 10));
    EXPECT_EQ(right.target, WarPos(10, 9));

    Ticks(2);
    EXPECT_EQ(left.pos, WarPos(10, 10));
    EXPECT_EQ(right.pos, WarPos(10, 9));
    Ticks(3);
    EXPECT_EQ(strategy->NextUpdateMovementTick(), t0 + 10);
    Ticks(2);
    EXPECT_EQ(left.pos, WarPos(10, 9));
    EXPECT_EQ(right.pos, WarPos(10, 10));
    EXPECT_EQ(strategy->HandlingTroopsCount(), 2);
}

// Standing movement looks up a step by slot, and a troop away from the slots has none. It must
// stay held and on its cell until it is handled again, after its own four ticks per cell.
TEST_F(StrategyTest, StandingMovementLetsATroopOffTheSlotsWaitInsteadOfFailing)
{
    nlohmann::ordered_json json = FormationJson(1, 2, 2, 0);
    json["hasDefenceTacticalOperation"] = 1;
    json["defenceTacticalOperationInterval"] = 3;
    json["strategyPosInfos"]["mtRowsMap"] = {{0, 0}};
    json["strategyPosInfos"]["mtColsMap"] = {{1, -1}};
    Prepare(*ReadFormation(json));
    WalkingTroop& left = AddTroop({10, 9}, true, TroopType::SWORDSMAN, 4);
    AddTroop({10, 10});
    Strategy* strategy = Create(10, 10);
    Tick();
    ASSERT_TRUE(strategy->IsStanding());
    // Pushed off its slot (as a walking troop may be when massing completes).
    left.Leave();
    left.pos = {12, 12};
    left.target = left.pos;
    scene->AddTroopToScenePos(&left, 12, 12);
    left.onField = true;
    const std::int64_t step = strategy->NextUpdateMovementTick();
    while (world.tick < step) Tick();
    EXPECT_TRUE(strategy->HoldsTroop(left.id));
    EXPECT_EQ(left.pfTick, world.tick + 4);
    EXPECT_EQ(left.pos, WarPos(12, 12));
}

// The position check alone would miss troops that moved away and came back within the ten ticks;
// the count of cell changes rules that out.
TEST_F(StrategyTest, StandingFormationWithoutStandingMovementHoldsItsTroops)
{
    Strategy* strategy = Massed(2, 2, {10, 10});
    const std::vector<WarPos> before = HeldPositions(*strategy);
    Ticks(10);
    EXPECT_EQ(HeldPositions(*strategy), before);
    EXPECT_EQ(world.cellChanges, 0);
}

// --- dismissal ---

TEST_F(StrategyTest, DismissFreesEveryTroopWithoutItsBonusAndEndsOnce)
{
    Strategy* strategy = Massed(2, 2, {10, 10});
    const std::int32_t id = strategy->StrategyId();
    EXPECT_TRUE(strategy->Dismiss());
    EXPECT_TRUE(strategy->IsEnd());
    EXPECT_FALSE(strategy->Dismiss());
    EXPECT_EQ(sounds.back(), AudioType::STRATEGY_DISMISS_COMMON);
    EXPECT_EQ(strategy->HandlingTroopsCount(), 0);
    for (const auto& troop : troops) {
        EXPECT_EQ(troop->strategyId, -1);
        EXPECT_EQ(troop->attrs, TroopAttribute{});
        EXPECT_EQ(troop->bg, Bg::NORMAL);
    }
    manager->RemoveExpiredStrategy(world.tick);
    EXPECT_EQ(manager->GetStrategyById(id), nullptr);
}

// With a dismiss count of 2, going from four troops to three changes nothing, while reaching two
// ends the formation. The check runs on the tick, not in the release, so a tick follows each one.
TEST_F(StrategyTest, FormationDissolvesOnTheTickItHoldsDismissCountOrFewer)
{
    Strategy* strategy = Massed(2, 2, {10, 10}, 2);
    const std::int32_t id = strategy->StrategyId();
    manager->ReleaseTroop(id, *troops[0]);
    Tick();
    ASSERT_NE(manager->GetStrategyById(id), nullptr);
    manager->ReleaseTroop(id, *troops[1]);
    Tick();
    EXPECT_EQ(manager->GetStrategyById(id), nullptr);
    for (const auto& troop : troops) EXPECT_EQ(troop->attrs, TroopAttribute{});
}

// Clearing the id by hand imitates a troop that changed owner without telling the formation. The
// next tick has to notice the mismatch, log it and forget the troop; the unchanged stop count
// shows that it received no order on the way out.
TEST_F(StrategyTest, TroopThatLeftWithoutBeingReleasedIsDroppedNotDriven)
{
    Strategy* strategy = Massed(2, 2, {10, 10});
    WalkingTroop& gone = *troops[0];
    gone.strategyId = -1;  // reused by the pool as a new unit
    const int stops = gone.stops;
    {
        LogCapture log;
        Tick();
        EXPECT_TRUE(log.Contains("left without being released"));
    }
    EXPECT_FALSE(strategy->HoldsTroop(gone.id));
    EXPECT_EQ(strategy->HandlingTroopsCount(), 3);
    EXPECT_EQ(gone.stops, stops);
}

// --- player control ---

TEST_F(StrategyTest, PlayerControlColoursTheTroopsAndEndsWithTheFormation)
{
    Strategy* strategy = Massed(2, 2, {10, 10});
    strategy->StartBeControlledByPlayer();
    for (const auto& troop : troops) EXPECT_EQ(troop->bg, Bg::BEING_CONTROLLED_BY_PLAYER);
    strategy->EndBeControlledByPlayer();
    for (const auto& troop : troops) EXPECT_EQ(troop->bg, Bg::HANDLED_BY_STRATEGY_2);
    EXPECT_FALSE(strategy->IsBeingControlledByPlayer());
}

}  // namespace
