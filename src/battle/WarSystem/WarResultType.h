/*
 * Defines the possible outcomes of a battle and pairs each with its text in a compile-time name
 * table.
 */
#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// How a battle ended; NONE while it is undecided.
enum class WarResultType : std::int32_t {
    // Zero, so a value-initialised result reads as undecided.
    NONE = 0,
    PLAYER_WIN = 1,
    OPPONENT_WIN = 2,
    DRAW = 3,
};

template <>
struct EnumNameTable<WarResultType> {
    static constexpr std::array<EnumNameEntry<WarResultType>, 4> entries{{
        {WarResultType::NONE, "NONE"},
        {WarResultType::PLAYER_WIN, "PLAYER_WIN"},
        {WarResultType::OPPONENT_WIN, "OPPONENT_WIN"},
        {WarResultType::DRAW, "DRAW"},
    }};
};
