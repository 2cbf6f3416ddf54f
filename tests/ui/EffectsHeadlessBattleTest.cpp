#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "battle/Headless/HeadlessBattle.h"
#include "engine/core/math/Color.h"
#include "support/Campaign1Battle.h"
#include "ui/Effects/BattleEffects.h"

namespace {

HeadlessBattle::Options Campaign1()
{
    return Campaign1Battle(25, 400);
}

// The real effect and material managers draw from the battle's state and never change it: the
// battle with them plays tick for tick as the headless one, and they log no error on the way.
TEST(EffectsHeadlessBattleTest, ABattleWithRealEffectsPlaysAsTheHeadlessOne)
{
    const HeadlessBattle::Result headless = HeadlessBattle(Campaign1()).Run();
    ASSERT_TRUE(headless.opened) << headless.error;
    ASSERT_FALSE(headless.hashes.empty());

    HeadlessBattle::Options shown = Campaign1();
    BattleEffects effects;
    shown.installPresentation = [&effects] {
        effects = BattleEffects::Install(
            [](std::int32_t) -> std::optional<engine::Color> { return engine::Color::white(); }, nullptr);
    };
    HeadlessBattle battle(shown);
    ASSERT_TRUE(battle.Open()) << battle.CurrentResult().error;
    const int setsBuilt = effects.materials->SetCount();
    int mostEffects = 0;
    while (battle.AdvanceTick())
        mostEffects = std::max(mostEffects, effects.particles->LiveCount() + effects.particles->WaitingCount());
    battle.Close();
    BattleEffects::Uninstall();
    const HeadlessBattle::Result& withEffects = battle.CurrentResult();
    EXPECT_GT(setsBuilt, 10) << "the registered materials were built at set-up";
    EXPECT_GT(mostEffects, 0) << "effects played";
    EXPECT_TRUE(withEffects.errors.empty()) << withEffects.errors.front();
    EXPECT_EQ(withEffects.hashes, headless.hashes);
    EXPECT_EQ(withEffects.ticks, headless.ticks);
    EXPECT_EQ(withEffects.result, headless.result);
}

}  // namespace
