/*
 * Follows single troops through a simulated battle, tick by tick. A test sets up a battle, adds
 * commanders and deploys troops, then either runs ticks or sets the tick by hand and calls a
 * troop's method directly. A walking troop first books its next cell, changes cell some ticks
 * later and plans again after that, so the scene keeps separate counts of standing and expected
 * troops. Many checks are about these counts and the tick schedule, which must balance when a step
 * is cancelled, a troop is knocked back or it dies. Random rolls come from a stream that the test
 * fills itself.
 */
#include "battle/WarSystem/Troops/Troop.h"

#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/TroopsTestRig.h"
#include "support/LogCapture.h"

namespace {

using WarPos = WarUtils::WarPos;

// One troop's life on a real battlefield: walking, evacuation, attacks, hits, knock-back, death.
class TroopTest : public TroopsRig {
protected:
    // A strategy id that marks a troop as a formation member; setting -1 makes it free again.
    static constexpr std::int32_t HELD = 20000000;

    // A sword side with 4 ticks a cell (step change at +3) and attacks every 5 ticks.
    void MakeSwordBattle(TroopSpec spec = {})
    {
        // A spec with 2 ticks per cell is raised to 4. A test that needs exactly 2 has to call
        // MakeBattle itself.
        spec.ticksPerGrid = spec.ticksPerGrid == 2 ? 4 : spec.ticksPerGrid;
        MakeBattle(12, 20, {spec});
    }

    static Troop::HitInfo Hit(std::int32_t attack, std::int32_t strikeLevel = 0, std::int32_t chongjili = 0,
                              WarPos dir = {0, -1}, std::int64_t period = 1)
    {
        Troop::HitInfo hit;
        hit.attack = attack;
        // The building damage differs from the attack on purpose, so the life lost shows which of
        // the two was used. Tests pass a strike level of -1 when they want a hit without a
        // knock-back roll.
        hit.damage = attack * 3;
        hit.attackPeriod = period;
        hit.strikeLevel = strikeLevel;
        hit.chongjili = chongjili;
        hit.bulletDir = dir;
        return hit;
    }
};

// --- walking and evacuation ---

TEST_F(TroopTest, FreeTroopWalksTowardItsCommandersTargetOneCellPerStep)
{
    MakeSwordBattle();
    AddCommander(PLAYER, {2, 16});
    // The last two numbers are the ticks of the first move decision and the first attack decision.
    // With 1 and 100 the troop walks at once and doesn't fight during the test; other tests use
    // 1000 to switch one or both off.
    Troop& troop = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1, 100);

    RunTick(1);
    // Up is the key: (4,15) is the first candidate; the change falls at 1 + 4/2 + 1.
    EXPECT_EQ(troop.NextMoveTarget().TargetPos, WarPos(4, 15));
    EXPECT_EQ(troop.NextMoveTarget().TargetSceneTick, 4);
    // The next plan is due at 1 + 4 = 5, one tick after the cell change at 4.
    EXPECT_EQ(troop.NextMoveTarget().TargetPFTick, 5);
    EXPECT_EQ(troops->GetUpdatingPosTroopsCountAtTick(4), 1);
    // The booked cell already expects the troop while it still stands in (5, 15), so others
    // planning in between can take it into account.
    EXPECT_EQ(scene->GetExpectedTroopCountInPosByCamp(4, 15, true), 1);

    for (std::int64_t t = 2; t <= 3; ++t) RunTick(t);
    EXPECT_EQ(troop.CurPos(), WarPos(5, 15));
    RunTick(4);
    EXPECT_EQ(troop.CurPos(), WarPos(4, 15));
    EXPECT_EQ(scene->GetStandingTroopCountInPosByCamp(5, 15, true), 0);
    EXPECT_EQ(scene->GetStandingTroopCountInPosByCamp(4, 15, true), 1);
    EXPECT_FALSE(troop.HasBookingPos());
    RunTick(5);
    EXPECT_EQ(troop.NextMoveTarget().TargetPos, WarPos(3, 15));
    EXPECT_EQ(troop.LastSelfDetectPos(), WarPos(4, 15));
}

