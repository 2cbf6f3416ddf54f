#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// How a landing projectile treats the units of its cell; the projectile table names it by member
// name. The attack controller keeps one landing rule per style.
enum class AttackStyle : std::int32_t {
    NORMAL_SINGLE = 0,
    SINGLE_GRID = 1,
    ENV_MAGIC_SINGLE_GRID = 2,
    ENV_HEAL_SINGLE_GRID = 3,
};

template <>
struct EnumNameTable<AttackStyle> {
    static constexpr std::array<EnumNameEntry<AttackStyle>, 4> entries{{
        {AttackStyle::NORMAL_SINGLE, "NORMAL_SINGLE"},
        {AttackStyle::SINGLE_GRID, "SINGLE_GRID"},
        {AttackStyle::ENV_MAGIC_SINGLE_GRID, "ENV_MAGIC_SINGLE_GRID"},
        {AttackStyle::ENV_HEAL_SINGLE_GRID, "ENV_HEAL_SINGLE_GRID"},
    }};
};
