/*
 * Most functions here are one-line hand-offs to MathUtil, so their rounding, parsing and domain
 * behaviour is decided there, while tan and cos call the C++ library directly. The list forms of
 * max and min fold the header's inline two-value forms over the values. The two-value ceil checks
 * its divisor before it hands the quotient on.
 */
#include "runtime/maths/Math.h"

#include <cmath>

#include "record/MathUtil.h"

namespace runtime::maths {

float Math::random()
{
    return MathUtil::random();
}
float Math::pow(float f, float p)
{
    return MathUtil::pow(f, p);
}
// The double inputs do not make the result double: it comes back as a float, about seven
// significant digits.
float Math::pow(double f, double p)
{
    return MathUtil::pow(f, p);
}

float Math::max(const std::vector<float>& values)
{
    // An empty list gives 0, which a caller cannot tell from a list whose largest value is 0. The
    // check must precede front(), which is undefined on an empty vector.
    if (values.empty()) return 0.0f;
    float best = values.front();
    // A NaN compares false, so {1, NaN} gives 1, but {NaN, 1} stays NaN.
    for (const float value : values) best = max(best, value);
    return best;
}

float Math::min(const std::vector<float>& values)
{
    if (values.empty()) return 0.0f;
    float best = values.front();
    // For {3, -1, 2} best goes 3, -1, -1.
    for (const float value : values) best = min(best, value);
    return best;
}

float Math::round(float value)
{
    return MathUtil::Round(value);
}
double Math::round(double value)
{
    return MathUtil::Round(value);
}
std::int32_t Math::roundToInt(float value)
{
    return MathUtil::RoundToInt(value);
}
float Math::ceil(float value)
{
    return MathUtil::ceil(value);
}
double Math::ceil(double value)
{
    return MathUtil::ceil(value);
}
float Math::ceil(float a, float b)
{
    // A zero divisor of either sign gives 0 instead of an infinity or NaN; 7 and 2 pass 3.5 on.
    return b == 0.0f ? 0.0f : MathUtil::ceil(a / b);
}
std::int32_t Math::ceilToInt(float value)
{
    return MathUtil::ceilToInt(value);
}
float Math::floor(float value)
{
    return MathUtil::floor(value);
}
double Math::floor(double value)
{
    return MathUtil::floor(value);
}
std::int32_t Math::floorToInt(float value)
{
    return MathUtil::floorToInt(value);
}
float Math::abs(float value)
{
    return MathUtil::abs(value);
}
double Math::abs(double value)
{
    return MathUtil::abs(value);
}
std::int32_t Math::abs(std::int32_t value)
{
    return MathUtil::abs(value);
}

float Math::atan2(float y, float x)
{
    return MathUtil::atan2(y, x);
}
float Math::sqrt(float value)
{
    return MathUtil::sqrt(value);
}
float Math::tan(float value)
{
    return std::tan(value);
}
float Math::atan(float value)
{
    return MathUtil::atan(value);
}
float Math::acos(float value)
{
    return MathUtil::acos(value);
}
float Math::asin(float value)
{
    return MathUtil::asin(value);
}
float Math::sin(float value)
{
    return MathUtil::sin(value);
}
float Math::cos(float value)
{
    return std::cos(value);
}

std::string Math::ForceToString(const AnyValue& value)
{
    return MathUtil::ForceToString(value);
}
std::int32_t Math::ForceToInt(const NullableText& value)
{
    return MathUtil::ForceToInt(value);
}
std::int32_t Math::ParseInt(const NullableText& value)
{
    return MathUtil::ParseInt(value);
}
float Math::MillsceondToSceond(float millsceond)
{
    return MathUtil::MillsceondToSceond(millsceond);
}

}  // namespace runtime::maths
