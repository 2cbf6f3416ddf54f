/*
 * Fires projectiles through AttackController on the battlefield of CombatFixture and reads the
 * outcome from the units' hit counters and life. A shot is queued by TryToAttack and lands when
 * the tick has moved on and RunBulletsTick is called. Hits find their units by cell, while aiming
 * finds them by id in the troop table. The formulas for hurt and healing are static and are
 * checked at the end without a battlefield.
 */
#include "battle/WarSystem/Attack/AttackController.h"

#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "battle/CombatFixture.h"

namespace {

using WarPos = WarUtils::WarPos;

class AttackControllerTest : public CombatFixture {
protected:
    void SetUp() override
    {
        CombatFixture::SetUp();
        ApplyProjectiles();
    }

    // k enemies of the player in one cell, registered for the id lookup.
    std::vector<std::unique_ptr<HitTroop>> Enemies(int k, WarPos at, std::int32_t live = 1000)
    {
        // Ids start at 10000001 on every call, so a second call in one test replaces the table
        // entries of the first. The table keeps raw pointers, so the returned vector must stay
        // alive as long as ids are looked up.
        std::vector<std::unique_ptr<HitTroop>> units;
        for (int i = 0; i < k; ++i) {
            units.push_back(std::make_unique<HitTroop>(10000001 + i, false, scene.get(), at, live));
            troops->troops[units.back()->Id()] = units.back().get();
        }
        return units;
    }

    // Shoots from the cell one column to the right of the target. The 5 passed after the 3 is the
    // factor in the expected results: a heal of 20 gives 20 * 5 = 100 life.
    void FireAndLand(BulletType type, WarPos target, int attack, bool isPlayer = true)
    {
        attack_->TryToAttack(type, attack, 3, 5, 0, 0, {target.Row, target.Col + 1}, engine::Vector3::zero(), target, 1,
                             isPlayer);
        ++tick;
        RunBulletsTick();
    }

