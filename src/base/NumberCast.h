#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Number conversions with a defined answer for every input: out-of-range values saturate, the
// fraction drops toward zero, NaN gives 0 for integers.
namespace NumberCast {

inline float ToFloat(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    // Beyond the largest float by half its last step the value rounds to infinity.
    constexpr double kOverflow = kMax + 0x1p103;
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    if (value > kMax)
        return value < kOverflow ? std::numeric_limits<float>::max() : std::numeric_limits<float>::infinity();
    if (value < -kMax)
        return value > -kOverflow ? -std::numeric_limits<float>::max() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

inline std::int32_t ToInt32(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

inline std::int64_t ToInt64(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// The int32 nearest to value.
constexpr std::int32_t ClampToInt32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// -1, 0 or 1, as value is below, at or above zero.
template <class T>
constexpr int Sign(T value)
{
    return (T{0} < value) - (value < T{0});
}

// The low 32 bits read as a signed int.
inline std::int32_t LowBits(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Whether a double holds an int exactly (finite, no fraction, inside the int range).
inline bool IsExactInt32(double value)
{
    return std::isfinite(value) && value == std::trunc(value) && value >= -2147483648.0 && value <= 2147483647.0;
}

}  // namespace NumberCast
