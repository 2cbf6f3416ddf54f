#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// A formation's facing; the value is its rotation in degrees. Rows grow downwards, so UP faces decreasing rows and LEFT
// decreasing columns.
enum class StrategyOrientation : std::int32_t {
    UP = 0,
    LEFT = 90,
    DOWN = 180,
    RIGHT = -90,
};

template <>
struct EnumNameTable<StrategyOrientation> {
    static constexpr std::array<EnumNameEntry<StrategyOrientation>, 4> entries{{
        {StrategyOrientation::UP, "UP"},
        {StrategyOrientation::LEFT, "LEFT"},
        {StrategyOrientation::DOWN, "DOWN"},
        {StrategyOrientation::RIGHT, "RIGHT"},
    }};
};
