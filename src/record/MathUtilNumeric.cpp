/*
 * Number helpers: rounding in several styles, conversions that report lost values, integer
 * division with guarded divisors, minimum and maximum over optional values, hex digits, random
 * picks and wrappers over the standard math functions. Most conversions to integers go through
 * NumberCast, while StandardSaturated serves those that must saturate and log. The checked
 * conversions return a number even when they report a failure, so callers have to look at the flag
 * or the log. Several members share their names with standard functions, so the std:: prefix
 * inside them is needed to reach the library.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Debuger.h"
#include "base/NumberCast.h"
#include "engine/core/Random.h"
#include "record/MathUtil.h"
#include "record/SecretScope.h"

namespace {

// The tolerance of the tolerant floor and ceiling; the double forms widen the float constant.
constexpr float kTolerance = 0.0001f;
constexpr double kWideTolerance = static_cast<double>(kTolerance);

// Both int32 extremes lie outside this band, so 2147483647 is reported by the checks below
// although an int can hold it.
constexpr std::int64_t kIntSafeLow = -2147483647;
constexpr std::int64_t kIntSafeHigh = 2147483646;

// Rounded away from zero to a number of decimals.
double RoundAway(double value, std::int32_t decimals)
{
    // With one decimal, 0.25 scales to 2.5, rounds to 3 and gives 0.3; -0.25 gives -0.3.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The standard conversion (nearest, ties to even) where its overflow used to reach the caller:
// saturated, NaN as 0, with a log; overflowed tells which.
template <class T>
T StandardSaturated(double value, const char* target, bool& overflowed)
{
    const double rounded = std::nearbyint(value);
    constexpr double kLow = static_cast<double>(std::numeric_limits<T>::min());
    // The upper limit is written as -kLow because that power of two is exact as a double, while
    // the largest int64 is not. NaN is tested by itself since it passes both comparisons
    // unnoticed.
    overflowed = std::isnan(rounded) || rounded < kLow || rounded >= -kLow;
    if (overflowed) {
        Debuger::LogErrorFormat(std::string("Overflow:{0} to ") + target, MathUtil::DefaultText(value));
        if (std::isnan(rounded)) return 0;
        return rounded < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    return static_cast<T>(rounded);
}

// Rounded up: a ceiling above 0, below it the negated standard conversion of the magnitude.
template <class T>
T RoundedUp(float value, const char* target)
{
    // 2.1 becomes 3, but a negative value goes to its nearest integer: -2.7 becomes -3 and -2.5
    // becomes -2. NaN fails this test and takes the lower path, where it ends as 0.
    if (value >= 0.0f) {
        const double ceiling = std::ceil(static_cast<double>(value));
        if constexpr (sizeof(T) == 4)
            return NumberCast::ToInt32(ceiling);
        else
            return NumberCast::ToInt64(ceiling);
    }
    bool overflowed = false;
    const T magnitude = StandardSaturated<T>(-static_cast<double>(value), target, overflowed);
    // A saturated magnitude stands for a value at or below the lowest T, whereas a magnitude of 0
    // here means NaN. The lowest T itself also passes this way: it is logged but comes back exact.
    if (overflowed && magnitude != 0) return std::numeric_limits<T>::min();
    return static_cast<T>(-magnitude);
}

}  // namespace

// --- Tolerant floor and ceiling ---

float MathUtil::floor(float f)
{
    // Lets a value just under an integer count as that integer: 2.99995 gives 3, not 2.
    return std::floor(f + kTolerance);
}
std::int32_t MathUtil::floorToInt(float f)
{
    return NumberCast::ToInt32(std::floor(f + kTolerance));
}
double MathUtil::floor(double f)
{
    return std::floor(f + kWideTolerance);
}
float MathUtil::ceil(float value)
{
    // The mirror of floor: 3.00005 gives 3, not 4.
    return std::ceil(value - kTolerance);
}
std::int32_t MathUtil::ceilToInt(float value)
{
    return NumberCast::ToInt32(std::ceil(value - kTolerance));
}
double MathUtil::ceil(double value)
{
    return std::ceil(value - kWideTolerance);
}

// --- Rounding ---

std::int32_t MathUtil::round(float value)
{
    // Ties go to the even neighbour in the default rounding mode, so 2.5 gives 2, while Round and
    // RoundToInt below give 3.
    return NumberCast::ToInt32(std::nearbyint(static_cast<double>(value)));
}
float MathUtil::Round(float value)
{
    return static_cast<float>(std::round(static_cast<double>(value)));
}
double MathUtil::Round(double value)
{
    return std::round(value);
}
std::int32_t MathUtil::RoundToInt(float value)
{
    return NumberCast::ToInt32(std::round(static_cast<double>(value)));
}
std::int32_t MathUtil::RoundToInt(double value)
{
    return NumberCast::ToInt32(std::round(value));
}

float MathUtil::RoundToMultipleOf(float value, float roundingValue)
{
    // A step of zero would divide by zero, so the value is returned as it is. Ties go to the even
    // multiple: 12.5 with step 5 gives 10.
    if (roundingValue == 0.0f) return value;
    return std::nearbyint(value / roundingValue) * roundingValue;
}

float MathUtil::GetClosestPowerOfTen(float positiveNumber)
{
    if (positiveNumber <= 0.0f) return 1.0f;
    // Rounds the exponent, not the number, so the switch lies near 3.16: 3 gives 1 and 4 gives 10.
    // Zero and negative input has no logarithm and gives 1 above.
    return std::pow(10.0f, std::nearbyint(std::log10(positiveNumber)));
}

std::int32_t MathUtil::GetNumberOfDecimalsForMinimumDifference(float minDifference)
{
    // Counts the decimals needed to show a step of this size: 0.02 has a logarithm of about -1.7,
    // whose floor is -2, so 2 decimals. Steps of 1 or more need none.
    const std::int32_t decimals = NumberCast::ToInt32(-std::floor(std::log10(static_cast<double>(minDifference))));
    return std::clamp(decimals, 0, 15);
}

float MathUtil::DiscardLeastSignificantDecimal(float v)
{
    const double magnitude = std::log10(std::fabs(static_cast<double>(v)));
    // Larger numbers keep fewer decimals: 100 keeps 3 and 1000 keeps 2. For 0 the logarithm is
    // minus infinity, but any clamped count still leaves 0 as 0.
    const std::int32_t decimals = std::clamp(NumberCast::ToInt32(5.0 - magnitude), 0, 15);
    return NumberCast::ToFloat(RoundAway(v, decimals));
}

float MathUtil::RoundBasedOnMinimumDifference(float valueToRound, float minDifference)
{
    // Zero has no logarithm to derive decimals from, so the size of the value itself decides
    // instead.
    if (minDifference == 0.0f) return DiscardLeastSignificantDecimal(valueToRound);
    return NumberCast::ToFloat(RoundAway(valueToRound, GetNumberOfDecimalsForMinimumDifference(minDifference)));
}

// --- Integer conversions and checks ---

std::int32_t MathUtil::toInt(float value, std::int32_t /*wei*/)
{
    return NumberCast::ToInt32(value);
}
std::int32_t MathUtil::modf(float value)
{
    return NumberCast::ToInt32(value);
}

