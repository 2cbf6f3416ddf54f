/*
 * Turns a context name from a script into a fresh record owned by the caller: GetContext parses
 * the name, Create picks the matching struct, and an unknown name gives null.
 */
#include "opponent/AI/AIContexts.h"

std::unique_ptr<BehaviourRecord> AIContexts::GetContext(std::string_view name)
{
    const std::optional<AIContextType> type = ParseEnumName<AIContextType>(name);
    if (!type) return nullptr;
    return Create(*type);
}

std::unique_ptr<AIContextRecord> AIContexts::Create(AIContextType type)
{
    switch (type) {
        case AIContextType::TICK_RECORD:
            return std::make_unique<AIContext_TickRecord>();
        case AIContextType::COUNTER_RECORD:
            return std::make_unique<AIContext_CounterRecord>();
        case AIContextType::STRATEGY_ID:
            return std::make_unique<AIContext_StrategyId>();
        case AIContextType::STRATEGY_IDS_GROUP:
            return std::make_unique<AIContext_StrategyIdsGroup>();
    }
    // Reached only by a number outside the enumerators, for instance after a cast.
    return nullptr;
}
