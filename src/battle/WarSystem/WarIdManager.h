#pragma once

#include <cstdint>

// The identifier scheme of a battle: every troop, formation, commander and magic effect has a
// unique integer, and the ranges tell them apart.
//   troops      10000000 + n, n counting from 1 in each battle
//   formations  20000000 + n, n counting from 0 in each battle
//   commanders  50001, 50002, ... the player side's first
//   command items: player id x 100 + the item's index
class WarIdManager {
public:
    static constexpr std::int32_t DEFAULT_PF_ITEM_ID = 0;
    static constexpr std::int32_t ENVIRONMENT_ID = 1;
    static constexpr std::int32_t GUIDE_SYSTEM_ID = 10;
    static constexpr std::int32_t WAR_BASE_TYPE_BASE_ID = 100;
    static constexpr std::int32_t TROOP_TYPE_BASE_ID = 1000;
    static constexpr std::int32_t WAR_BASE_BASE_ID = 50000;
    static constexpr std::int32_t WAR_MAGIC_ID = 60000;
    static constexpr std::int32_t TROOP_BASE_ID = 10000000;
    static constexpr std::int32_t STRATEGY_BASE_ID = 20000000;
    // Every magic effect carries this; nothing reads it.
    static constexpr std::int32_t MAGIC_EFFECT_ID = WAR_MAGIC_ID + 1;

    // What an attack target id names: above 9999999 a troop (a formation's id too, which then
    // finds no troop), below 50000 nothing, otherwise a commander.
    enum class AttackableKind { NONE, TROOP, WAR_BASE };

    WarIdManager() = delete;

    static constexpr AttackableKind GetAttackableKindById(std::int32_t targetId)
    {
        if (targetId > TROOP_BASE_ID - 1) return AttackableKind::TROOP;
        if (targetId < WAR_BASE_BASE_ID) return AttackableKind::NONE;
        return AttackableKind::WAR_BASE;
    }

    static constexpr bool IsTroopId(std::int32_t id) { return id > TROOP_BASE_ID && id < STRATEGY_BASE_ID; }
    static constexpr bool IsStrategyId(std::int32_t id) { return id >= STRATEGY_BASE_ID; }
    static constexpr bool IsWarBaseId(std::int32_t id) { return id > WAR_BASE_BASE_ID && id < WAR_MAGIC_ID; }

    // The id of the n-th troop (n from 1), the n-th formation (n from 0), the n-th commander
    // (n from 1); a number past the range is logged and answers DEFAULT_PF_ITEM_ID.
    static std::int32_t TroopId(std::int32_t n);
    static std::int32_t StrategyId(std::int32_t n);
    static std::int32_t WarBaseId(std::int32_t n);
    // playerId x 100 + index, index 0 .. 99; anything else is logged and answers DEFAULT_PF_ITEM_ID.
    static std::int32_t CommandItemId(std::int32_t playerId, std::int32_t index);
};