TEST_F(TroopTest, TroopNeverPlansStraightBackButRetriesAfterAWait)
{
    MakeSwordBattle();
    // The commander is kept so that the test can move its target while the battle runs.
    auto commander = AddCommander(PLAYER, {4, 15});
    Troop& troop = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1, 100);
    RunTick(1);
    for (std::int64_t t = 2; t <= 4; ++t) RunTick(t);
    ASSERT_EQ(troop.CurPos(), WarPos(4, 15));
    // The target is now behind it; every other candidate is taken by own troops.
    commander->target = {6, 15};
    // Deployed with 1000 for both decisions, these four stay where they are and leave (5, 15), the
    // cell it came from, as the one way on.
    for (const WarPos p : {WarPos(5, 14), WarPos(5, 16), WarPos(4, 14), WarPos(4, 16)}) {
        Deploy(PLAYER, TroopType::SWORDSMAN, p, 1000, 1000);
    }
    RunTick(5);
    EXPECT_FALSE(troop.HasBookingPos());
    // The refused plan costs one full step: 5 + 4 = 9. At 9 the same cell is accepted, so the
    // troop can't be stuck for good.
    EXPECT_EQ(troop.NextMoveTarget().TargetPFTick, 9);
    RunTick(9);
    EXPECT_EQ(troop.NextMoveTarget().TargetPos, WarPos(5, 15));
}

TEST_F(TroopTest, CrowdedCellSendsTheFirstPlannerToTheEmptiestNeighbourEvenWithoutACommander)
{
    MakeSwordBattle();
    Troop& first = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1, 100);
    Troop& second = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1, 100);
    // Neighbours are taken from the manager's own list, so the test doesn't depend on the order of
    // its entries.
    const MFList<WarPos>& evacuation = troops->EvacuationCheckPointList();
    const WarPos e0(5 + evacuation[0].Row, 15 + evacuation[0].Col);
    const WarPos e1(5 + evacuation[1].Row, 15 + evacuation[1].Col);

    // Both troops plan in this one tick. The first has just booked its step and still stands in
    // the cell, so the second finds it crowded too and leaves as well.
    RunTick(1);
    EXPECT_EQ(first.NextMoveTarget().TargetPos, e0);
    EXPECT_FALSE(first.IsLastPosSelfDetect());
    // The first neighbour now expects one troop: the second planner takes the next empty one.
    EXPECT_EQ(second.NextMoveTarget().TargetPos, e1);
}

TEST_F(TroopTest, WithoutACommanderAFreeTroopOnlyStopsItsWalkingStep)
{
    MakeSwordBattle();
    Troop& troop = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1, 100);
    RunTick(1);
    EXPECT_EQ(troop.CurPos(), WarPos(5, 15));
    EXPECT_FALSE(troop.HasBookingPos());
    // Having nowhere to go, the troop tries again one step later, at 1 + 4 = 5.
    EXPECT_EQ(troop.NextMoveTarget().TargetPFTick, 5);
    EXPECT_EQ(troops->GetUpdatingPosTroopsCountAtTick(3), 0);
}

TEST_F(TroopTest, DeadCommanderStaysTheMoveAnchor)
{
    MakeSwordBattle();
    AddCommander(PLAYER, {5, 10});
    Troop& troop = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1, 100);
    bases->bases.clear();  // the manager dropped its commander
    RunTick(1);
    // (5, 14) is one column nearer to the commander at (5, 10), so the troop still heads for it
    // after the list was emptied.
    EXPECT_EQ(troop.NextMoveTarget().TargetPos, WarPos(5, 14));
}

TEST_F(TroopTest, StepOntoItsOwnCellWaitsOneStepWithoutBooking)
{
    MakeSwordBattle();
    Troop& troop = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1, 100);
    // The tick is set by hand, without running it, so that just SetMoveTarget acts. The cell
    // change is then due at 3 + 4/2 + 1 = 6.
    tick = 3;
    troop.SetMoveTarget({5, 14});
    ASSERT_TRUE(troop.HasBookingPos());
    EXPECT_EQ(troops->GetUpdatingPosTroopsCountAtTick(6), 1);
    // The (0, 0) step of a troop off its formation's slots.
    tick = 7;
    troop.SetMoveTarget(troop.CurPos(), troop.TicksPerGrid(), WarUtils::CalHalfTick(troop.TicksPerGrid()));
    EXPECT_FALSE(troop.HasBookingPos());
    // The wait lasts one step, 7 + 4 = 11. The earlier booking has to be taken back in both
    // places, the schedule for tick 6 and the expected count of (5, 14), or they would go on
    // counting a step that won't happen.
    EXPECT_EQ(troop.NextMoveTarget().TargetPFTick, 11);
    EXPECT_EQ(troops->GetUpdatingPosTroopsCountAtTick(6), 0);
    EXPECT_EQ(scene->GetExpectedTroopCountInPosByCamp(5, 14, true), 0);
}

