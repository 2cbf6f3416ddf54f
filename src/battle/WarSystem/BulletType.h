/*
 * Ties each projectile kind to the exact text that stands for it, so that a kind can be read from
 * data by name and written back the same way.
 */
#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// Projectile kinds named by unit and magic data.
enum class BulletType : std::int32_t {
    NORMAL_SINGLE_NO_MAT_BULLET = 0,
    NORMAL_SINGLE_ARROW_MAT_BULLET = 1,
    ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET = 2,
    ENV_MAGIC_ROCK_SINGLE_NO_MAT_BULLET = 3,
    ENV_MAGIC_HEAL_SINGLE_NO_MAT_BULLET = 4,
};

template <>
struct EnumNameTable<BulletType> {
    // A new enumerator needs its own entry and a larger count here; more entries than the count do
    // not compile.
    static constexpr std::array<EnumNameEntry<BulletType>, 5> entries{{
        {BulletType::NORMAL_SINGLE_NO_MAT_BULLET, "NORMAL_SINGLE_NO_MAT_BULLET"},
        {BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET, "NORMAL_SINGLE_ARROW_MAT_BULLET"},
        {BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET, "ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET"},
        {BulletType::ENV_MAGIC_ROCK_SINGLE_NO_MAT_BULLET, "ENV_MAGIC_ROCK_SINGLE_NO_MAT_BULLET"},
        {BulletType::ENV_MAGIC_HEAL_SINGLE_NO_MAT_BULLET, "ENV_MAGIC_HEAL_SINGLE_NO_MAT_BULLET"},
    }};
};
