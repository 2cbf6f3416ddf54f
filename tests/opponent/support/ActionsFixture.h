#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/MyRandom.h"
#include "opponent/AI/AIActions.h"
#include "opponent/AI/AIContextRecords.h"
#include "opponent/AI/AIParamsRecords.h"
#include "opponent/support/FakeWorld.h"

// The opponent's actions for the opponent side (player 1) on the fake world, called as a leaf
// calls them: by name, with a context and a parameter record.
class ActionsFixture : public ::testing::Test {
protected:
    using WarPos = WarUtils::WarPos;

    void TearDown() override { MyRandom::ResetForTest(); }

    BehaviourStatus Run(AIActionType action, BehaviourRecord* context = nullptr, BehaviourRecord* params = nullptr)
    {
        return ((*actions).*AIActions::HandlerOf(action))(context, params);
    }
    BehaviourStatus Run(AIActionType action, BehaviourRecord& context, BehaviourRecord& params)
    {
        return Run(action, &context, &params);
    }

    // A fresh provider: it takes the own commander present now.
    void Rebuild(bool isPlayerSide = false)
    {
        actions = std::make_unique<AIActions>(world, isPlayerSide ? FakeWorld::PLAYER_ID : FakeWorld::OPPONENT_ID,
                                              isPlayerSide);
    }

    static std::unique_ptr<AIContext_StrategyIdsGroup> Group(std::vector<std::int32_t> ids)
    {
        auto group = std::make_unique<AIContext_StrategyIdsGroup>();
        group->StrategyIds = std::move(ids);
        return group;
    }
    static std::unique_ptr<AIContext_StrategyId> One(std::int32_t id)
    {
        auto one = std::make_unique<AIContext_StrategyId>();
        one->StrategyId = id;
        return one;
    }

    FakeWorld world;
    std::unique_ptr<AIActions> actions = std::make_unique<AIActions>(world, FakeWorld::OPPONENT_ID, false);
};
