#include "battle/Headless/PlayerEntries.h"

#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "battle/Headless/HeadlessBattle.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/TickManager.h"
#include "opponent/AI/OpponentAI.h"

namespace {

struct Seen {
    HeadlessCommand entry;
    bool taken = false;
};

}  // namespace

// A tap that arrives while a tick is at work waits for the tick to end, behind nothing, and the
// taps after it keep their order; one between ticks is carried out at once. Each is reported
// with the tick the clock stood at.
TEST(PlayerEntriesTest, TapsDuringATickWaitForItsEndAndKeepTheirOrder)
{
    HeadlessBattle::Options options;
    options.assetsFolder = TestBattlesAssets();
    options.opponent = OpponentAI::ForHeadlessBattle();
    HeadlessBattle battle(options);
    ASSERT_TRUE(battle.Open()) << battle.CurrentResult().error;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(battle.AdvanceTick());

    std::vector<Seen> seen;
    PlayerEntries entries;
    entries.SetObserver([&](const HeadlessCommand& entry, bool taken) { seen.push_back({entry, taken}); });

    const std::int64_t before = battle.CurTick();
    entries.Enter({0, 1, HeadlessCommand::Action::SELECT, {}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].entry.tick, before);
    EXPECT_TRUE(seen[0].taken);
    EXPECT_EQ(IPlayerItemManager::Instance()->CurSelectedItemId(), 1);

    const std::shared_ptr<TickManager> clock = TickManager::Instance();
    for (int frame = 0; frame < 100 && !clock->IsCurTickProcessing(); ++frame) battle.RunFrame();
    ASSERT_TRUE(clock->IsCurTickProcessing());
    const std::int64_t atWork = clock->CurTick();
    entries.Enter({0, 2, HeadlessCommand::Action::SELECT, {}});
    entries.Enter({0, 0, HeadlessCommand::Action::UNSELECT, {}});
    EXPECT_EQ(entries.WaitingCount(), 2u);
    EXPECT_EQ(seen.size(), 1u);

    for (int frame = 0; frame < 100 && clock->IsCurTickProcessing(); ++frame) {
        battle.RunFrame();
        entries.Update();
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(entries.WaitingCount(), 0u);
    EXPECT_EQ(seen[1].entry.itemId, 2);
    EXPECT_EQ(seen[2].entry.action, HeadlessCommand::Action::UNSELECT);
    EXPECT_EQ(seen[1].entry.tick, atWork);
    EXPECT_EQ(seen[2].entry.tick, atWork);
    EXPECT_EQ(IPlayerItemManager::Instance()->CurSelectedItemId(), -1);
}
