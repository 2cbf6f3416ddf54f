#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <random>

#include "base/MyRandom.h"

namespace engine {

namespace {

struct RandomState {
    std::mutex mutex;
    std::optional<std::mt19937> generator;  // seeded at the first draw unless InitState came first
};

RandomState& State()
{
    // Never destroyed (draws may come during exit) and made in place, so a first draw inside a
    // battle tick asks nothing of the heap.
    alignas(RandomState) static unsigned char storage[sizeof(RandomState)];
    static RandomState* state = new (storage) RandomState();
    return *state;
}

std::uint32_t FreshSeed()
{
    try {
        std::random_device device;
        return device();
    } catch (const std::exception&) {
        // No entropy source: the clock is still different at every start.
        return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

std::uint32_t Next(RandomState& state)
{
    if (!state.generator) state.generator.emplace(FreshSeed());
    return static_cast<std::uint32_t>((*state.generator)());
}

}  // namespace

void Random::InitState(std::uint32_t seed)
{
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    state.generator.emplace(seed);
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    // Up to 2^32 - 1 values, so the span fits the generator's 32 bits.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejects the top partial block so every value is equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    std::uint64_t draw = Next(state);
    while (draw >= limit) draw = Next(state);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max)
{
    if (!std::isfinite(min) || !std::isfinite(max)) return min;
    const double low = std::min(min, max);
    const double high = std::max(min, max);
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * Value();
    // Rounding must not step outside the bounds, nor past the float range.
    return static_cast<float>(std::clamp(value, low, high));
}

float Random::Value()
{
    RandomState& state = State();
    std::uint32_t draw = 0;
    {
        std::lock_guard lock(state.mutex);
        draw = Next(state);
    }
    return static_cast<float>(static_cast<double>(draw) / std::numeric_limits<std::uint32_t>::max());
}

void Random::InstallAsMyRandomGenerator()
{
    MyRandom::SetGenerator([](int minInclusive, int maxExclusive) { return Range(minInclusive, maxExclusive); });
}

}  // namespace engine
