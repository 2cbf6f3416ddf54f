/*
 * Numbers the kinds of unit and ties each number to its name for data files, with a test that
 * picks out commanders. The values are explicit, so a member can be added without renumbering the
 * others.
 */
#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// Unit types of troops, commanders (WB_*) and obstacles; data files name them by member name.
enum class TroopType : std::int32_t {
    DEFAULT = 0,
    SWORDSMAN = 1,
    ARCHER = 2,
    PAVISER = 3,
    AXEMAN = 4,
    PIKEMAN = 5,
    CAVALRY = 6,
    CAVALRY_ARCHER = 7,
    KNIGHT = 8,
    WB_ARMS = 9,
    WB_ARCHER = 10,
    WB_CAVALRY = 11,
    WB_HIDDEN = 12,
    OBSTACLE_WALL_FLOOR = 13,
    OBSTACLE_DOOR = 14,
};

// Holds one entry per enum member, 15 for values 0 to 14; a new member needs its own entry and a
// larger array size.
template <>
struct EnumNameTable<TroopType> {
    static constexpr std::array<EnumNameEntry<TroopType>, 15> entries{{
        {TroopType::DEFAULT, "DEFAULT"},
        {TroopType::SWORDSMAN, "SWORDSMAN"},
        {TroopType::ARCHER, "ARCHER"},
        {TroopType::PAVISER, "PAVISER"},
        {TroopType::AXEMAN, "AXEMAN"},
        {TroopType::PIKEMAN, "PIKEMAN"},
        {TroopType::CAVALRY, "CAVALRY"},
        {TroopType::CAVALRY_ARCHER, "CAVALRY_ARCHER"},
        {TroopType::KNIGHT, "KNIGHT"},
        {TroopType::WB_ARMS, "WB_ARMS"},
        {TroopType::WB_ARCHER, "WB_ARCHER"},
        {TroopType::WB_CAVALRY, "WB_CAVALRY"},
        {TroopType::WB_HIDDEN, "WB_HIDDEN"},
        {TroopType::OBSTACLE_WALL_FLOOR, "OBSTACLE_WALL_FLOOR"},
        {TroopType::OBSTACLE_DOOR, "OBSTACLE_DOOR"},
    }};
};

// Commander types are the WB_* members.
constexpr bool IsWarBaseTroopType(TroopType type)
{
    // Compares members one by one, not by a range, so a new commander type must be added here as
    // well.
    return type == TroopType::WB_ARMS || type == TroopType::WB_ARCHER || type == TroopType::WB_CAVALRY ||
           type == TroopType::WB_HIDDEN;
}
