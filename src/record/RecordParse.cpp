#include "record/RecordParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "base/Debuger.h"
#include "base/Format.h"
#include "engine/core/Log.h"
#include "record/DataBase.h"
#include "record/NumberCast.h"
#include "record/SecretScope.h"

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";

// The range from '\t' to '\r' also takes in line feed, vertical tab and form feed. The test is
// fixed to ASCII, so unlike std::isspace it depends on no locale and accepts negative chars.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // The result still points into the caller's text, so it must not outlive it.
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        // Folds ASCII letters only: 'T' is 84, and 84 - 65 + 97 is 116, which is 't'. Other bytes
        // have to match exactly.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <class T>
std::optional<T> TryInteger(std::string_view text)
{
    text = Trim(text);
    // std::from_chars takes a leading minus but no plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would be read as -5 once the plus is gone.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // The whole text must be used up and the number must fit T. As a 32-bit integer, "12a" stops
    // early and "3000000000" is out of range, so both give nullopt.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// For a real past the double range: whether its magnitude is above one (infinity) or below.
bool IsHuge(std::string_view digits)
{
    // Estimates the power of ten: the count of integer digits after leading zeros, or else minus
    // the zeros right after the point, plus the exponent. "12e400" gives 2 + 400 and is huge;
    // "0.001e-400" gives -2 - 400 and is not. A rough count is enough, because the caller asks
    // only about numbers already outside the double range.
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
            // Zeros count only until the first nonzero digit of the whole number: 0.05 has one,
            // 0.50 has none.
            if (!nonzeroSeen && digits[at] == '0') ++leadingFractionZeros;
            else nonzeroSeen = true;
            ++at;
        }
    }
    long exponent = 0;
    if (at < digits.size() && (digits[at] == 'e' || digits[at] == 'E')) {
        ++at;
        bool negative = false;
        // The loop below needs no digit test, because from_chars has already accepted the whole
        // string. It stops once the exponent reaches 100000, so a long row of digits cannot
        // overflow.
        if (at < digits.size() && (digits[at] == '+' || digits[at] == '-')) negative = digits[at++] == '-';
        while (at < digits.size() && exponent < 100000) exponent = exponent * 10 + (digits[at++] - '0');
        if (negative) exponent = -exponent;
    }
    const long magnitude = (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
    return magnitude > 0;
}

// Round half to even.
double RoundEven(double value) { return value - std::remainder(value, 1.0); }

std::string Shown(const AnyValue& value) { return SecretScope::Shown(value.ToString()); }

void LogCast(const AnyValue& value, std::string_view target, std::string_view error)
{
    // The target name is joined into the format string first, which leaves {0} and {1} for the
    // value and the error.
    Debuger::LogErrorFormat(std::string("can't cast:{0} to ") + std::string(target) + " exp:{1}", Shown(value), error);
}

// The boxed value a record converts from: its own value; a container has none to give.
bool RecordValue(const AnyValue& value, AnyValue& out, std::string& error, std::string_view target)
{
    // Callers must have checked that the value is of kind Record.
    const DataBase& record = *value.AsRecord();
    const DTokenType type = record.Type();
    // Null and Undefined are refused here too, so a record holding JSON null is an error, while an
    // AnyValue of kind None converts to 0 or false.
    if (type == DTokenType::Object || type == DTokenType::Array || type == DTokenType::Property ||
        type == DTokenType::Constructor || type == DTokenType::Null || type == DTokenType::Undefined) {
        error = Format("Can not convert {0} to {1}.", TokenTypeName(type), target);
        return false;
    }
    out = record.Value();
    return true;
}

