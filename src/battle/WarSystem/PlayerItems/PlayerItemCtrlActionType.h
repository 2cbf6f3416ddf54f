/*
 * Defines the three formation actions, cast to and from integers in command records, and the table
 * that names each.
 */
#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// The action of a formation card's command record ("t").
enum class PlayerItemCtrlActionType : std::int32_t {
    CREATE_FORMATION = 0,
    MOVE_FORMATION = 1,
    DISMISS_FORMATION = 2,
};

template <>
struct EnumNameTable<PlayerItemCtrlActionType> {
    // The array size is written out, so a new action needs an entry and a larger count.
    static constexpr std::array<EnumNameEntry<PlayerItemCtrlActionType>, 3> entries{{
        {PlayerItemCtrlActionType::CREATE_FORMATION, "CREATE_FORMATION"},
        {PlayerItemCtrlActionType::MOVE_FORMATION, "MOVE_FORMATION"},
        {PlayerItemCtrlActionType::DISMISS_FORMATION, "DISMISS_FORMATION"},
    }};
};
