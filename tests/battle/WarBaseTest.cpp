/*
 * Drives single commanders by hand, without the manager, to pin down their timing and damage
 * rules. Make builds one from data, and each test then sets the fixture's tick and calls
 * Update_PerTick or a hit method itself. Attack and movement each keep the next tick at which they
 * are due, and many expected values follow from how those counters advance. The remaining tests
 * cover dying, the warning message and hidden commanders.
 */
#include "battle/WarSystem/WarBase/WarBase.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "battle/CombatFixture.h"
#include "battle/WarSystem/WarBase/WarBase_NotMove.h"

namespace {

using WarPos = WarUtils::WarPos;

// Projectile data is applied for every test, before any commander shoots or Shot creates a bullet.
class WarBaseTest : public CombatFixture {
protected:
    void SetUp() override
    {
        CombatFixture::SetUp();
        ApplyProjectiles();
    }

    // Takes the data by value, so a test can alter its own copy first and the commander then
    // shares it as const.
    std::shared_ptr<WarBase> Make(WarBaseData data, WarPos at, bool isPlayer = true, bool controlled = false)
    {
        // Ids are fixed per side, so two commanders of the same side made in one test would share
        // an id.
        WarBase::Owner owner;
        owner.id = isPlayer ? 50001 : 50002;
        owner.playerId = isPlayer ? 0 : 1;
        owner.isPlayer = isPlayer;
        owner.isControlled = controlled;
        owner.mainColorId = isPlayer ? 1 : 2;
        auto shared = std::make_shared<const WarBaseData>(std::move(data));
        // Mobility selects the class: data with CanMove off gives a WarBase_NotMove, which reports
        // itself as a building.
        if (shared->CanMove)
            return std::make_shared<WarBase>(owner, shared, at, engine::Ref<engine::GameObject>(), context);
        return std::make_shared<WarBase_NotMove>(owner, shared, at, engine::Ref<engine::GameObject>(), context);
    }