bool ToLong(const AnyValue& value, std::int64_t low, std::int64_t high, std::int64_t& out, std::string& error,
            std::string_view target)
{
    const std::string overflow = Format("Value was either too large or too small for an {0}.", target);
    switch (value.GetKind()) {
    case AnyValue::Kind::Bool: out = value.AsBool() ? 1 : 0; return true;
    case AnyValue::Kind::Int16: out = value.AsInt16(); break;
    case AnyValue::Kind::Int32: out = value.AsInt32(); break;
    case AnyValue::Kind::Int64: out = value.AsInt64(); break;
    case AnyValue::Kind::Float:
    case AnyValue::Kind::Double: {
        const double real = value.GetKind() == AnyValue::Kind::Float ? value.AsFloat() : value.AsDouble();
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        const double rounded = RoundEven(real);
        // Expects low to be -(high + 1), so that -low is the first value too large: 2147483648 for
        // 32 bits. The 64-bit high has no exact double, which is why the test is >= against -low
        // and not > against high. NaN needs its own test because it fails both comparisons. All
        // this must come before the cast, which is undefined for a double out of range.
        if (std::isnan(real) || rounded < static_cast<double>(low) || rounded >= -static_cast<double>(low)) {
            error = overflow;
            return false;
        }
        out = static_cast<std::int64_t>(rounded);
        break;
    }
    case AnyValue::Kind::String: {
        // Parsed as 64 bits even for a narrower target, so "3000000000" for Int32 reaches the
        // range check and is reported as too large, not as badly formatted. A fraction such as
        // "1.5" is a format error.
        const auto parsed = TryInteger<std::int64_t>(value.AsString());
        if (!parsed) {
            error = kBadFormat;
            return false;
        }
        out = *parsed;
        break;
    }
    case AnyValue::Kind::Record: {
        AnyValue inner;
        if (!RecordValue(value, inner, error, target)) return false;
        if (inner.IsNone()) {
            out = 0;
            return true;
        }
        // The record's own value is converted under the same bounds, so its range is checked
        // inside this call.
        return ToLong(inner, low, high, out, error, target);
    }
    case AnyValue::Kind::None: out = 0; return true;
    }
    // Covers the cases that leave the switch by break; the others have already returned.
    if (out < low || out > high) {
        error = overflow;
        return false;
    }
    return true;
}

bool ToDouble(const AnyValue& value, double& out, std::string& error)
{
    switch (value.GetKind()) {
    case AnyValue::Kind::Bool: out = value.AsBool() ? 1.0 : 0.0; return true;
    case AnyValue::Kind::Int16: out = value.AsInt16(); return true;
    case AnyValue::Kind::Int32: out = value.AsInt32(); return true;
    // Above 2^53 a double cannot hold every integer: 9007199254740993 becomes 9007199254740992.
    case AnyValue::Kind::Int64: out = static_cast<double>(value.AsInt64()); return true;
    case AnyValue::Kind::Float: out = value.AsFloat(); return true;
    case AnyValue::Kind::Double: out = value.AsDouble(); return true;
    case AnyValue::Kind::String: {
        const auto parsed = RecordParse::TryDouble(value.AsString());
        if (!parsed) {
            error = kBadFormat;
            return false;
        }
        out = *parsed;
        return true;
    }
    // A record comes out as 0.0 with success, so a caller holding one has to read its number
    // first, as ObjectToFloat and ObjectToDouble do.
    case AnyValue::Kind::Record:
    case AnyValue::Kind::None: break;
    }
    out = 0.0;
    return true;
}

bool ToBool(const AnyValue& value, bool& out, std::string& error)
{
    switch (value.GetKind()) {
    case AnyValue::Kind::Bool: out = value.AsBool(); return true;
    case AnyValue::Kind::Int16:
    case AnyValue::Kind::Int32:
    case AnyValue::Kind::Int64: {
        std::int64_t number = 0;
        // The bounds are the full 64-bit range, so an integer kind cannot fail here and the result
        // needs no check.
        ToLong(value, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), number, error,
               "Int64");
        out = number != 0;
        return true;
    }
    // Any nonzero fraction such as 0.2 is true, and so is NaN, which is unequal to 0.
    case AnyValue::Kind::Float: out = value.AsFloat() != 0.0f; return true;
    case AnyValue::Kind::Double: out = value.AsDouble() != 0.0; return true;
    case AnyValue::Kind::String: {
        // Only the two words are accepted, in any letter case and with space around them; "1" and
        // an empty text are errors.
        const std::string_view text = Trim(value.AsString());
        if (EqualsIgnoreCase(text, "true")) out = true;
        else if (EqualsIgnoreCase(text, "false")) out = false;
        else {
            error = Format("String '{0}' was not recognized as a valid Boolean.", SecretScope::Shown(value.AsString()));
            return false;
        }
        return true;
    }
    case AnyValue::Kind::Record: {
        AnyValue inner;
        if (!RecordValue(value, inner, error, "Boolean")) return false;
        if (inner.IsNone()) {
            out = false;
            return true;
        }
        return ToBool(inner, out, error);
    }
    case AnyValue::Kind::None: break;
    }
    out = false;
    return true;
}

void LogMissing(bool showLog)
{
    if (showLog) Debuger::LogError("singleObj is null");
}

}  // namespace

std::optional<std::int32_t> RecordParse::TryInt32(std::string_view text) { return TryInteger<std::int32_t>(text); }
std::optional<std::int64_t> RecordParse::TryInt64(std::string_view text) { return TryInteger<std::int64_t>(text); }

