#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// The terrain of a battlefield cell. Scene records store it as its number, the terrain table names
// it by member name.
enum class WarTerrainType : std::int32_t {
    NORMAL = 0,
    FOREST = 1,
    MOUNTAIN = 2,
    RIVER = 3,
};

template <>
struct EnumNameTable<WarTerrainType> {
    static constexpr std::array<EnumNameEntry<WarTerrainType>, 4> entries{{
        {WarTerrainType::NORMAL, "NORMAL"},
        {WarTerrainType::FOREST, "FOREST"},
        {WarTerrainType::MOUNTAIN, "MOUNTAIN"},
        {WarTerrainType::RIVER, "RIVER"},
    }};
};

// The number of terrain types; valid terrain numbers are 0 .. WAR_TERRAIN_TYPE_COUNT - 1.
inline constexpr int WAR_TERRAIN_TYPE_COUNT = 4;