    // FireAndLand's parameter attack hides the inherited member of that name, so the member gets a
    // second name. It is a reference because it is bound at construction and has to follow a
    // pointer assigned later.
    std::shared_ptr<AttackController>& attack_ = attack;
};

TEST_F(AttackControllerTest, NormalSingleHurtsOnlyTheFirstOfTheCell)
{
    auto units = Enemies(3, {3, 3});
    FireAndLand(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, {3, 3}, 30);
    EXPECT_EQ(units[0]->attacked, 1);
    EXPECT_EQ(units[1]->attacked, 0);
    EXPECT_EQ(units[2]->attacked, 0);
}

TEST_F(AttackControllerTest, SingleGridHitsEveryEnemyEvenWhenOneDiesOnTheWay)
{
    auto units = Enemies(3, {3, 3});
    units[2]->live = 1;  // the last of the list is hit first and leaves the cell
    FireAndLand(BulletType::ENV_MAGIC_ROCK_SINGLE_NO_MAT_BULLET, {3, 3}, 30);
    // Removing units[2] must not disturb the walk over the cell: the two units still to come are
    // neither skipped nor hit twice.
    for (const auto& unit : units) EXPECT_EQ(unit->attacked, 1) << unit->Id();
    EXPECT_TRUE(units[2]->dying);
    EXPECT_EQ(scene->GetAttackableEnemyItemListInPos({3, 3}, true).size, 2);
}

TEST_F(AttackControllerTest, MagicAddsTheLandingCellsTerrainBonusAndIgnoresDefence)
{
    auto onForest = Enemies(1, FOREST_CELL);
    onForest[0]->defense = 100;
    FireAndLand(BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET, FOREST_CELL, 20);
    EXPECT_EQ(onForest[0]->magiced, 1);
    // The forest adds 30 to the attack of 20, giving 50 * 5 = 250. If the defence of 100 counted,
    // the hurt would drop to the minimum of 5.
    EXPECT_EQ(onForest[0]->lastHurt, (20 + 30) * 5);
}

TEST_F(AttackControllerTest, SpellVolleyOfOneProjectilePerUnitHitsEachUnitOncePerProjectile)
{
    // Three units found in one cell: three projectiles, each hitting all three (nine hits).
    auto units = Enemies(3, {4, 4});
    for (int i = 0; i < 3; ++i) {
        attack_->TryToAttack(BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET, 10, 10, 1, 0, 0, {4, 4},
                             engine::Vector3::zero(), {4, 4}, 1, true);
    }
    // The three shots are all under way before the clock moves, so one run lands them together.
    tick = 1;
    RunBulletsTick();
    int hits = 0;
    for (const auto& unit : units) {
        EXPECT_EQ(unit->magiced, 3) << unit->Id();
        hits += unit->magiced;
    }
    EXPECT_EQ(hits, 9);
}

TEST_F(AttackControllerTest, HealReachesOnlyFriendsAndNeverLowersLife)
{
    HitTroop hurt(10000010, true, scene.get(), {5, 5}, 400);
    HitTroop full(10000011, true, scene.get(), {5, 5}, 1000);
    auto enemies = Enemies(1, {5, 5}, 400);
    FireAndLand(BulletType::ENV_MAGIC_HEAL_SINGLE_NO_MAT_BULLET, {5, 5}, 20);
    EXPECT_EQ(hurt.live, 400 + 20 * 5);
    EXPECT_EQ(full.live, 1000) << "capped at base life";
    EXPECT_EQ(enemies[0]->healed, 0);
    // Applied as it stands, -50 * 5 would take 250 from the 500 life reached above.
    FireAndLand(BulletType::ENV_MAGIC_HEAL_SINGLE_NO_MAT_BULLET, {5, 5}, -50);
    EXPECT_EQ(hurt.live, 500) << "a negative heal leaves life as it was";
}

TEST_F(AttackControllerTest, AimingNamesTheUnitsCellOrSkipsTheShot)
{
    auto units = Enemies(1, {2, 9});
    HitTroop gone(10000099, false, scene.get(), {7, 7});
    // This unit is in the table, so it has to be refused for its dying flag and not because its id
    // is unknown.
    gone.dying = true;
    troops->troops[gone.Id()] = &gone;
    struct Case {
        const char* name;
        std::int32_t id;
        bool found;
        WarPos cell;
    };
    const Case cases[] = {
        {"a troop", 10000001, true, {2, 9}},           {"a dying troop", 10000099, false, {0, 0}},
        {"an unknown troop", 10000050, false, {0, 0}}, {"no commander", 50001, false, {0, 0}},
        {"below every range", 42, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WarPos target{0, 0};
        EXPECT_EQ(attack_->UpdateAttackInfos({2, 2}, c.id, target), c.found);
        EXPECT_EQ(target, c.cell) << "unchanged when skipped";
    }
}

TEST(AttackFormulas, HitValues)
{
    constexpr std::int64_t big = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::int32_t got;
        std::int32_t want;
    };
    // Normal hurt is (20 - 5) * 5 = 75; a difference below 1 counts as 1, so 10 against 15 still
    // gives 5. The saturating case multiplies 2 * big by big, just under 2^63, so 64 bits hold the
    // product before it is clamped.
    const Case cases[] = {
        {"normal", AttackController::NormalHurt(20, 5, 5), 75},
        {"defence above attack still hurts period", AttackController::NormalHurt(10, 15, 5), 5},
        {"normal saturates", AttackController::NormalHurt(big, -big, big), std::numeric_limits<std::int32_t>::max()},
        {"magic", AttackController::MagicHurt(20, 5), 100},
        {"heal", AttackController::HealedLive(400, 50, 500), 450},
        {"heal capped", AttackController::HealedLive(480, 50, 500), 500},
        {"heal at full", AttackController::HealedLive(500, 50, 500), 500},
        {"negative heal", AttackController::HealedLive(400, -30, 500), 400},
        {"above cap is never lowered", AttackController::HealedLive(600, 10, 500), 600},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
    EXPECT_FALSE(AttackController::IsAttackableItem(300));
    EXPECT_TRUE(AttackController::IsAttackableItem(301));
    EXPECT_TRUE(AttackController::IsAttackableItem(500));
    EXPECT_FALSE(AttackController::IsAttackableItem(501));
}

}  // namespace
