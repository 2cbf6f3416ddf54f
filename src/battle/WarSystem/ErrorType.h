/*
 * Numbers the reasons for refusing a command and lists their spellings in an EnumNameTable for
 * lookup by name.
 */
#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// Why a command was refused; NONE when it was accepted.
enum class ErrorType : std::int32_t {
    // Zero, so a value-initialized ErrorType{} reads as accepted.
    NONE = 0,
    AREA_IS_OCCUPIED_BY_ENEMY = 1,
    OVER_MAX_BATTLE_SPACE = 2,
    INVALID_PLAYER = 3,
    NOT_ENOUGH_CMD_POINT = 4,
    TIME_OUT = 5,
    FORMATION_EXITS = 6,
    NO_MAGIC = 7,
    TOUCH_MAGIC_ITEMS_USAGE_LIMITATION = 8,
};

template <>
struct EnumNameTable<ErrorType> {
    // A new reason needs its own entry here and a larger size; the compiler does not notice an
    // enumerator that has no entry.
    static constexpr std::array<EnumNameEntry<ErrorType>, 9> entries{{
        {ErrorType::NONE, "NONE"},
        {ErrorType::AREA_IS_OCCUPIED_BY_ENEMY, "AREA_IS_OCCUPIED_BY_ENEMY"},
        {ErrorType::OVER_MAX_BATTLE_SPACE, "OVER_MAX_BATTLE_SPACE"},
        {ErrorType::INVALID_PLAYER, "INVALID_PLAYER"},
        {ErrorType::NOT_ENOUGH_CMD_POINT, "NOT_ENOUGH_CMD_POINT"},
        {ErrorType::TIME_OUT, "TIME_OUT"},
        {ErrorType::FORMATION_EXITS, "FORMATION_EXITS"},
        {ErrorType::NO_MAGIC, "NO_MAGIC"},
        {ErrorType::TOUCH_MAGIC_ITEMS_USAGE_LIMITATION, "TOUCH_MAGIC_ITEMS_USAGE_LIMITATION"},
    }};
};