// Both operands become integers before the remainder is taken, unlike std::fmod and unlike Fmod
// below.
std::int32_t MathUtil::fmod(float value, float value1)
{
    return quyu(NumberCast::ToInt32(value), NumberCast::ToInt32(value1));
}

std::int32_t MathUtil::fmod(double value, double value1)
{
    return quyu(NumberCast::ToInt32(value), NumberCast::ToInt32(value1));
}

// A zero divisor returns the value unchanged. The divisor -1 is answered directly because the
// lowest int % -1 overflows. The sign follows the dividend: -7 with 3 gives -1.
std::int32_t MathUtil::quyu(std::int32_t value, std::int32_t value1)
{
    if (value1 == 0) return value;
    if (value1 == -1) return 0;
    return value % value1;
}

// Division by zero gives 0. The lowest int has no positive counterpart, so dividing it by -1
// returns it unchanged; other quotients truncate, so -7 by 2 gives -3.
std::int32_t MathUtil::qumo(std::int32_t value, std::int32_t value1)
{
    if (value1 == 0) return 0;
    if (value1 == -1) return value == std::numeric_limits<std::int32_t>::min() ? value : -value;
    return value / value1;
}

std::int32_t MathUtil::ParseInt(float value, bool showLog)
{
    const std::int32_t result = NumberCast::ToInt32(value);
    // Both sides are exact as doubles, so any difference means the conversion lost something: a
    // fraction, a value out of range or NaN. Without showLog the loss passes silently.
    if (showLog && static_cast<double>(result) != static_cast<double>(value)) {
        Debuger::LogErrorFormat("parse:{0} to Int failed", SecretScope::Shown(DefaultText(value)));
    }
    return result;
}

