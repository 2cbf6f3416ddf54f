/*
 * Static number helpers on a class that cannot be instantiated. The comparisons are inline, and
 * the forms with three or four values reduce to the two-value ones from left to right. The double
 * forms of ceilToInt and floorToInt narrow to float and then share the float path.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "record/AnyValue.h"
#include "record/DataRef.h"

namespace runtime::maths {

// Script-style maths: forwarders to MathUtil (the tolerant floor and ceiling, halves away from
// zero) and to the platform's functions.
class Math {
public:
    Math() = delete;

    static constexpr float PI = static_cast<float>(3.141592653589793);
    // The largest 32-bit integer, not a floating-point infinity: adding 1 to it overflows, and as
    // a float it becomes 2147483648.
    static constexpr std::int32_t Infinity = 2147483647;
    static constexpr float SQRT2 = 1.4142135f;

    // Between 0 and 1 from the engine's random source, both ends possible.
    static float random();
    static float pow(float f, float p);
    static float pow(double f, double p);
    // The larger; a when equal.
    static std::int32_t max(std::int32_t a, std::int32_t b) { return b > a ? b : a; }
    // Two doubles, or an integer with a float, match neither two-value overload better and do not
    // compile without a cast.
    static float max(float a, float b) { return b > a ? b : a; }
    // Integers passed here turn into floats, so 16777217 is compared as 16777216.
    static float max(float a, float b, float c) { return max(max(a, b), c); }
    static float max(float a, float b, float c, float d) { return max(max(a, b, c), d); }
    static float max(const std::vector<float>& values);
    static std::int32_t min(std::int32_t a, std::int32_t b) { return b < a ? b : a; }
    static float min(float a, float b) { return b < a ? b : a; }
    static float min(float a, float b, float c) { return min(min(a, b), c); }
    static float min(float a, float b, float c, float d) { return min(min(a, b, c), d); }
    static float min(const std::vector<float>& values);

    static float round(float value);
    static double round(double value);
    static std::int32_t roundToInt(float value);
    static float ceil(float value);
    static double ceil(double value);
    // The ceiling of a ÷ b.
    static float ceil(float a, float b);
    static std::int32_t ceilToInt(float value);
    // Narrowing comes first: 2.00000001 arrives as exactly 2, so the tiny excess cannot raise the
    // result.
    static std::int32_t ceilToInt(double value) { return ceilToInt(static_cast<float>(value)); }
    static float floor(float value);
    static double floor(double value);
    static std::int32_t floorToInt(float value);
    // Narrowing can also round up: 2.99999999 arrives as 3.
    static std::int32_t floorToInt(double value) { return floorToInt(static_cast<float>(value)); }
    static float abs(float value);
    static double abs(double value);
    static std::int32_t abs(std::int32_t value);

    static float atan2(float y, float x);
    static float sqrt(float value);
    static float tan(float value);
    static float atan(float value);
    static float acos(float value);
    static float asin(float value);
    static float sin(float value);
    static float cos(float value);

    static std::string ForceToString(const AnyValue& value);
    static std::int32_t ForceToInt(const NullableText& value);
    static std::int32_t ParseInt(const NullableText& value);
    static float MillsceondToSceond(float millsceond);
};

}  // namespace runtime::maths
