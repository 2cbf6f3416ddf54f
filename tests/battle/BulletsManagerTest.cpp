/*
 * Follows projectiles through BulletsManager: registering kinds, applying their data, firing, aim
 * error, flight, landing and return to the pool. Most tests apply the fixture's projectile data,
 * load a random table, fire, then move the fixture's tick and run the projectile step. Applying
 * the data also shuffles the aim error list and so uses up random draws, which makes the order of
 * those two steps matter. Ticks, draws and pool sizes are compared as exact numbers.
 */
#include "battle/WarSystem/Bullets/BulletsManager.h"

#include <gtest/gtest.h>

#include "battle/CombatFixture.h"
#include "support/RecordingPresentation.h"

namespace {

using WarPos = WarUtils::WarPos;

class BulletsManagerTest : public CombatFixture {
protected:
    // Passes on whether the manager fired at all. The default attack of 30 enters the hurt that
    // the landing test expects.
    bool Fire(BulletType type, WarPos from, WarPos to, bool isPlayer = true, int attack = 30)
    {
        return bullets->CreateBullet(type, attack, 10, 5, 0, 0, from, engine::Vector3::zero(), to, 1, isPlayer);
    }
};

TEST_F(BulletsManagerTest, ErrorTableIsOneShuffleOfSevenDrawsWithNoErrorFirst)
{
    // Loaded before the data is applied, because the shuffle draws while ApplyProjectiles runs.
    // The last two values stay unused.
    UseRandomTable({3, 7, 1, 0, 5, 2, 6, 4, 9});
    ApplyProjectiles();
    EXPECT_EQ(MyRandom::RandomSeedsIndex(), 7) << "the full shuffle of eight offsets draws seven values";

    // The same shuffle by hand: (0, 0) then goes to index 0 and the first shuffled offset to the end.
    MFList<WarPos> expected;
    // Must list the eight neighbour offsets in the manager's own starting order; a shuffle of the
    // same draws gives another result from another order.
    expected.Add({{-1, 1}, {-1, 0}, {-1, -1}, {1, 1}, {1, 0}, {1, -1}, {0, 1}, {0, -1}});
    // Loading the same table again rewinds the stream, so the shuffle by hand sees the same seven
    // values.
    UseRandomTable({3, 7, 1, 0, 5, 2, 6, 4, 9});
    expected.Shuffle();

    const MFList<WarPos>& table = bullets->BulletErrorList();
    ASSERT_EQ(table.size, 9);
    EXPECT_EQ(table[0], WarPos(0, 0));
    for (int i = 1; i < 8; ++i) EXPECT_EQ(table[i], expected[i]) << "index " << i;
    // Nine entries in all: no error at 0, shuffled offsets 1 to 7 in their places, and shuffled
    // offset 0 moved to index 8.
    EXPECT_EQ(table[8], expected[0]);
}

TEST_F(BulletsManagerTest, AimErrorIndexFollowsTheDrawAndDistance)
{
    ApplyProjectiles();
    struct Case {
        const char* name;
        int distance;
        long long draw;
        int index;
    };
    // The draws sit on both sides of the limits. From distance 5 a draw of 299 still hits and 300
    // takes the first wrong cell; at distance 3 the same step lies between 579 and 580. A draw of
    // 1000 reaches index 8, the last of the list.
    const Case cases[] = {
        {"far, 250 hits", 5, 250, 0},    {"far, 299 hits", 5, 299, 0},   {"far, 300 misses", 5, 300, 1},
        {"far, 950 at 7", 5, 950, 7},    {"far, 1000 at 8", 9, 1000, 8}, {"near, 579 hits", 3, 579, 0},
        {"near, 580 misses", 3, 580, 1}, {"near, 999 at 7", 4, 999, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewinds the stream for each case, so the case's value is the next one drawn and the
        // index afterwards counts the draws of this call alone.
        UseRandomTable({c.draw});
        EXPECT_EQ(bullets->GetBulletError(c.distance), bullets->BulletErrorList()[c.index]);
        EXPECT_EQ(MyRandom::RandomSeedsIndex(), 1) << "one draw";
    }
}

TEST_F(BulletsManagerTest, OneDrawPerShotOnlyAboveDistanceTwoWithAllowError)
{
    ApplyProjectiles();
    struct Case {
        const char* name;
        BulletType type;
        WarPos target;
        int draws;
    };
    // Shots start at {2, 5}. The target {2, 8} is 3 columns away and costs a draw, while {2, 7} is
    // 2 away and costs none. The blow at distance 7 shows that a kind without allowed error leaves
    // the stream alone too.
    const Case cases[] = {
        {"arrow at 3", BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET, {2, 8}, 1},
        {"arrow at 7", BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET, {2, 2}, 1},
        {"arrow at 2", BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET, {2, 7}, 0},
        {"arrow at 1", BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET, {3, 6}, 0},
        {"blow at 7 (no error)", BulletType::NORMAL_SINGLE_NO_MAT_BULLET, {2, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to follow ApplyProjectiles, whose shuffle would otherwise be counted in the index
        // checked below.
        UseRandomTable({999, 999});
        ASSERT_TRUE(Fire(c.type, {2, 5}, c.target));
        EXPECT_EQ(MyRandom::RandomSeedsIndex(), c.draws);
    }
}

TEST_F(BulletsManagerTest, FlightLastsDistanceOverSpeedPlusOneTick)
{
    ApplyProjectiles();
    tick = 10;
    UseRandomTable({0});
    ASSERT_TRUE(Fire(BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET, {2, 9}, {2, 2}));
    ASSERT_TRUE(Fire(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, {2, 9}, {2, 2}));
    // Fired at tick 10 over 7 cells at speed 2: the whole division gives 3, one more tick makes 4,
    // so it lands at 14.
    EXPECT_EQ(bullets->FiredBullet(0)->ExpectedHitTick(), 14) << "7 / 2 + 1";
    EXPECT_EQ(bullets->FiredBullet(0)->TargetPos(), WarPos(2, 2)) << "a draw of 0 never misses";
    EXPECT_EQ(bullets->FiredBullet(1)->ExpectedHitTick(), 11) << "speed 0 lands on the next tick";

    // The tick is still 10 here, so both projectiles must stay in the air.
    RunBulletsTick();
    EXPECT_EQ(bullets->FiredBulletsCount(), 2) << "nothing lands on its firing tick";
    // The loop counts with the fixture's own tick, which moves the battle clock. The blow lands at
    // 11 and leaves one projectile, and the arrow lands at 14 and leaves none.
    for (tick = 11; tick <= 14; ++tick) {
        RunBulletsTick();
        EXPECT_EQ(bullets->FiredBulletsCount(), tick < 14 ? 1 : 0) << "tick " << tick;
    }
}

TEST_F(BulletsManagerTest, DirectionIsThatOfTheAimedCell)
{
    ApplyProjectiles();
    // At distance 5 a draw of 950 takes index 7 of the error list, which is never the zero offset,
    // so the arrow surely goes to a wrong cell.
    UseRandomTable({950});
    ASSERT_TRUE(Fire(BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET, {6, 1}, {6, 6}));
    ASSERT_TRUE(Fire(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, {4, 4}, {4, 4}, true));
    ASSERT_TRUE(Fire(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, {4, 4}, {4, 4}, false));
    ASSERT_TRUE(Fire(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, {4, 4}, {1, 9}, false));

    // Read from the manager rather than written out, because the offset at index 7 depends on the
    // shuffle.
    const WarPos error = bullets->BulletErrorList()[7];
    EXPECT_EQ(bullets->FiredBullet(0)->TargetPos(), WarPos(6 + error.Row, 6 + error.Col));
    EXPECT_EQ(bullets->FiredBullet(0)->BulletDir(), WarPos(0, 1)) << "kept from the aimed cell";
    EXPECT_EQ(bullets->FiredBullet(1)->BulletDir(), WarPos(0, -1)) << "own cell, player side";
    EXPECT_EQ(bullets->FiredBullet(2)->BulletDir(), WarPos(0, 1)) << "own cell, opponent side";
    // From {4, 4} to {1, 9} the difference is (-3, 5), and the direction keeps just the signs.
    EXPECT_EQ(bullets->FiredBullet(3)->BulletDir(), WarPos(-1, 1));
}

TEST_F(BulletsManagerTest, LandingHitsTheCellAndOffFieldLandingHurtsNobody)
{
    ApplyProjectiles();
    // Starts with 1000 live and no defense, so a hurt of 150 leaves it alive and in its cell.
    HitTroop enemy(10000001, false, scene.get(), {3, 3});
    ASSERT_TRUE(Fire(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, {3, 4}, {3, 3}));
    // Row -1 lies outside the field. The shot is accepted all the same and has to be cleared away
    // on landing like the other.
    ASSERT_TRUE(Fire(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, {0, 0}, {-1, 0}));
    tick = 1;
    RunBulletsTick();
    EXPECT_EQ(enemy.attacked, 1);
    EXPECT_EQ(enemy.lastHurt, 5 * 30) << "period x (attack - defense 0)";
    EXPECT_EQ(bullets->FiredBulletsCount(), 0) << "both removed on their landing tick";
}

TEST_F(BulletsManagerTest, PoolGrowsByTenAndGetsEveryProjectileBack)
{
    ApplyProjectiles();
    EXPECT_EQ(bullets->FreeBulletsCount(), 300);
    // One shot more than the pool holds. It grows from 300 to 310, and 310 less 301 in flight
    // leaves 9 free.
    for (int i = 0; i < 301; ++i) ASSERT_TRUE(Fire(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, {1, 1}, {1, 2}));
    EXPECT_EQ(bullets->TotalBulletsCount(), 310);
    EXPECT_EQ(bullets->FreeBulletsCount(), 9);
    tick = 1;
    // These projectiles have speed 0 and were fired at tick 0, so a single step at tick 1 lands
    // them all.
    RunBulletsTick();
    EXPECT_EQ(bullets->FreeBulletsCount(), 310);
    EXPECT_EQ(bullets->TotalBulletsCount(), 310) << "steady state reuses the pool";
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(Fire(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, {1, 1}, {1, 2}));
    EXPECT_EQ(bullets->TotalBulletsCount(), 310);
}

TEST_F(BulletsManagerTest, ProjectilesFlyingAtTheEndNeverLandAndGoBackToThePool)
{
    ApplyProjectiles();
    HitTroop enemy(10000001, false, scene.get(), {3, 3});
    ASSERT_TRUE(Fire(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, {3, 4}, {3, 3}));
    // Comes before the landing tick, so the shot is still in the air when the manager is cleared.
    bullets->ClearAllBullets();  // the battle enters its going-to-end state
    tick = 1;
    RunBulletsTick();
    EXPECT_EQ(enemy.attacked, 0);
    EXPECT_EQ(bullets->FiredBulletsCount(), 0);
    // Compared with the total rather than a fixed number, so a projectile dropped on the way shows
    // up as a difference.
    EXPECT_EQ(bullets->FreeBulletsCount(), bullets->TotalBulletsCount()) << "no projectile is lost";
}

TEST_F(BulletsManagerTest, KindWithoutDataDoesNotFire)
{
    BulletData::Table table;
    table[BulletType::NORMAL_SINGLE_NO_MAT_BULLET] =
        Projectile(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, AttackStyle::NORMAL_SINGLE, 0, false);
    MFList<std::int32_t> colors;
    colors.Add(1);
    // The fire spell is registered but has no row in the table, so applying the data must name it
    // in the log, and firing it must be refused.
    bullets->RegisterBulletType(BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET, colors);
    bullets->ApplyWarDatas(std::move(table));
    EXPECT_TRUE(quiet.Contains("ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET"));
    EXPECT_FALSE(Fire(BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET, {1, 1}, {1, 2}));
    EXPECT_EQ(bullets->FiredBulletsCount(), 0);
}

TEST_F(BulletsManagerTest, RegisteringKeepsOrderAndAddsOnlyNewColours)
{
    MFList<std::int32_t> first;
    first.Add({1, 2});
    MFList<std::int32_t> second;
    second.Add({2, 3});
    bullets->RegisterBulletType(BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET, first);
    bullets->RegisterBulletType(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, second);
    bullets->RegisterBulletType(BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET, second);
    ASSERT_EQ(bullets->BulletTypeList().size, 2);
    EXPECT_EQ(bullets->BulletTypeList()[0], BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET);
    // The arrow was registered with {1, 2} and then with {2, 3}: 2 is already there and 3 joins at
    // the end, giving {1, 2, 3}.
    const MFList<std::int32_t>& colors = bullets->RelatedColorIds(BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET);
    ASSERT_EQ(colors.size, 3);
    EXPECT_EQ(colors[2], 3);
}

TEST_F(BulletsManagerTest, KindsThatFlyRegisterTheirFlyingMaterialInEveryShootersColour)
{
    BulletData::Table table;
    table[BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET] =
        Projectile(BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET, AttackStyle::NORMAL_SINGLE, 0, false);
    // Projectile() does not set the flying look, so the arrow gets it here; the blow stays without
    // one and must register nothing.
    table[BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET].HaveFlyEffect = true;
    table[BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET].FlyMatType = WarMatType::BULLET_FLY_SINGLE_GRID_ARROW;
    table[BulletType::NORMAL_SINGLE_NO_MAT_BULLET] =
        Projectile(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, AttackStyle::NORMAL_SINGLE, 0, false);
    MFList<std::int32_t> colors;
    colors.Add({1, 2});
    bullets->RegisterBulletType(BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET, colors);
    bullets->RegisterBulletType(BulletType::NORMAL_SINGLE_NO_MAT_BULLET, colors);
    auto mats = std::make_shared<RecordingWarMatRegistry>();
    // The recorder has to be in place before the data is applied, as that call makes the
    // registrations. It is taken out again right after, so later tests do not meet it.
    IWarMatManager::Install(mats);
    bullets->ApplyWarDatas(std::move(table));
    IWarMatManager::Install(nullptr);
    // Comparing the whole list also proves that no second registration was made.
    EXPECT_EQ(mats->registered, (std::vector<RecordingWarMatRegistry::Registration>{
                                    {WarMatType::BULLET_FLY_SINGLE_GRID_ARROW, {1, 2}},
                                }));
}

}  // namespace
