#pragma once

#include <cstdint>
#include <set>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/Strategy/StrategyType.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/WarSceneRecord.h"

// What an opponent script may name of its battle, from the scene record and the script's "items":
// the battlefield's cells, its occupied areas and situation cells, and the unit types the battle
// registers (the script's "items" and the scene's own unit lists).
struct AIScriptLimits {
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::int32_t areaCount = 0;
    std::int32_t situationRows = 0;
    std::int32_t situationCols = 0;
    std::set<TroopType> troopTypes;
    std::set<StrategyType> strategyTypes;

    static AIScriptLimits From(const WarSceneRecord& scene, const nlohmann::ordered_json& script);

    bool IsCell(std::int32_t row, std::int32_t col) const { return row >= 0 && row < rows && col >= 0 && col < cols; }
    bool IsArea(std::int32_t index) const { return index >= 0 && index < areaCount; }
    bool IsSituationCell(std::int32_t row, std::int32_t col) const
    {
        return row >= 0 && row < situationRows && col >= 0 && col < situationCols;
    }
};
