#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/WarSystem/TroopType.h"
#include "engine/core/math/Color.h"

// One player's settings for a battle: id, side, who plays it, commander type, army and colours.
// A value type; the player manager keeps one per player for the battle and its restarts.
struct PlayerInfos {
    explicit PlayerInfos(std::int32_t playerId = 0) : PlayerId(playerId) {}

    std::int32_t PlayerId = 0;
    // The side: true for the player side, false for the opponent side.
    bool IsPlayer = false;
    // The computer plays it.
    bool IsAI = false;
    // Played from this device: only such players get HUD buttons and messages.
    bool IsControlled = false;
    TroopType WBType = TroopType::DEFAULT;
    // The army: item type ids ("TROOP_" + troop type, "FORMATION_" + formation type).
    std::vector<std::string> Items;
    engine::Color MainColor;
    std::int32_t MainColorId = 0;
    engine::Color SecondColor;
    std::int32_t SecondColorId = 0;
};
