#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/WarSystem/DataReport.h"
#include "opponent/AI/AIContexts.h"
#include "opponent/AI/AIParams.h"
#include "opponent/AI/AIScriptBuilder.h"
#include "opponent/support/ActionsFixture.h"

namespace {

using Move = std::pair<std::int32_t, WarUtils::WarPos>;

// A script as the builder takes it, played by the actions on the fake world: the group made in one
// sequence's context is what the later leaves of that sequence sort and move.
class AIActionsTreeTest : public ActionsFixture {};

TEST_F(AIActionsTreeTest, AGroupIsMadeWaitedForSortedAndMovedInItsSequencesContext)
{
    StrategyData& data = world.strategyDatas[StrategyType::SQUARE_CLOSE_SWORDSMAN];
    data.MType = StrategyType::SQUARE_CLOSE_SWORDSMAN;
    data.DeployCost = 50;
    world.opponentPoints = 100;
    world.AddCommander(FakeWorld::PLAYER_ID, true, {2, 18});
    const nlohmann::ordered_json script = nlohmann::ordered_json::parse(R"({
        "items": {"troops": ["SWORDSMAN"], "strategy": ["SQUARE_CLOSE_SWORDSMAN"]},
        "behaviours": {"node": "SEQUENCE", "context": "STRATEGY_IDS_GROUP", "children": [
            {"node": "NORMAL", "action": "CREATE_STRATEGIES_GROUP", "counter": 1, "params": {
                "pType": "CREATE_STRATEGIES_GROUP", "consumeCMD": 1, "infos": [
                    {"type": "SQUARE_CLOSE_SWORDSMAN", "row": 9, "col": 3},
                    {"type": "SQUARE_CLOSE_SWORDSMAN", "row": 3, "col": 12}]}},
            {"node": "NORMAL", "action": "WAITING_UNTIL_ALL_STRATEGIES_FINISH_MASSING"},
            {"node": "NORMAL", "action": "SORT_STRATEGIES_BY_FIRST_PLAYER_DISTANCE"},
            {"node": "NORMAL", "action": "STRATEGY_MOVE", "params": {
                "pType": "STRATEGY_MOVE", "index": 0, "colOffset": 2}}]}})");
    AIContexts contexts;
    AIParams params;
    DataReport report;
    std::unique_ptr<BehaviourTree> tree =
        AIScriptBuilder::Build("DB/AI/Test", script, nullptr, *actions, contexts, params, report);
    ASSERT_NE(tree, nullptr) << report.ToString();

    tree->Update();
    ASSERT_EQ(world.creations.size(), 2u);
    EXPECT_EQ(world.opponentPoints, 0);
    EXPECT_TRUE(world.moves.empty());
    for (const FakeWorld::Creation& made : world.creations) {
        world.At(made.id).status.isMassing = false;
        world.At(made.id).status.isStanding = true;
    }
    tree->Update();
    // The second formation is nearer the enemy commander: it comes first and is moved.
    const std::int32_t nearer = world.creations[1].id;
    EXPECT_EQ(world.moves, (std::vector<Move>{{nearer, {3, 14}}}));
    // The group is made only once; later passes move the nearest again.
    tree->Update();
    EXPECT_EQ(world.creations.size(), 2u);
    EXPECT_EQ(world.moves.size(), 2u);
}

}  // namespace
