/*
 * Numbers the spells a player can cast and pairs each with the text name the enum name helpers
 * look up.
 */
#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// The spells a player can cast.
enum class MagicType : std::int32_t {
    FIRE = 0,
    HEAL = 1,
    ROCK = 2,
};

template <>
struct EnumNameTable<MagicType> {
    static constexpr std::array<EnumNameEntry<MagicType>, 3> entries{{
        {MagicType::FIRE, "FIRE"},
        {MagicType::HEAL, "HEAL"},
        {MagicType::ROCK, "ROCK"},
    }};
};