    // One projectile with the given values, landed on nothing; only its values matter for a hit.
    const Bullet& Shot(int attack, int damage, int period)
    {
        bullets->CreateBullet(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, attack, damage, period, 0, 0, {0, 0},
                              engine::Vector3::zero(), {0, 1}, 1, false);
        // The bullet just created is the last fired one. The reference points into the pool, so
        // use it before bullets are cleared.
        return *bullets->FiredBullet(bullets->FiredBulletsCount() - 1);
    }
};

TEST_F(WarBaseTest, AttackDecisionsCountOnFromTheLastDueTick)
{
    struct Case {
        const char* name;
        std::int64_t firstTick;
        std::vector<std::int64_t> shots;
    };
    // After the first shot the due ticks are 4, 9, 14 and 19, whenever the updates start. Starting
    // at 12, the shots at 12, 13, 14 and 15 move the due tick to 4, 9, 14 and 19 in turn. Tick 15
    // is the last one to catch up, and the next shot waits for 19.
    const Case cases[] = {
        {"from set-up", 1, {1, 4, 9, 14, 19}},
        {"a lagging counter decides every tick until it catches up", 12, {12, 13, 14, 15, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HitTroop enemy(10000001, false, scene.get(), {5, 6});
        troops->troops[enemy.Id()] = &enemy;
        auto commander = Make(CommanderData(TroopType::WB_ARMS), {5, 5});
        std::vector<std::int64_t> shots;
        for (tick = c.firstTick; tick <= 20; ++tick) {
            const std::int32_t before = commander->ShotsCount();
            commander->Update_PerTick(tick);
            if (commander->ShotsCount() != before) shots.push_back(tick);
        }
        EXPECT_EQ(shots, c.shots);
        EXPECT_EQ(commander->AttackTargetPos(), WarPos(5, 6));
        // The enemy is a local of this loop pass, so the commander and the raw pointer in the
        // troop map must go before the next case.
        commander->Destroy();
        troops->troops.clear();
        bullets->ClearAllBullets();
    }
}

TEST_F(WarBaseTest, AnIdThatNamesNoUnitSkipsTheShot)
{
    HitTroop enemy(10000001, false, scene.get(), {5, 6});
    troops->troops[enemy.Id()] = &enemy;
    auto commander = Make(CommanderData(TroopType::WB_ARMS), {5, 5});
    tick = 1;
    commander->Update_PerTick(tick);
    ASSERT_EQ(commander->ShotsCount(), 1);
    troops->troops.clear();  // the map still holds its stamp, but no unit answers to the id
    // Tick 4 is the second due tick, so a decision really is made here and the missing shot is not
    // just a matter of waiting.
    tick = 4;
    commander->Update_PerTick(tick);
    EXPECT_EQ(commander->ShotsCount(), 1) << "no shot at the previous target cell";
    EXPECT_EQ(bullets->FiredBulletsCount(), 1);
}

// The order at tick 10 makes tick 11 due, and decisions follow every four ticks at 11, 15 and 19.
// Each new cell is entered three ticks after its decision, at 14 and 18. The decision at 19 has
// set the due tick to 23, but its cell is not yet entered.
TEST_F(WarBaseTest, WalkingDecidesEveryTicksPerGridAndEntersAtTheHalfTick)
{
    auto commander = Make(CommanderData(TroopType::WB_ARMS), {5, 5});
    tick = 10;
    commander->SetupMoveTarget({5, 9});
    EXPECT_EQ(commander->Movement().nextUpdateMovementTick, 11);
    std::vector<std::int64_t> entered;
    for (tick = 11; tick <= 19; ++tick) {
        const WarPos before = commander->CurPos();
        commander->Update_PerTick(tick);
        if (commander->CurPos() != before) entered.push_back(tick);
    }
    EXPECT_EQ(entered, (std::vector<std::int64_t>{14, 18}));
    EXPECT_EQ(commander->CurPos(), WarPos(5, 7));
    EXPECT_EQ(commander->Movement().nextUpdateMovementTick, 23);
}

TEST_F(WarBaseTest, TicksPerCellIsAtLeastOne)
{
    WarBaseData data = CommanderData(TroopType::WB_ARMS);
    // Set directly on the struct, because reading a moving commander with this value from JSON is
    // refused. Zero then has to act as one tick per cell.
    data.BaseAttr.TicksPerGrid = 0;
    auto commander = Make(data, {5, 5});
    tick = 10;
    commander->SetupMoveTarget({5, 8});
    for (tick = 11; tick <= 20; ++tick) commander->Update_PerTick(tick);
    EXPECT_EQ(commander->CurPos(), WarPos(5, 8)) << "one cell per tick, never stuck";
    EXPECT_EQ(commander->Movement().nextUpdateMovementTick, 0) << "arrived and standing";
}

TEST_F(WarBaseTest, ABlockedCommanderGivesUpItsTarget)
{
    troops->lists.erase(1);  // no candidate step toward the right
    auto commander = Make(CommanderData(TroopType::WB_ARMS), {5, 5}, true, true);
    tick = 3;
    commander->SetupMoveTarget({5, 9});
    EXPECT_TRUE(commander->HasTargetLine());
    tick = 4;
    commander->Update_PerTick(tick);
    // Giving up means the target becomes the commander's own cell. A due tick of 0 then stands for
    // no movement, and the target line goes away.
    EXPECT_EQ(commander->TargetPos(), WarPos(5, 5));
    EXPECT_EQ(commander->Movement().nextUpdateMovementTick, 0);
    EXPECT_FALSE(commander->HasTargetLine());
}

// The new target is compared with the stored one before it is clamped. (-4, 30) is stored as (0,
// 11), so giving (-4, 30) again counts as a change and restarts the timer, while (0, 11) does not.
TEST_F(WarBaseTest, TargetOutsideThePlayableRectangleIsClampedAndTakenAgain)
{
    auto commander = Make(CommanderData(TroopType::WB_ARMS), {5, 5});
    tick = 2;
    commander->SetupMoveTarget({-4, 30});
    EXPECT_EQ(commander->TargetPos(), WarPos(0, 11));
    tick = 6;
    commander->SetupMoveTarget({-4, 30});
    EXPECT_EQ(commander->Movement().nextUpdateMovementTick, 7) << "the unclamped cell differs: timer restarts";
    EXPECT_EQ(commander->LastResetTargetPosTime(), 6);
    commander->SetupMoveTarget({0, 11});
    EXPECT_EQ(commander->LastResetTargetPosTime(), 6) << "the stored cell itself is no change";
}

// A hit of 20 attack, 7 building damage and period 5 meets 5 defence. A moving commander loses 5 *
// 15 = 75, an immobile one 5 * 2 = 10, and magic takes the full 5 * 20 = 100.
TEST_F(WarBaseTest, HitValuesDependOnMobilityAndHiddenCommandersAreUntouchable)
{
    struct Case {
        const char* name;
        bool canMove;
        bool hidden;
        int kind;  // 0 attacked, 1 magic, 2 heal after a magic hit
        std::int32_t live;
    };
    const Case cases[] = {
        {"movable takes attack", true, false, 0, 500 - 5 * (20 - 5)},
        {"immobile takes building damage", false, false, 0, 500 - 5 * (7 - 5)},
        {"magic ignores defence", true, false, 1, 500 - 20 * 5},
        {"heal after magic is capped at base", true, false, 2, 500},
        {"hidden is never hurt", true, true, 0, 500},
        {"hidden is never magicked", true, true, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WarBaseData data = CommanderData(TroopType::WB_ARMS, c.canMove);
        data.IsHidden = c.hidden;
        auto commander = Make(data, {3, 3});
        EXPECT_EQ(commander->IsBuilding(), !c.canMove);
        const Bullet& bullet = Shot(20, 7, 5);
        if (c.kind == 0) commander->BeAttacked(bullet);
        // Kind 2 passes through here as well, so the heal has lost life to give back.
        if (c.kind >= 1) commander->BeMagiced(bullet);
        if (c.kind == 2) commander->BeHeal(bullet);
        EXPECT_EQ(commander->Live(), c.live);
        commander->Destroy();
    }
}

TEST_F(WarBaseTest, NegativeHealNeverLowersLife)
{
    auto commander = Make(CommanderData(TroopType::WB_ARMS), {3, 3});
    commander->BeMagiced(Shot(20, 7, 5));
    ASSERT_EQ(commander->Live(), 400);
    // Taken as it stands, -30 over a period of 5 would cost 150 life and leave 250. The heal must
    // leave 400 instead.
    commander->BeHeal(Shot(-30, 0, 5));
    EXPECT_EQ(commander->Live(), 400);
    // The factor is the share of life lost, so 400 of 500 gives 0.2 and a dead commander gives 1.
    EXPECT_FLOAT_EQ(commander->LiveBarFactor(), 1.0f - 400.0f / 500.0f);
}

// The hits come every tick, but after a warning at tick 1 the next can come at 1 + 14 = 15 and
// then at 29. Thirty hits of one point leave the commander well alive.
TEST_F(WarBaseTest, WarningIsShownAtMostOncePerFourteenTicksAndOnlyForTheControlledCommander)
{
    auto mine = Make(CommanderData(TroopType::WB_ARMS), {3, 3}, true, true);
    auto theirs = Make(CommanderData(TroopType::WB_ARMS), {8, 8}, false, false);
    std::vector<std::int64_t> shownAt;
    for (tick = 1; tick <= 30; ++tick) {
        const std::size_t before = messages->shown.size();
        mine->BeHurted(1);
        theirs->BeHurted(1);
        if (messages->shown.size() != before) shownAt.push_back(tick);
    }
    EXPECT_EQ(shownAt, (std::vector<std::int64_t>{1, 15, 29}));
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->shown[0].first, "Protect your commander!");
    EXPECT_TRUE(messages->shown[0].second);
}

TEST_F(WarBaseTest, DyingLeavesTheBattlefieldAndRecordsWhereItDied)
{
    auto commander = Make(CommanderData(TroopType::WB_ARMS), {4, 7});
    EXPECT_EQ(scene->GetAttackableFriendItemListInPos({4, 7}, true).size, 1);
    // More than the 500 life, so the commander dies inside this call. It leaves the scene lists at
    // once and does not wait for a manager to clear it.
    commander->BeHurted(600);
    EXPECT_TRUE(commander->IsDying());
    EXPECT_EQ(scene->GetAttackableFriendItemListInPos({4, 7}, true).size, 0);
    EXPECT_FLOAT_EQ(commander->LiveBarFactor(), 1.0f);
    const engine::Vector3 expected = scene->ConvertScenePosToWorldPos({4, 7}, WarUtils::WAR_BASE_WORLD_POS_Z);
    // The position is static and outlives the commander; it is compared with the world position of
    // the cell where it died.
    EXPECT_FLOAT_EQ(WarBaseManager::LAST_DEAD_WARBASE_WORLD_POS.x, expected.x);
    EXPECT_FLOAT_EQ(WarBaseManager::LAST_DEAD_WARBASE_WORLD_POS.y, expected.y);
    tick = 1;
    commander->Update_PerTick(tick);
    EXPECT_EQ(commander->ShotsCount(), 0) << "a dying commander does nothing";
}

TEST_F(WarBaseTest, HiddenCommanderIsAnAnchorOffTheBattlefield)
{
    WarBaseData data = CommanderData(TroopType::WB_HIDDEN);
    data.IsHidden = true;
    HitTroop enemy(10000001, false, scene.get(), {5, 6});
    // An enemy in the next cell gives a visible commander something to shoot at, so zero shots
    // below come from being hidden.
    troops->troops[enemy.Id()] = &enemy;
    auto commander = Make(data, {5, 5}, true, true);
    EXPECT_EQ(scene->GetAttackableFriendItemListInPos({5, 5}, true).size, 0);
    commander->SetupMoveTarget({5, 9});
    for (tick = 1; tick <= 10; ++tick) commander->Update_PerTick(tick);
    EXPECT_EQ(commander->ShotsCount(), 0);
    EXPECT_EQ(commander->CurPos(), WarPos(5, 5));
    // The order is stored although the commander itself stays at (5, 5).
    EXPECT_EQ(commander->TargetPos(), WarPos(5, 9)) << "its troops walk there";
}

}  // namespace
