/*
 * Runs headless battles on the test assets and watches the scripted opponent through the shared
 * troop, base and score objects. One test plays up to the tick before the first order and measures
 * what the next tick changes; the other looks at the commander's target after the first tick. The
 * shared objects are read between Open and Close of the battle.
 */
#include "battle/Headless/ScriptedOpponent.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "battle/Headless/HeadlessBattle.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBase.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::ordered_json;

// The first battle with the opponent's battle space set: its 16 starting troops leave room for an
// order of 15 swordsmen (space 1 each) only when the maximum is at least 31.
std::filesystem::path AssetsWithMaxTroops(const TempFolder& folder, int maxTroops)
{
    std::filesystem::copy(TestBattlesAssets() / "DB", folder.path() / "DB", std::filesystem::copy_options::recursive);
    const std::filesystem::path scenePath = folder.path() / "DB/Scenes/Campaign 1.json";
    std::ifstream in(scenePath, std::ios::binary);
    Json scene = Json::parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    // The same path is written again below, so the reading stream lets go of the file first.
    in.close();
    scene["maxTroops"] = maxTroops;
    folder.Write("DB/Scenes/Campaign 1.json", scene.dump(2));
    return folder.path();
}

TEST(ScriptedOpponentTest, PaysForAnOrderAndTakesThePointsBackWhenItIsRefused)
{
    // An order of 15 at 10 points each costs 150, so with the income of 5 the balance moves by
    // -145. With a maximum of 20 the order would need 16 + 15 = 31 places; its cost comes back and
    // just the income remains.
    struct Row {
        const char* name;
        int maxTroops;
        int newTroops;
        int pointsChange;
    };
    // Tick 5 also brings both sides their 5 points of income.
    const std::vector<Row> rows = {
        {"room for the order", 90, 15, 5 - 15 * 10},
        {"no battle space: refunded", 20, 0, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row needs a new folder, because the recursive copy fails on files that already
        // exist. It is declared before the battle and so outlives it.
        TempFolder folder;
        HeadlessBattle::Options options;
        options.assetsFolder = AssetsWithMaxTroops(folder, row.maxTroops);
        HeadlessBattle battle(options);
        ASSERT_TRUE(battle.Open()) << battle.CurrentResult().error;
        while (battle.CurTick() < ScriptedOpponent::FIRST_DEPLOY_TICK - 1) ASSERT_TRUE(battle.AdvanceTick());
        // Both values are taken one tick before the order, so the differences below belong to that
        // single tick.
        const int troopsBefore = ITroopsManager::Instance()->OpponentActiveTroopsCount();
        const int pointsBefore = ScoreManager::Instance().GetCommandPoint(false);
        ASSERT_TRUE(battle.AdvanceTick());
        EXPECT_EQ(ITroopsManager::Instance()->OpponentActiveTroopsCount() - troopsBefore, row.newTroops);
        EXPECT_EQ(ScoreManager::Instance().GetCommandPoint(false) - pointsBefore, row.pointsChange);
        battle.Close();
    }
}

TEST(ScriptedOpponentTest, SendsItsCommanderTowardTheOtherSide)
{
    HeadlessBattle::Options options;
    options.assetsFolder = TestBattlesAssets();
    HeadlessBattle battle(options);
    ASSERT_TRUE(battle.Open()) << battle.CurrentResult().error;
    const std::shared_ptr<IWarBase> own = IWarBaseManager::Instance()->GetActiveWarBaseByCamp(false);
    const std::shared_ptr<IWarBase> enemy = IWarBaseManager::Instance()->GetActiveWarBaseByCamp(true);
    ASSERT_TRUE(own && enemy);
    // Copied before the tick, since the midpoint is worked out from the place where the commander
    // started.
    const WarUtils::WarPos start = own->CurPos();
    ASSERT_TRUE(battle.AdvanceTick());
    // Halfway from its place to the player's commander.
    EXPECT_EQ(own->TargetPos(),
              WarUtils::WarPos((start.Row + enemy->CurPos().Row) / 2, (start.Col + enemy->CurPos().Col) / 2));
    battle.Close();
}

}  // namespace