std::optional<double> RecordParse::TryDouble(std::string_view text)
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
    // Both words are tested before the scan below, which takes no letter but e. A sign before NaN
    // is accepted and dropped.
    if (EqualsIgnoreCase(body, "Infinity")) return negative ? -kInfinity : kInfinity;
    if (EqualsIgnoreCase(body, "NaN")) return std::numeric_limits<double>::quiet_NaN();

    // Builds a copy that from_chars can read, since it takes neither a leading plus nor group
    // separators: "+1,234.5" becomes "1234.5".
    std::string digits;
    digits.reserve(body.size() + 1);
    if (negative) digits.push_back('-');
    // Turns false at the first point or exponent, so a second point, or a comma after either, is
    // refused. Commas need a digit somewhere before them, but group sizes are not checked: "1,2,3"
    // gives 123.
    bool inInteger = true;
    bool digitSeen = false;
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
    // Refuses what the scan lets through but from_chars does not use up, such as "1e" or "1e5e6".
    if (result.ptr != last) return std::nullopt;
    // from_chars leaves value unchanged in this case, so the result is chosen here: "1e999" gives
    // infinity and "-1e-999" gives -0.0. The minus is cut off first because IsHuge expects to
    // start at a digit or point.
    if (result.ec == std::errc::result_out_of_range) {
        const bool huge = IsHuge(std::string_view(digits).substr(negative ? 1 : 0));
        value = huge ? kInfinity : 0.0;
        return negative ? -value : value;
    }
    // A lone "+" leaves digits empty, so the pointer test above passes and the error code has to
    // refuse it.
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

std::optional<float> RecordParse::TryFloat(std::string_view text)
{
    const auto value = TryDouble(text);
    if (!value) return std::nullopt;
    return NumberCast::ToFloat(*value);
}

std::int32_t RecordParse::parseInt(const NullableText& text, std::int32_t defaultValue, bool showLog)
{
    // A missing or empty text gives the default without a log line, even with showLog set; only a
    // text that fails to parse is logged.
    if (!text || text->empty()) return defaultValue;
    if (const auto value = TryInt32(*text)) return *value;
    if (showLog) Debuger::LogErrorFormat("failed to parse:{0}", SecretScope::Shown(*text));
    return defaultValue;
}

std::int32_t RecordParse::ParseInt(const NullableText& text)
{
    if (!text || text->empty()) return 0;
    if (const auto value = TryInt32(*text)) return *value;
    Debuger::LogErrorFormat("can not parse int by {0}", SecretScope::Shown(*text));
    return 0;
}

std::int64_t RecordParse::parseLong(const NullableText& text)
{
    if (!text || text->empty()) return 0;
    if (const auto value = TryInt64(*text)) return *value;
    // This function and parseFloat log through engine::Log, while the others here use Debuger.
    engine::Log::Error(Format("failed to parse:{0}", SecretScope::Shown(*text)));
    return 0;
}

float RecordParse::parseFloat(const NullableText& text)
{
    if (!text || text->empty()) return 0.0f;
    if (const auto value = TryFloat(*text)) return *value;
    engine::Log::Error(Format("failed to parse:{0}", SecretScope::Shown(*text)));
    return 0.0f;
}

double RecordParse::parseDouble(const NullableText& text, bool showLog, double defaultValue)
{
    if (!text || text->empty()) {
        LogMissing(showLog);
        return defaultValue;
    }
    if (const auto value = TryDouble(*text)) return *value;
    // Logged whatever showLog says; the flag covers only the missing text above.
    Debuger::LogErrorFormat("failed to parse:{0} to double", SecretScope::Shown(*text));
    return defaultValue;
}

// "Infinity", "NaN" and grouped texts such as "1,234" count as numbers, because TryDouble accepts
// them.
bool RecordParse::IsNumber(const NullableText& text) { return text && !text->empty() && TryFloat(*text).has_value(); }

std::int32_t RecordParse::ParseIntOfFloat(float value, bool showLog)
{
    const std::int32_t result = NumberCast::ToInt32(value);
    // A double holds every int32 and every float exactly, so the comparison finds any change: 2.5
    // equals no integer and is logged. The converted result is returned either way.
    if (showLog && static_cast<double>(result) != static_cast<double>(value)) {
        Debuger::LogErrorFormat("parse:{0} to Int failed", SecretScope::Shown(DefaultText(value)));
    }
    return result;
}

std::int32_t RecordParse::ObjectToInt(const AnyValue& value, bool showLog, std::int32_t defaultValue)
{
    // In the ObjectTo functions showLog governs only the line for a missing value; a failed cast
    // is logged regardless.
    if (value.IsNone()) {
        LogMissing(showLog);
        return defaultValue;
    }
    std::int64_t out = 0;
    std::string error;
    // Passing the int32 limits as bounds means the narrowing cast below loses nothing.
    if (ToLong(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), out, error,
               "Int32")) {
        return static_cast<std::int32_t>(out);
    }
    LogCast(value, "int", error);
    return defaultValue;
}

