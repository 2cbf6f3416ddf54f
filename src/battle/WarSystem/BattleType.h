#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// Every battle the game sets up is a CAMPAIGN battle.
enum class BattleType : std::int32_t {
    CAMPAIGN = 0,
    PVP = 1,
};

template <>
struct EnumNameTable<BattleType> {
    static constexpr std::array<EnumNameEntry<BattleType>, 2> entries{{
        {BattleType::CAMPAIGN, "CAMPAIGN"},
        {BattleType::PVP, "PVP"},
    }};
};