// --- attacks ---

TEST_F(TroopTest, AttacksEveryIntervalAndADazedDecisionIsSpent)
{
    MakeSwordBattle();
    Troop& troop = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 10}, 1000, 1);
    Deploy(OPPONENT, TroopType::SWORDSMAN, {5, 9}, 1000, 1000);
    for (std::int64_t t = 1; t <= 11; ++t) {
        if (t == 5) {
            tick = 5;
            // A push of (0, 0) dazes the troop without moving it. It is given before tick 5 runs,
            // so the daze covers the decision at 6.
            troop.BeKnocked({0, 0});
        }
        RunTick(t);
    }
    // Due at 1, 6, 11; knocked at 5, the decision of 6 falls in the daze.
    EXPECT_EQ(attack->shotTicks, (std::vector<std::int64_t>{1, 11}));
    // The lost decision is not made up for: the schedule runs on in steps of 5, so 11 is followed
    // by 16.
    EXPECT_EQ(troop.NextAttackTick(), 16);
    EXPECT_EQ(attack->lastTarget, WarPos(5, 9));
    EXPECT_EQ(attack->lastPeriod, 5);
}

TEST_F(TroopTest, ShotsNeedATargetInReachAndAUnitBehindTheId)
{
    MakeSwordBattle();
    Troop& troop = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 12}, 1000, 1);
    RunTick(1);
    EXPECT_EQ(attack->shots, 0);
    Troop& enemy = Deploy(OPPONENT, TroopType::SWORDSMAN, {5, 11}, 1000, 1000);
    // Makes the attack stub treat this enemy's id as unknown. The cell still holds a target, but
    // there is no unit to shoot at.
    attack->unknown = enemy.Id();
    // Decisions fall on 1, 6 and 11, so running just these ticks is enough.
    RunTick(6);
    EXPECT_EQ(attack->shots, 0);
    attack->unknown = -1;
    RunTick(11);
    EXPECT_EQ(attack->shots, 1);
    EXPECT_EQ(troop.AttackTargetPos(), WarPos(5, 11));
}

TEST_F(TroopTest, FormationMembersWithoutAttackHoldFireFreeTroopsDoNot)
{
    struct Row {
        const char* name;
        std::int32_t attack;
        bool held;
        int shots;
    };
    const Row rows[] = {
        {"free, no attack", 0, false, 1},
        {"held, no attack", 0, true, 0},
        {"held, attack", 10, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TroopSpec spec;
        spec.attack = row.attack;
        MakeSwordBattle(spec);
        // Shots are counted from zero for each row, so that one row's shot doesn't show up in the
        // next.
        attack->shots = 0;
        Troop& troop = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 10}, 1000, 1);
        Deploy(OPPONENT, TroopType::SWORDSMAN, {5, 9}, 1000, 1000);
        // Must come before the tick, as being held is what changes the decision of a troop with no
        // attack.
        if (row.held) troop.SetHandledByStrategyId(HELD);
        RunTick(1);
        EXPECT_EQ(attack->shots, row.shots);
        troops->ClearAllTroops();
    }
}

// --- hits, heals, knock-back ---

