/*
 * Gives each sound effect a fixed number and pairs it with its spelling in an EnumNameTable,
 * through which data can name it.
 */
#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// Sound effects, named by unit and formation data.
enum class E2AudioType : std::int32_t {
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
struct EnumNameTable<E2AudioType> {
    // The size must follow the enumeration: with more entries than 10 this does not compile, and
    // with fewer the rest are zero-filled, which gives extra entries of value NONE without a name.
    static constexpr std::array<EnumNameEntry<E2AudioType>, 10> entries{{
        {E2AudioType::NONE, "NONE"},
        {E2AudioType::TAP, "TAP"},
        {E2AudioType::ATTACK_COMMON, "ATTACK_COMMON"},
        {E2AudioType::ATTACK_ARCHER, "ATTACK_ARCHER"},
        {E2AudioType::INJURED_COMMON, "INJURED_COMMON"},
        {E2AudioType::INJURED_WOOD, "INJURED_WOOD"},
        {E2AudioType::ORDER_SUCCESS, "ORDER_SUCCESS"},
        {E2AudioType::STRATEGY_MASSING_SUCCESS_COMMON, "STRATEGY_MASSING_SUCCESS_COMMON"},
        {E2AudioType::STRATEGY_MOVE_COMMON, "STRATEGY_MOVE_COMMON"},
        {E2AudioType::STRATEGY_DISMISS_COMMON, "STRATEGY_DISMISS_COMMON"},
    }};
};
