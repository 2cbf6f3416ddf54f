/*
 * Builds battle ids by adding a running number to the base of its kind, or a player id times 100
 * to an item index. Numbers are checked first, so a bad one is logged and never spills into the
 * next range.
 */
#include "battle/WarSystem/WarIdManager.h"

#include "base/Format.h"
#include "engine/core/Log.h"

namespace {

std::int32_t InRange(const char* what, std::int32_t n, std::int32_t first, std::int32_t last, std::int32_t base)
{
    if (n < first || n > last) {
        engine::Log::Error(Format("WarIdManager: {0} number {1} lies outside {2} to {3}", what, n, first, last));
        return WarIdManager::DEFAULT_PF_ITEM_ID;
    }
    return base + n;
}

}  // namespace

std::int32_t WarIdManager::TroopId(std::int32_t n)
{
    return InRange("troop", n, 1, STRATEGY_BASE_ID - TROOP_BASE_ID - 1, TROOP_BASE_ID);
}

std::int32_t WarIdManager::StrategyId(std::int32_t n)
{
    // The upper limit keeps base + n within 32 bits.
    return InRange("formation", n, 0, INT32_MAX - STRATEGY_BASE_ID, STRATEGY_BASE_ID);
}

std::int32_t WarIdManager::WarBaseId(std::int32_t n)
{
    return InRange("commander", n, 1, WAR_MAGIC_ID - WAR_BASE_BASE_ID - 1, WAR_BASE_BASE_ID);
}

std::int32_t WarIdManager::CommandItemId(std::int32_t playerId, std::int32_t index)
{
    // Leaves room for the largest index: 21474835 * 100 + 99 = 2147483599 still fits.
    constexpr std::int32_t kMaxPlayerId = (INT32_MAX - 99) / 100;
    if (playerId < 0 || playerId > kMaxPlayerId || index < 0 || index > 99) {
        engine::Log::Error(Format("WarIdManager: no command item id for player {0}, index {1}", playerId, index));
        return DEFAULT_PF_ITEM_ID;
    }
    return playerId * 100 + index;
}
