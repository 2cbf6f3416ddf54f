#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// The kind of battle, which picks its victory rule.
enum class WarType : std::int32_t {
    NORMAL = 0,
    ASSAULT = 1,
    DEFENCE_WAVES = 2,
};

template <>
struct EnumNameTable<WarType> {
    static constexpr std::array<EnumNameEntry<WarType>, 3> entries{{
        {WarType::NORMAL, "NORMAL"},
        {WarType::ASSAULT, "ASSAULT"},
        {WarType::DEFENCE_WAVES, "DEFENCE_WAVES"},
    }};
};
