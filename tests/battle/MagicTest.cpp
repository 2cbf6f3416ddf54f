/*
 * Checks area spells from cast to end against a started battle whose collaborators record what
 * they are asked to do. The fixture seeds the two attack maps and the unit cells, and a cast reads
 * the rig's tick, so time is set before the spell is created. Each test then drives Update_PerTick
 * by hand and reads the recorded shots and particles. No unit moves or takes damage here; the
 * outcome is judged by the requests alone.
 */
#include <gtest/gtest.h>

#include "battle/PlayerItemsTestRig.h"

class MagicTest : public PlayerItemsRig {
protected:
    static constexpr WarUtils::WarPos CELL{6, 10};

    void SetUp() override
    {
        PlayerItemsRig::SetUp();
        StartBattle();
        // Two units strong enough at the cell for a range of 5 (point 400), one too weak.
        scene->PlayerAttackMap().UpdateMap(11, CELL.Row, CELL.Col, 450);
        scene->PlayerAttackMap().UpdateMap(12, CELL.Row, CELL.Col, 400);
        scene->PlayerAttackMap().UpdateMap(13, CELL.Row, CELL.Col, 399);
        scene->OpponentAttackMap().UpdateMap(21, CELL.Row, CELL.Col, 480);
        // Each id stands on a different cell, so the target of a shot tells which unit it was
        // meant for.
        attackCtrl->unitCells = {{11, {6, 11}}, {12, {7, 10}}, {13, {6, 9}}, {21, {5, 10}}};
    }

    void CastAt(std::int64_t castTick, MagicType type)
    {
        // CreateMagic takes no tick, so the clock must be set first; intervals and lifetime count
        // from this value.
        tick = castTick;
        magic->CreateMagic(type, CELL, 0);
    }
};

TEST_F(MagicTest, FireWithLiveTenAndIntervalThreeFiresOnTicks103106And109AndEndsOn110)
{
    CastAt(100, MagicType::FIRE);
    ASSERT_EQ(magic->MagicList().size(), 1u);
    // The reference points into an object the list owns and ends on tick 110, so it must not be
    // read after the loop.
    const Magic& fire = *magic->MagicList()[0];
    EXPECT_EQ(fire.Data().BaseAttr.AttackablePFPoint, 400) << "range 5";
    std::vector<std::int64_t> volleys;
    for (std::int64_t t = 101; t <= 112; ++t) {
        // Comparing the count before and after an update records a volley once, although two shots
        // go out in it.
        const std::size_t before = bullets->shots.size();
        magic->Update_PerTick(t);
        if (bullets->shots.size() != before) volleys.push_back(t);
        // The last volley at 109 must leave the spell alive; its life of 10 runs out at 100 + 10 =
        // 110.
        if (t == 109) {
            ASSERT_EQ(magic->MagicList().size(), 1u);
        }
    }
    EXPECT_EQ(volleys, (std::vector<std::int64_t>{103, 106, 109}));
    EXPECT_TRUE(magic->MagicList().empty()) << "ended and destroyed on tick 110";
}

TEST_F(MagicTest, VolleySendsOneProjectilePerUnitFoundAimedAtItsCell)
{
    CastAt(100, MagicType::FIRE);
    magic->Update_PerTick(103);
    // The bound is inclusive: strengths 450 and 400 reach the point of 400, while 399 misses it by
    // one.
    ASSERT_EQ(bullets->shots.size(), 2u) << "the unit below the point is not hit";
    EXPECT_EQ(bullets->shots[0].target, (WarUtils::WarPos{6, 11}));
    EXPECT_EQ(bullets->shots[1].target, (WarUtils::WarPos{7, 10}));
    for (const auto& shot : bullets->shots) {
        EXPECT_EQ(shot.type, BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET);
        EXPECT_EQ(shot.attack, 20);
        EXPECT_EQ(shot.damage, 15);
        EXPECT_EQ(shot.period, 3);
        EXPECT_EQ(shot.from, CELL);
        EXPECT_EQ(shot.colorId, PlayerManager::PLAYER_MAIN_COLOR_ID);
        EXPECT_TRUE(shot.isPlayer);
    }
}

TEST_F(MagicTest, HealOfThePlayerSideLooksAmongTheOwnUnits)
{
    CastAt(100, MagicType::HEAL);
    ASSERT_EQ(magic->MagicList().size(), 1u);
    // A healing spell reads the opposing side's map, because the caster's own units are the ones
    // listed there. Unit 21 with 480 is the single entry, so one shot goes to its cell.
    EXPECT_FALSE(magic->MagicList()[0]->UsesPlayerAttackMap());
    magic->Update_PerTick(102);
    ASSERT_EQ(bullets->shots.size(), 1u);
    EXPECT_EQ(bullets->shots[0].target, (WarUtils::WarPos{5, 10}));
}

TEST_F(MagicTest, IdThatNamesNoUnitSendsNothing)
{
    // Id 11 stays in the attack map with 450 but no longer has a cell. It must be skipped without
    // stopping the shot at unit 12.
    attackCtrl->unitCells.erase(11);
    CastAt(100, MagicType::FIRE);
    magic->Update_PerTick(103);
    ASSERT_EQ(bullets->shots.size(), 1u);
    EXPECT_EQ(bullets->shots[0].target, (WarUtils::WarPos{7, 10}));
}

TEST_F(MagicTest, EffectShowsWhileTheMagicLivesAndStopsWhenItEnds)
{
    // Drops whatever starting the battle recorded, so that index 0 is the spell's own effect.
    particles->created.clear();
    CastAt(100, MagicType::FIRE);
    ASSERT_EQ(particles->created.size(), 1u);
    EXPECT_EQ(particles->created[0].type, WarParticleType::MAGIC_FIRE_EFFECT_EMITTER);
    EXPECT_TRUE(particles->created[0].emitter) << "a magic effect is an emitter and takes the emitter form";
    for (std::int64_t t = 101; t <= 110; ++t) magic->Update_PerTick(t);
    // Comparing the whole list also proves that the effect is stopped exactly once.
    EXPECT_EQ(particles->stopped, (std::vector<int>{particles->created[0].handle}));
}
