#pragma once

#include <array>

#include "base/EnumNames.h"
#include "battle/Presentation/WarParticleType.h"

// Magic data names its effect by member name.
template <>
struct EnumNameTable<WarParticleType> {
    static constexpr std::array<EnumNameEntry<WarParticleType>, 9> entries{{
        {WarParticleType::GET_REWARDS_PARTICLE, "GET_REWARDS_PARTICLE"},
        {WarParticleType::WAVE_COMING_HINTS_PARTICLE, "WAVE_COMING_HINTS_PARTICLE"},
        {WarParticleType::GET_OCCUPIED_REWARD_PARTICLE, "GET_OCCUPIED_REWARD_PARTICLE"},
        {WarParticleType::OCCUPY_AREA_PARTICLE, "OCCUPY_AREA_PARTICLE"},
        {WarParticleType::WARBASE_PARTICLE_HIGHLIGHT_U3D, "WARBASE_PARTICLE_HIGHLIGHT_U3D"},
        {WarParticleType::INPUT_CONFIRMED_PARTICLE_U3D, "INPUT_CONFIRMED_PARTICLE_U3D"},
        {WarParticleType::MAGIC_FIRE_EFFECT_U3D, "MAGIC_FIRE_EFFECT_U3D"},
        {WarParticleType::MAGIC_HEAL_EFFECT_U3D, "MAGIC_HEAL_EFFECT_U3D"},
        {WarParticleType::MAGIC_ROCK_EFFECT_U3D, "MAGIC_ROCK_EFFECT_U3D"},
    }};
};