TEST_F(TroopTest, HitsDoAtLeastOnePeriodAndBuildingsTakeBuildingDamage)
{
    TroopSpec armoured;
    armoured.defense = 50;
    armoured.live = 1000;
    TroopSpec wall;
    wall.type = TroopType::OBSTACLE_WALL_FLOOR;
    wall.building = true;
    wall.live = 1000;
    MakeBattle(12, 20, {armoured, wall});
    Troop& soldier = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1000, 1000);
    Troop& building = Deploy(PLAYER, TroopType::OBSTACLE_WALL_FLOOR, {6, 15}, 1000, 1000);
    // An attack of 10 against a defense of 50 would do nothing, so the floor of one point for each
    // tick of the period applies: 1000 - 4 = 996.
    soldier.BeAttacked(Hit(10, -1, 0, {0, 0}, 4));
    EXPECT_EQ(soldier.DynamicAttr().Live, 996);
    // Magic passes by the defense and scales with the period: 10 x 4 = 40, so 996 falls to 956.
    soldier.BeMagiced(Hit(10, -1, 0, {0, 0}, 4));
    EXPECT_EQ(soldier.DynamicAttr().Live, 956);
    // The building loses 30, which is the hit's damage of 10 x 3 and not its attack.
    building.BeAttacked(Hit(10, -1, 0, {0, 0}, 1));
    EXPECT_EQ(building.DynamicAttr().Live, 970);
}

TEST_F(TroopTest, HealNeverLowersLifeAndStopsAtBaseLife)
{
    struct Row {
        const char* name;
        std::int32_t liveAddition;
        std::int32_t damageFirst;
        std::int32_t heal;
        std::int32_t expected;
    };
    // The cap is the base life of 100: 90 + 20 stops there. A troop that an addition has lifted to
    // 150 is above the cap, and a heal must not cut it down to 100. A heal of -10 changes nothing.
    const Row rows[] = {
        {"capped at base", 0, 10, 20, 100},
        {"below the cap", 0, 50, 20, 70},
        {"raised above base by an addition", 50, 0, 10, 150},
        {"negative heal (terrain)", 0, 50, -10, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeSwordBattle();
        Troop& troop = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1000, 1000);
        TroopAttribute addition;
        addition.Live = row.liveAddition;
        troop.AddBaseAttrValues(addition);
        // Takes life off directly; the strike level of -1 keeps a knock-back out of it.
        if (row.damageFirst > 0) troop.BeHurted(row.damageFirst, Hit(0, -1));
        troop.BeHeal(Hit(row.heal));
        EXPECT_EQ(troop.DynamicAttr().Live, row.expected);
        troops->ClearAllTroops();
    }
}

TEST_F(TroopTest, KnockBackTestDrawsOnceAndFollowsTheSideRule)
{
    struct Row {
        const char* name;
        bool held;
        std::int32_t damage;
        std::int32_t stability;
        std::int32_t impact;
        std::int32_t strikeLevel;
        int drawn;
        bool knocked;
        int draws;
    };
    // For a free troop the hit sets the limit: 30 knocks it back up to a value of 15, and 1 just
    // at 0. For a held troop the hit of 5 plays no part, stability and impact decide: with 20 and
    // 0 a value of 0 knocks it back and 1 doesn't, while an impact of 30 against 10 does so even
    // at 999. A strike level that is too low ends the test before the roll.
    const Row rows[] = {
        {"free, hit 30, value 15", false, 30, 0, 0, 0, 15, true, 1},
        {"free, hit 30, value 16", false, 30, 0, 0, 0, 16, false, 1},
        {"free, hit 1, value 0", false, 1, 0, 0, 0, 0, true, 1},
        {"free, hit 1, value 1", false, 1, 0, 0, 0, 1, false, 1},
        {"held, stability 10, impact 30, value 999", true, 5, 10, 30, 0, 999, true, 1},
        {"held, stability 20, impact 0, value 0", true, 5, 20, 0, 0, 0, true, 1},
        {"held, stability 20, impact 0, value 1", true, 5, 20, 0, 0, 1, false, 1},
        {"strike level below the troop's", false, 30, 0, 0, -1, 0, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TroopSpec spec;
        spec.stability = row.stability;
        spec.live = 1000;
        MakeSwordBattle(spec);
        Troop& troop = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1000, 1000);
        if (row.held) troop.SetHandledByStrategyId(HELD);
        std::vector<long long> stream(1000, 999);
        // The first draw takes entry 1, not entry 0. The others are 999, so a second draw would
        // get a different value.
        stream[1] = row.drawn;
        SetStream(stream);
        tick = 10;
        troop.BeHurted(row.damage, Hit(0, row.strikeLevel, row.impact, {0, -1}));
        // The count matters as much as the outcome, because one draw too many or too few would
        // shift the values that later rolls in the battle receive.
        EXPECT_EQ(Draws(), row.draws);
        // A knock-back at tick 10 dazes until 12; -1 means that the troop isn't dazed.
        EXPECT_EQ(troop.NextHealthTick(), row.knocked ? 12 : -1);
        EXPECT_EQ(troop.NextMoveTarget().TargetPos, row.knocked ? WarPos(5, 14) : WarPos(5, 15));
        troops->ClearAllTroops();
    }
}

