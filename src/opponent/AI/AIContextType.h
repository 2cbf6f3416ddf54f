/*
 * Pairs the number of each context record kind with its script name; AIContexts::Create turns the
 * kind into a record.
 */
#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// The context record kinds a script names with "context" or "conditionContext".
enum class AIContextType : std::int32_t {
    TICK_RECORD = 0,
    COUNTER_RECORD = 1,
    STRATEGY_ID = 2,
    STRATEGY_IDS_GROUP = 3,
};

template <>
struct EnumNameTable<AIContextType> {
    // The size is fixed, so a new kind needs a higher number here besides its entry.
    static constexpr std::array<EnumNameEntry<AIContextType>, 4> entries{{
        {AIContextType::TICK_RECORD, "TICK_RECORD"},
        {AIContextType::COUNTER_RECORD, "COUNTER_RECORD"},
        {AIContextType::STRATEGY_ID, "STRATEGY_ID"},
        {AIContextType::STRATEGY_IDS_GROUP, "STRATEGY_IDS_GROUP"},
    }};
};