std::int64_t RecordParse::ObjectToLong(const AnyValue& value, bool showLog, std::int64_t defaultValue)
{
    if (value.IsNone()) {
        LogMissing(showLog);
        return defaultValue;
    }
    std::int64_t out = 0;
    std::string error;
    if (ToLong(value, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), out, error,
               "Int64")) {
        return out;
    }
    LogCast(value, "long", error);
    return defaultValue;
}

float RecordParse::ObjectToFloat(const AnyValue& value, bool showLog, float defaultValue)
{
    if (value.IsNone()) {
        LogMissing(showLog);
        return defaultValue;
    }
    if (value.IsRecord()) return value.AsRecord()->FloatValue();
    double out = 0.0;
    std::string error;
    if (ToDouble(value, out, error)) return NumberCast::ToFloat(out);
    LogCast(value, "float", error);
    return defaultValue;
}

double RecordParse::ObjectToDouble(const AnyValue& value, bool showLog, double defaultValue)
{
    if (value.IsNone()) {
        LogMissing(showLog);
        return defaultValue;
    }
    // Records are read here for the same reason as in ObjectToFloat.
    if (value.IsRecord()) return value.AsRecord()->DoubleValue();
    double out = 0.0;
    std::string error;
    if (ToDouble(value, out, error)) return out;
    LogCast(value, "double", error);
    return defaultValue;
}

bool RecordParse::ObjectToBool(const AnyValue& value, bool showLog, bool defaultValue)
{
    if (value.IsNone()) {
        LogMissing(showLog);
        return defaultValue;
    }
    bool out = false;
    std::string error;
    if (ToBool(value, out, error)) return out;
    LogCast(value, "bool", error);
    return defaultValue;
}

NullableText RecordParse::ObjectToString(const AnyValue& value, bool showLog, NullableText defaultValue)
{
    if (value.IsNone()) {
        LogMissing(showLog);
        return defaultValue;
    }
    return value.ToString();
}

bool RecordParse::ConvertInteger(const AnyValue& value, std::int64_t low, std::int64_t high, std::string_view target,
                                 std::int64_t& out, std::string& error)
{
    // A 16-bit target would pass -32768 and 32767; low must stay -(high + 1), because ToLong
    // derives the upper limit for reals from it.
    return ToLong(value, low, high, out, error, target);
}

bool RecordParse::ConvertReal(const AnyValue& value, double& out, std::string& error) { return ToDouble(value, out, error); }

bool RecordParse::ConvertBool(const AnyValue& value, bool& out, std::string& error) { return ToBool(value, out, error); }

bool RecordParse::IsNum(const DataBase* record)
{
    if (IsNull(record)) return false;
    const DTokenType type = record->Type();
    if (type == DTokenType::Integer || type == DTokenType::Float) return true;
    // A text record counts when its whole text parses as a number; a boolean record does not
    // count.
    return type == DTokenType::String && IsNumber(record->StringValue());
}

float RecordParse::GetSameValue(const DataBase* record, float defaultValue)
{
    if (IsNull(record)) return defaultValue;
    if (record->Type() == DTokenType::Array) {
        // An array stands for a single value only when it holds exactly one number: [5] qualifies,
        // while [5, 6] and [] are logged and give the default. Count is tested first so that an
        // empty array is not indexed.
        if (record->Count() == 1 && IsNum(record->Item(0).get())) return record->GetFloat(0, 0.0f);
        Debuger::LogErrorFormat("Invalid data:{0}", SecretScope::Shown(record->ToString()));
        return defaultValue;
    }
    // Outside an array, a record that is no number gives the default without a log line.
    return IsNum(record) ? record->FloatValue() : defaultValue;
}

std::int32_t RecordParse::GetSameIntValue(const DataBase* record, std::int32_t defaultValue)
{
    if (IsNull(record)) return defaultValue;
    if (record->Type() == DTokenType::Array) {
        // Accepts the same records as GetSameValue, so a fraction or a numeric text can arrive
        // here, and GetInt decides how it becomes an integer.
        if (record->Count() == 1 && IsNum(record->Item(0).get())) return record->GetInt(0, 0);
        Debuger::LogErrorFormat("Invalid data:{0}", SecretScope::Shown(record->ToString()));
        return defaultValue;
    }
    return IsNum(record) ? record->IntValue() : defaultValue;
}

std::string RecordParse::DefaultText(float value) { return ToString(FormatArg(value)); }
std::string RecordParse::DefaultText(double value) { return ToString(FormatArg(value)); }
