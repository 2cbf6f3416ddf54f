#pragma once

#include <cstdint>

namespace engine {

// The engine's uniform generator: std::mt19937, seeded from std::random_device unless InitState
// gives a seed. The draws are computed from the generator's raw output (not the standard
// distributions), so a seed gives the same values with every standard library. Thread-safe.
class Random {
public:
    Random() = delete;

    static void InitState(std::uint32_t seed);

    // In [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // In [min, max], both ends included (also when min > max); min when either is not finite.
    static float Range(float min, float max);
    // In [0, 1], both ends included.
    static float Value();

    // Makes MyRandom draw its table values from this generator.
    static void InstallAsMyRandomGenerator();
};

}  // namespace engine