std::int32_t MathUtil::ParseInt(double value, bool showLog)
{
    const std::int32_t result = NumberCast::ToInt32(value);
    if (showLog && static_cast<double>(result) != value) {
        Debuger::LogErrorFormat("parse:{0} to Int failed", SecretScope::Shown(DefaultText(value)));
    }
    return result;
}

// result is false for fractions, NaN, infinities and values out of range; the converted number is
// returned regardless, and a failure is logged without a switch.
std::int64_t MathUtil::ParseLong(float value, bool& result)
{
    const std::int64_t converted = NumberCast::ToInt64(value);
    // 2^63 has no long; the saturated value rounds to it as a float, so compare in range only.
    result =
        std::isfinite(value) && std::fabs(value) < 9223372036854775808.0f && static_cast<float>(converted) == value;
    if (!result) Debuger::LogErrorFormat("parse:{0} to long failed", SecretScope::Shown(DefaultText(value)));
    return converted;
}

std::int32_t MathUtil::ParseInt(std::int64_t value, bool& result)
{
    result = value >= kIntSafeLow && value <= kIntSafeHigh;
    if (!result) Debuger::LogErrorFormat("parse:{0} to long failed", value);
    return NumberCast::LowBits(value);
}

std::int32_t MathUtil::ParseIntByLong(std::int64_t value)
{
    if (value < kIntSafeLow || value > kIntSafeHigh) Debuger::LogErrorFormat("parse:{0} to Int failed", value);
    return NumberCast::LowBits(value);
}

bool MathUtil::isInt(float value)
{
    // The value must survive the trip through a 32-bit int: 3 passes, 3.5 does not, and neither
    // does 3000000000, although it is whole.
    return std::isfinite(value) && static_cast<double>(NumberCast::ToInt32(value)) == static_cast<double>(value);
}

// --- Fixed-point and time units ---

std::int32_t MathUtil::RoundedUpToInt(float value)
{
    return RoundedUp<std::int32_t>(value, "int");
}

std::int64_t MathUtil::RoundedUpToLong(float f)
{
    return RoundedUp<std::int64_t>(f, "long");
}

std::int64_t MathUtil::SecondToMil(float value)
{
    bool overflowed = false;
    // The overflow flag is dropped, so only the log shows that a result was saturated. 1.5 gives
    // 1500.
    return StandardSaturated<std::int64_t>(static_cast<double>(value * 1000.0f), "long", overflowed);
}

// --- Small arithmetic ---

std::int32_t MathUtil::abs(std::int32_t value)
{
    // Negating the lowest int would overflow, so it is returned still negative.
    if (value == std::numeric_limits<std::int32_t>::min()) return value;
    return value < 0 ? -value : value;
}

float MathUtil::abs(float value)
{
    return std::fabs(value);
}
double MathUtil::abs(double value)
{
    return std::fabs(value);
}

float MathUtil::Fmod(float value, float mod)
{
    // The sign of the value is lost in the inner fabs: -7 with 3 gives 1, the same as 7 with 3,
    // rather than a wrapped 2.
    return std::fmod(std::fabs(std::fmod(value, mod)) + mod, mod);
}

bool MathUtil::ApproxEquals(double d1, double d2)
{
    // The tolerance is a millionth of d1, so swapping the arguments can change the answer near the
    // limit. The equality test covers two zeros and equal infinities; with d1 at 0 only 0 matches.
    return d1 == d2 || std::fabs(d1 - d2) < std::fabs(d1) * 0.000001;
}

// An empty operand counts as absent, not as zero: the other one wins, and two empty ones give an
// empty result. The three overloads below follow the same rule.
std::optional<std::int32_t> MathUtil::Min(std::optional<std::int32_t> val1, std::optional<std::int32_t> val2)
{
    if (!val1) return val2;
    if (!val2) return val1;
    return std::min(*val1, *val2);
}

std::optional<std::int32_t> MathUtil::Max(std::optional<std::int32_t> val1, std::optional<std::int32_t> val2)
{
    if (!val1) return val2;
    if (!val2) return val1;
    return std::max(*val1, *val2);
}

