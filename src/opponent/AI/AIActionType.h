#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/EnumNames.h"
#include "opponent/AI/AIParamsType.h"

// The actions a script names with "action" or "condition", from AIActionTypes.def.
enum class AIActionType : std::int32_t {
#define AI_ACTION(name, value, record, context) name = value,
#include "opponent/AI/AIActionTypes.def"
#undef AI_ACTION
};

inline constexpr int kAIActionTypeCount = 0
#define AI_ACTION(name, value, record, context) +1
#include "opponent/AI/AIActionTypes.def"
#undef AI_ACTION
    ;

template <>
struct EnumNameTable<AIActionType> {
    static constexpr std::array<EnumNameEntry<AIActionType>, kAIActionTypeCount> entries{{
#define AI_ACTION(name, value, record, context) {AIActionType::name, #name},
#include "opponent/AI/AIActionTypes.def"
#undef AI_ACTION
    }};
};

// The context an action needs from its enclosing sequences.
enum class AIActionContext : std::int32_t {
    // Reads none; any context may reach it.
    NONE,
    TICK_RECORD,
    COUNTER_RECORD,
    STRATEGY_ID,
    STRATEGY_IDS_GROUP,
    // One formation: a formation id, or a slot of a group.
    STRATEGY_TARGET,
};

// What an action reads: its parameter record kind (none: it reads no record) and its context.
struct AIActionInputs {
    AIActionType action;
    std::optional<AIParamsType> record;
    AIActionContext context;
};

namespace ai_action_detail {
inline constexpr std::optional<AIParamsType> NO_RECORD = std::nullopt;
}

// By action value.
inline constexpr std::array<AIActionInputs, kAIActionTypeCount> kAIActionInputs{{
#define AI_ACTION(name, value, record, context)      \
    {AIActionType::name,                             \
     [] {                                            \
         using namespace ai_action_detail;           \
         using enum AIParamsType;                    \
         return std::optional<AIParamsType>(record); \
     }(),                                            \
     AIActionContext::context},
#include "opponent/AI/AIActionTypes.def"
#undef AI_ACTION
}};

constexpr const AIActionInputs& InputsOf(AIActionType action)
{
    return kAIActionInputs[static_cast<std::size_t>(action)];
}
