/*
 * Numbers the sound effects and maps each to the text that data files use for it, so that EnumName
 * and ParseEnumName can convert both ways.
 */
#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// Sound effects, named by unit and formation data.
enum class AudioType : std::int32_t {
    NONE = 0,
    TAP = 1,
    ATTACK_COMMON = 2,
    ATTACK_ARCHER = 3,
    INJURED_COMMON = 4,
    INJURED_WOOD = 5,
    ORDER_SUCCESS = 6,
    STRATEGY_MASSING_SUCCESS_COMMON = 7,
    STRATEGY_MOVE_COMMON = 8,
    STRATEGY_DISMISS_COMMON = 9,
};

template <>
struct EnumNameTable<AudioType> {
    // A new enumerator needs a row here and a larger extent. Too many rows do not compile, but too
    // few leave value-initialised entries at the end of the array.
    static constexpr std::array<EnumNameEntry<AudioType>, 10> entries{{
        {AudioType::NONE, "NONE"},
        {AudioType::TAP, "TAP"},
        {AudioType::ATTACK_COMMON, "ATTACK_COMMON"},
        {AudioType::ATTACK_ARCHER, "ATTACK_ARCHER"},
        {AudioType::INJURED_COMMON, "INJURED_COMMON"},
        {AudioType::INJURED_WOOD, "INJURED_WOOD"},
        {AudioType::ORDER_SUCCESS, "ORDER_SUCCESS"},
        {AudioType::STRATEGY_MASSING_SUCCESS_COMMON, "STRATEGY_MASSING_SUCCESS_COMMON"},
        {AudioType::STRATEGY_MOVE_COMMON, "STRATEGY_MOVE_COMMON"},
        {AudioType::STRATEGY_DISMISS_COMMON, "STRATEGY_DISMISS_COMMON"},
    }};
};
