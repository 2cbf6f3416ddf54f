/*
 * Gives the listed particle types their texts in a compile-time table that specialises the shared
 * enum name template.
 */
#pragma once

#include <array>

#include "base/EnumNames.h"
#include "battle/Presentation/WarParticleType.h"

// Magic data names its effect by member name.
template <>
struct EnumNameTable<WarParticleType> {
    // Each text repeats its member's spelling, so renaming a member here also changes what the
    // magic data has to say. An added pair needs a larger array size, or the initialiser does not
    // compile.
    static constexpr std::array<EnumNameEntry<WarParticleType>, 9> entries{{
        {WarParticleType::GET_REWARDS_PARTICLE, "GET_REWARDS_PARTICLE"},
        {WarParticleType::WAVE_COMING_HINTS_PARTICLE, "WAVE_COMING_HINTS_PARTICLE"},
        {WarParticleType::GET_OCCUPIED_REWARD_PARTICLE, "GET_OCCUPIED_REWARD_PARTICLE"},
        {WarParticleType::OCCUPY_AREA_PARTICLE, "OCCUPY_AREA_PARTICLE"},
        {WarParticleType::WARBASE_PARTICLE_HIGHLIGHT_EMITTER, "WARBASE_PARTICLE_HIGHLIGHT_EMITTER"},
        {WarParticleType::INPUT_CONFIRMED_PARTICLE_EMITTER, "INPUT_CONFIRMED_PARTICLE_EMITTER"},
        {WarParticleType::MAGIC_FIRE_EFFECT_EMITTER, "MAGIC_FIRE_EFFECT_EMITTER"},
        {WarParticleType::MAGIC_HEAL_EFFECT_EMITTER, "MAGIC_HEAL_EFFECT_EMITTER"},
        {WarParticleType::MAGIC_ROCK_EFFECT_EMITTER, "MAGIC_ROCK_EFFECT_EMITTER"},
    }};
};
