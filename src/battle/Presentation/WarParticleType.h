#pragma once

#include <cstdint>

// The battle effects of the presentation layer's effect manager.
enum class WarParticleType : std::int32_t {
    GET_REWARDS_PARTICLE = 0,
    WAVE_COMING_HINTS_PARTICLE = 1,
    GET_OCCUPIED_REWARD_PARTICLE = 2,
    OCCUPY_AREA_PARTICLE = 3,
    WARBASE_PARTICLE_HIGHLIGHT_EMITTER = 4,
    INPUT_CONFIRMED_PARTICLE_EMITTER = 5,
    MAGIC_FIRE_EFFECT_EMITTER = 6,
    MAGIC_HEAL_EFFECT_EMITTER = 7,
    MAGIC_ROCK_EFFECT_EMITTER = 8,
};
