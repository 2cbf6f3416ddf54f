#include "app/lib/GameStartup.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/WarSystem/Interfaces/IPlayerEntries.h"
#include "support/EngineFixture.h"

namespace {

// Counts the frames' calls to carry out what waited.
class CountingEntries final : public IPlayerEntries {
public:
    std::optional<bool> Enter(HeadlessCommand) override { return std::nullopt; }
    void EnterControl(Control) override {}
    void Update() override { ++updates; }

    int updates = 0;
};

class GameWarSceneTest : public EngineFixture {
protected:
    void TearDown() override
    {
        IPlayerEntries::Install(nullptr);
        EngineFixture::TearDown();
    }
};

}  // namespace

// A press that falls inside a tick's work waits; the game's battle scene carries it out in the
// frame that work ends, not at the player's next press.
TEST_F(GameWarSceneTest, TheBattleSceneCarriesOutWaitingEntriesEveryFrame)
{
    const auto entries = std::make_shared<CountingEntries>();
    IPlayerEntries::Install(entries);
    BuildGameWarScene();
    StepFrames(3);
    EXPECT_EQ(entries->updates, 3);
}
