#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "opponent/AI/AIContextType.h"
#include "opponent/BehaviourTree/BehaviourRecord.h"

// The small records a sequence with "context" hands to the nodes below it, so one action can leave
// a value for the next. Fresh per node, zero when made; nothing clears them afterwards.
class AIContextRecord : public BehaviourRecord {
public:
    virtual AIContextType Type() const = 0;
};

template <AIContextType K>
class AIContextRecordOf : public AIContextRecord {
public:
    static constexpr AIContextType kType = K;
    AIContextType Type() const override { return K; }
};

// GET_CUR_TICK writes it; the tick waits read it.
struct AIContext_TickRecord : AIContextRecordOf<AIContextType::TICK_RECORD> {
    std::int64_t Tick = 0;
};

// START_COUNTER and the wave countdown write it.
struct AIContext_CounterRecord : AIContextRecordOf<AIContextType::COUNTER_RECORD> {
    std::int64_t StartTick = 0;
    std::int64_t Counter = 0;
};

// A formation id, written by the creating actions.
struct AIContext_StrategyId : AIContextRecordOf<AIContextType::STRATEGY_ID> {
    std::int32_t StrategyId = 0;
};

// Formation ids by slot (-1: no formation in that slot); no array until a group is created.
struct AIContext_StrategyIdsGroup : AIContextRecordOf<AIContextType::STRATEGY_IDS_GROUP> {
    std::optional<std::vector<std::int32_t>> StrategyIds;
};