TEST_F(TroopTest, KnockBackMovesOneCellNextTickAndLocksForIntervalPlusTwo)
{
    TroopSpec spec;
    spec.live = 1000;
    MakeSwordBattle(spec);
    Troop& troop = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1000, 1000);
    Troop& edge = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 19}, 1000, 1000);
    // With zeros throughout, each roll that is made knocks the troop back, so the number of draws
    // shows when rolls are allowed.
    SetStream(std::vector<long long>(1000, 0));
    tick = 10;
    troop.BeHurted(30, Hit(0, 0, 0, {0, -1}));
    // Column 19 is the last of 20, so the push would lead off the grid. The roll is made all the
    // same, which gives the second draw.
    edge.BeHurted(30, Hit(0, 0, 0, {0, 1}));
    EXPECT_EQ(Draws(), 2);
    // Past the grid edge: dazed in place.
    EXPECT_FALSE(edge.HasBookingPos());
    EXPECT_EQ(edge.NextHealthTick(), 12);
    RunTick(11);
    EXPECT_EQ(troop.CurPos(), WarPos(5, 14));
    // The lock ends at 10 + 5 + 2 = 17, with 5 being the attack interval. It includes its last
    // tick: a hit at 17 makes no roll, one at 18 does.
    EXPECT_EQ(troop.NextUnlockBeknockedTick(), 17);
    tick = 17;
    troop.BeHurted(30, Hit(0, 0, 0, {0, -1}));
    EXPECT_EQ(Draws(), 2);
    tick = 18;
    troop.BeHurted(30, Hit(0, 0, 0, {0, -1}));
    EXPECT_EQ(Draws(), 3);
}

// --- death and bookkeeping ---

TEST_F(TroopTest, DeathLeavesTheCellCountsTheKillAndBalancesTheBooks)
{
    MakeSwordBattle();
    ScoreManager::Instance().ApplyWarDatas();
    AddCommander(PLAYER, {2, 15});
    // Taken before the deployment, so an equal count at the end shows that the troop went back to
    // the pool.
    const int pooled = troops->PooledTroopCount();
    Troop& troop = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1, 1000);
    // The id is copied because the troop is given back by ClearDyingTroops, and its reference must
    // not be used after that.
    const std::int32_t id = troop.Id();
    RunTick(1);
    ASSERT_TRUE(troop.HasBookingPos());
    // Going into a formation and out again must leave the count of free troops as it was, at 1.
    troop.SetHandledByStrategyId(HELD);
    troop.SetHandledByStrategyId(-1);
    EXPECT_EQ(troops->PlayerFreeTroopsCount(), 1);

    tick = 2;
    troop.BeAttacked(Hit(200));
    EXPECT_TRUE(troop.IsDying());
    // Dying clears both the cell it stood in and the one it had booked right away, without waiting
    // for the dying list to be emptied.
    EXPECT_EQ(scene->GetExpectedTroopCountInPosByCamp(5, 15, true), 0);
    EXPECT_EQ(scene->GetExpectedTroopCountInPosByCamp(4, 15, true), 0);
    EXPECT_EQ(troops->GetUpdatingPosTroopsCountAtTick(3), 0);
    // A kill is credited to the side opposite the dead troop.
    EXPECT_EQ(ScoreManager::Instance().OpponentKillCount(), 1);
    // Registered twice, destroyed once.
    troops->RegisterDyingTroop(troop);
    troops->ClearDyingTroops();

    EXPECT_EQ(troops->PlayerActiveTroopsCount(), 0);
    EXPECT_EQ(troops->PlayerFreeTroopsCount(), 0);
    EXPECT_EQ(troops->PlayerTotalSpace(), 0);
    EXPECT_EQ(troops->GetActiveTroopsCountByTroopType(TroopType::SWORDSMAN, true), 0);
    EXPECT_EQ(troops->GetFreeTroopsCountByTroopType(TroopType::SWORDSMAN, true), 0);
    // Usage counts deployments and not survivors, so death doesn't lower it.
    EXPECT_EQ(troops->GetUsageInfos(TroopType::SWORDSMAN)->PlayerUse, 1);
    EXPECT_EQ(troops->GetTroopById(id), nullptr);
    EXPECT_EQ(troops->PooledTroopCount(), pooled);
    EXPECT_EQ(troops->InWarPlayerTroops().size, 0);
}