std::optional<double> MathUtil::Min(std::optional<double> val1, std::optional<double> val2)
{
    if (!val1) return val2;
    if (!val2) return val1;
    return std::min(*val1, *val2);
}

std::optional<double> MathUtil::Max(std::optional<double> val1, std::optional<double> val2)
{
    if (!val1) return val2;
    if (!val2) return val1;
    return std::max(*val1, *val2);
}

// Takes either letter case and returns -1 for a character that is not a hex digit.
std::int32_t MathUtil::HexToInt(char h)
{
    if (h >= '0' && h <= '9') return h - '0';
    if (h >= 'a' && h <= 'f') return h - 'a' + 10;
    if (h >= 'A' && h <= 'F') return h - 'A' + 10;
    return -1;
}

char MathUtil::IntToHex(std::int32_t n)
{
    // Meant for 0 to 15, where 11 gives 'b'. The sum is done in 64 bits so that a large n cannot
    // overflow before the low byte is kept.
    const std::int64_t code = n < 10 ? '0' + static_cast<std::int64_t>(n) : 'a' + static_cast<std::int64_t>(n) - 10;
    return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
}

// --- Random draws ---

std::int32_t MathUtil::random(std::int32_t min, std::int32_t max)
{
    return engine::Random::Range(min, max);
}
std::int32_t MathUtil::random(std::int32_t value)
{
    return engine::Random::Range(0, value);
}
float MathUtil::random()
{
    return engine::Random::Value();
}
float MathUtil::random(float min, float max)
{
    return engine::Random::Range(min, max);
}
bool MathUtil::Prob_Pec(float value)
{
    return random() < value;
}

std::int32_t MathUtil::Prob_Abs(const std::vector<float>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Every entry gets its own draw and the first hit wins, so order matters. With draws
        // spread evenly over 0 to 1, a list of 0.5 and 0.5 picks index 0 half the time, index 1 a
        // quarter, and gives -1 otherwise.
        if (random() < list[i]) return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t MathUtil::Prob_Rel(const std::vector<float>& list)
{
    std::vector<float> shares = list;
    float sum = 0.0f;
    for (float weight : shares) sum += weight;
    // The previous share is already a running total when it is added, so weights 1, 1, 2 become
    // 0.25, 0.5, 1.
    for (std::size_t i = 0; i < shares.size(); ++i) shares[i] = shares[i] / sum + (i > 0 ? shares[i - 1] : 0.0f);
    for (std::size_t i = 0; i < shares.size(); ++i) {
        if (random() < shares[i]) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// --- Elementary functions ---

float MathUtil::atan(float d)
{
    return std::atan(d);
}
float MathUtil::atan2(float y, float x)
{
    return std::atan2(y, x);
}
float MathUtil::acos(float a)
{
    // Not clamped: input outside -1 to 1 gives NaN, and asin behaves the same.
    return std::acos(a);
}
float MathUtil::asin(float a)
{
    return std::asin(a);
}
float MathUtil::asin(double a)
{
    return NumberCast::ToFloat(std::asin(a));
}
float MathUtil::sin(float a)
{
    return std::sin(a);
}
float MathUtil::sqrt(float a)
{
    return std::sqrt(a);
}
double MathUtil::sqrt(double a)
{
    // The argument is narrowed to float first, so the result carries only float precision despite
    // its type; the double overload of pow narrows both arguments too.
    return std::sqrt(NumberCast::ToFloat(a));
}
float MathUtil::pow(float f, float p)
{
    return std::pow(f, p);
}
float MathUtil::pow(double f, double p)
{
    return std::pow(NumberCast::ToFloat(f), NumberCast::ToFloat(p));
}
double MathUtil::log10(double value)
{
    return std::log10(value);
}
float MathUtil::toAngle(double radian)
{
    return NumberCast::ToFloat(radian) * 57.29578f;
}

// Splits t_ between the two ends as weights that add up to 1: with 0, 10 and 2.5 they are 0.75 and
// 0.25. Nothing is clamped, so 12 gives -0.2 and 1.2, and t1_ must differ from t2_.
void MathUtil::Step(float t1_, float t2_, float t_, float& f1_, float& f2_)
{
    f1_ = (t2_ - t_) / (t2_ - t1_);
    f2_ = (t_ - t1_) / (t2_ - t1_);
}
