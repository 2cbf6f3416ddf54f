/*
 * Turns text into numbers without throwing. The Try functions hold the syntax and report failure
 * as an empty optional; they trim, normalise what std::from_chars would not take, and demand that
 * the whole text is consumed. parseInt, parseFloat and ParseValue sit on top of them and replace a
 * failure with a default value, each with its own logging rule. Text bound for a log message
 * passes through SecretScope::Shown first.
 */
#include "record/ParseUtil.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "base/Debuger.h"
#include "base/Format.h"
#include "base/NumberCast.h"
#include "engine/core/Log.h"
#include "record/SecretScope.h"

namespace {

// Space plus the range from tab to carriage return, tested by value so that no locale has a say.
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Narrows the view without copying, so the result lives only as long as the caller's text. A text
// of nothing but white space becomes empty.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Folds ASCII letters only; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Reads a whole decimal integer of type T, or nothing. The sign handling lets "+5" through as 5
// but refuses "+-5", which from_chars would otherwise read as -5 once the plus is gone.
template <class T>
std::optional<T> TryInteger(std::string_view text)
{
    text = Trim(text);
    // from_chars takes a minus but no plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // Both tests matter: "12x" parses but stops before the end, while "2147483648" is consumed
    // completely yet out of range for 32 bits.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// For a real past the double range: whether its magnitude is above one (infinity) or below.
bool IsHuge(std::string_view digits)
{
    // Estimates the decimal position of the first nonzero digit and adds the exponent. "1e400" has
    // one integer digit, so 1 + 400 = 401 and it is huge; "0.001e-400" has two leading fraction
    // zeros, so -2 - 400 = -402 and it is not.
    std::size_t at = 0;
    int integerDigits = 0;
    int leadingFractionZeros = 0;
    bool nonzeroSeen = false;
    while (at < digits.size() && digits[at] >= '0' && digits[at] <= '9') {
        if (digits[at] != '0') nonzeroSeen = true;
        if (nonzeroSeen) ++integerDigits;
        ++at;
    }
    if (at < digits.size() && digits[at] == '.') {
        ++at;
        while (at < digits.size() && digits[at] >= '0' && digits[at] <= '9') {
            if (!nonzeroSeen && digits[at] == '0')
                ++leadingFractionZeros;
            else
                nonzeroSeen = true;
            ++at;
        }
    }
    // Reading stops once the exponent reaches 100000, so it stays below 1000000 and a long run of
    // digits cannot overflow it.
    long exponent = 0;
    if (at < digits.size() && (digits[at] == 'e' || digits[at] == 'E')) {
        ++at;
        bool negative = false;
        if (at < digits.size() && (digits[at] == '+' || digits[at] == '-')) negative = digits[at++] == '-';
        while (at < digits.size() && exponent < 100000) exponent = exponent * 10 + (digits[at++] - '0');
        if (negative) exponent = -exponent;
    }
    const long magnitude = (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
    return magnitude > 0;
}

// Picks the parser for T at compile time, which lets ParseValue be written once for its four
// number types.
template <class T>
std::optional<T> TryAs(std::string_view text)
{
    if constexpr (std::is_same_v<T, std::int32_t>)
        return ParseUtil::TryInt32(text);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return ParseUtil::TryInt64(text);
    else if constexpr (std::is_same_v<T, float>)
        return ParseUtil::TryFloat(text);
    else
        return ParseUtil::TryDouble(text);
}

// The type word in ParseValue's message; a 64-bit integer is called "long".
template <class T>
const char* TargetName()
{
    if constexpr (std::is_same_v<T, std::int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "long";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else
        return "double";
}

}  // namespace

std::optional<std::int32_t> ParseUtil::TryInt32(std::string_view text)
{
    return TryInteger<std::int32_t>(text);
}
std::optional<std::int64_t> ParseUtil::TryInt64(std::string_view text)
{
    return TryInteger<std::int64_t>(text);
}

// Works in three stages: the sign and the two symbols are handled by hand, the rest is copied into
// a clean buffer, and from_chars reads that buffer. "1,234.5" becomes "1234.5". Commas need a
// digit before them and no point or exponent, but group sizes are not checked, so "1,2" reads as
// 12.
std::optional<double> ParseUtil::TryDouble(std::string_view text)
{
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    std::string_view body = text;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    if (EqualsIgnoreCase(body, "Infinity")) return negative ? -kInfinity : kInfinity;
    if (EqualsIgnoreCase(body, "NaN")) return std::numeric_limits<double>::quiet_NaN();

    // Rebuild the text in the form from_chars takes: groups dropped, one sign in front.
    std::string digits;
    digits.reserve(body.size() + 1);
    if (negative) digits.push_back('-');
    bool inInteger = true;
    bool digitSeen = false;
    // Starting from a zero character means that a sign is accepted only straight after an exponent
    // letter; a second leading sign, as in "--5", is refused.
    char previous = '\0';
    for (char c : body) {
        if (c >= '0' && c <= '9') {
            digitSeen = true;
            digits.push_back(c);
        } else if (c == ',' && inInteger && digitSeen) {
            // A group separator: dropped.
        } else if (c == '.' && inInteger) {
            inInteger = false;
            digits.push_back(c);
        } else if ((c == 'e' || c == 'E') && digitSeen && previous != 'e' && previous != 'E') {
            inInteger = false;
            digits.push_back('e');
        } else if ((c == '+' || c == '-') && (previous == 'e' || previous == 'E')) {
            digits.push_back(c);
        } else {
            return std::nullopt;
        }
        previous = c;
    }
    double value = 0.0;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // Tested before the range error, because from_chars still reports where the number ended when
    // it is out of range. This also refuses "1e" and "1e5e3", which get through the loop above.
    if (result.ptr != last) return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves value untouched on a range error, so the result is chosen here. IsHuge
        // expects digits without a sign: "-1e400" gives minus infinity and "-1e-400" gives
        // negative zero.
        const bool huge = IsHuge(std::string_view(digits).substr(negative ? 1 : 0));
        value = huge ? kInfinity : 0.0;
        return negative ? -value : value;
    }
    // Catches a lone "+": its buffer is empty, so the end test above passes and only the error
    // code shows the failure.
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

// Takes the syntax of TryDouble and narrows the result afterwards, so both accept the same texts.
std::optional<float> ParseUtil::TryFloat(std::string_view text)
{
    const auto value = TryDouble(text);
    if (!value) return std::nullopt;
    return NumberCast::ToFloat(*value);
}

// Only a null or zero-length text is silent. A text of spaces is not empty, so it fails in
// TryInt32 and is logged when showLog is set.
std::int32_t ParseUtil::parseInt(const NullableText& value, std::int32_t defaultValue, bool showLog)
{
    if (!value || value->empty()) return defaultValue;
    if (const auto parsed = TryInt32(*value)) return *parsed;
    if (showLog) Debuger::LogErrorFormat("failed to parse:{0}", SecretScope::Shown(*value));
    return defaultValue;
}

float ParseUtil::parseFloat(const NullableText& value)
{
    if (!value || value->empty()) return 0.0f;
    if (const auto parsed = TryFloat(*value)) return *parsed;
    engine::Log::Error(Format("failed to parse:{0}", SecretScope::Shown(*value)));
    return 0.0f;
}

// The local's initial value is never what the caller sees, since the other overload writes either
// the parsed number or defaultValue.
template <class T>
T ParseUtil::ParseValue(const NullableText& s, T defaultValue)
{
    T result{};
    ParseValue<T>(s, result, defaultValue);
    return result;
}

// Returns whether the text was parsed and writes result on both paths. Unlike parseInt, it also
// reports null and empty text while enbaleLog is set.
template <class T>
bool ParseUtil::ParseValue(const NullableText& s, T& result, T defaultValue)
{
    if (s && !s->empty()) {
        if (const auto parsed = TryAs<T>(*s)) {
            result = *parsed;
            return true;
        }
    }
    if (enbaleLog) {
        // s may be null here, hence value_or. For T = std::int32_t the pattern becomes "Failed to
        // parse:{0} to int value".
        engine::Log::Error(Format(std::string("Failed to parse:{0} to ") + TargetName<T>() + " value",
                                  SecretScope::Shown(s.value_or(""))));
    }
    result = defaultValue;
    return false;
}

// The template bodies are visible only in this source file, so each supported type is instantiated
// here, matching the extern declarations in the header. A new type needs a line in both places and
// a branch in TryAs and TargetName.
template std::int32_t ParseUtil::ParseValue<std::int32_t>(const NullableText&, std::int32_t);
template std::int64_t ParseUtil::ParseValue<std::int64_t>(const NullableText&, std::int64_t);
template float ParseUtil::ParseValue<float>(const NullableText&, float);
template double ParseUtil::ParseValue<double>(const NullableText&, double);
template bool ParseUtil::ParseValue<std::int32_t>(const NullableText&, std::int32_t&, std::int32_t);
template bool ParseUtil::ParseValue<std::int64_t>(const NullableText&, std::int64_t&, std::int64_t);
template bool ParseUtil::ParseValue<float>(const NullableText&, float&, float);
template bool ParseUtil::ParseValue<double>(const NullableText&, double&, double);