TEST_F(TroopTest, OnlyTheOtherSidesDeathsInPlayShowTheRewardEffect)
{
    MakeSwordBattle();
    Troop& own = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1000, 1000);
    Troop& enemy = Deploy(OPPONENT, TroopType::SWORDSMAN, {5, 5}, 1000, 1000);
    Troop& early = Deploy(OPPONENT, TroopType::SWORDSMAN, {6, 5}, 1000, 1000);
    const std::size_t before = particles->created.size();
    // This enemy dies before Start, so its death shows no effect.
    early.BeAttacked(Hit(1000));
    EXPECT_EQ(particles->created.size(), before);
    Start();
    own.BeAttacked(Hit(1000));
    enemy.BeAttacked(Hit(1000));
    // Of the two deaths after Start just the enemy's adds an effect. A wrong count stops the test
    // here, before the last entry is read.
    ASSERT_EQ(particles->created.size(), before + 1);
    EXPECT_EQ(particles->created.back().type, WarParticleType::GET_REWARDS_PARTICLE);
    EXPECT_EQ(particles->created.back().colorId, -2);
    EXPECT_EQ(particles->created.back().worldPos.z, 20.0f);
}

// --- attributes ---

TEST_F(TroopTest, TicksPerGridReadsOneBelowTwo)
{
    // Stored 0 reads as 1; otherwise the next plan, due at the current tick plus this value, would
    // fall on the same tick again.
    for (const auto& [stored, read] :
         std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 1}, {1, 1}, {2, 2}, {5, 5}}) {
        SCOPED_TRACE(stored);
        TroopSpec spec;
        spec.ticksPerGrid = stored;
        MakeBattle(12, 20, {spec});
        EXPECT_EQ(Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1, 1).TicksPerGrid(), read);
        troops->ClearAllTroops();
    }
}

TEST_F(TroopTest, CommanderAdditionsApplyOnlyOnceTheBattleHasStartedAndNeverCarryLife)
{
    MakeSwordBattle();
    auto commander = AddCommander(PLAYER, {5, 15});
    TroopAttribute addition;
    // Set by hand because a difference read leaves life alone. For the same reason the 50 in the
    // JSON has no effect, and life stays at 100 below.
    addition.Live = 0;
    addition.LoadDiffDatas(nlohmann::ordered_json{{"attack", 5}, {"live", 50}, {"range", 1}});
    commander->additions[TroopType::SWORDSMAN] = addition;

    Troop& setUp = Deploy(PLAYER, TroopType::SWORDSMAN, {5, 15}, 1, 1);
    // Before Start this call must change nothing, so the attack is still 10.
    troops->AddWBAttrsAdditionToExitsTroops();
    EXPECT_EQ(setUp.DynamicAttr().Attack, 10);

    Start();
    Troop& later = Deploy(PLAYER, TroopType::SWORDSMAN, {6, 15}, 1, 1);
    // A troop deployed after Start gets the addition with no further call: 10 + 5 = 15.
    EXPECT_EQ(later.DynamicAttr().Attack, 15);
    EXPECT_EQ(later.DynamicAttr().Live, 100);
    // One more cell of range lowers the threshold by 20, here from 400 to 380.
    EXPECT_EQ(later.DynamicAttr().AttackablePFPoint, 380);
    // Troops placed during set-up get the addition through this call, once the battle is running.
    troops->AddWBAttrsAdditionToExitsTroops();
    EXPECT_EQ(setUp.DynamicAttr().Attack, 15);
    EXPECT_EQ(setUp.DynamicAttr().Live, 100);
}

}  // namespace
