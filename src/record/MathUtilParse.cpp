#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "base/Debuger.h"
#include "base/Format.h"
#include "base/NumberCast.h"
#include "engine/core/Log.h"
#include "record/DataBase.h"
#include "record/MathUtil.h"
#include "record/ParseUtil.h"
#include "record/RecordOperators.h"
#include "record/SArray.h"
#include "record/SecretScope.h"
#include "record/StringData.h"

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";

// Besides the blank, the range covers tab, line feed, vertical tab, form feed and carriage return.
// Bytes of non-ASCII characters never match.
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The result is a view into the caller's text, so that text must outlive it. The empty tests keep
// front() and back() legal when the text is all blanks.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Folds A to Z alone and compares other bytes as they are, so the result does not depend on the
// locale.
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

// A missing text and a zero-length one count the same. A text of blanks is not empty and goes on
// to the parser.
bool IsEmpty(const NullableText& text)
{
    return !text || text->empty();
}

// Round half to even.
double RoundEven(double value)
{
    // remainder gives the signed distance to the nearest integer, with ties going to the even one:
    // 2.5 has 0.5 and becomes 2, 3.5 has -0.5 and becomes 4.
    return value - std::remainder(value, 1.0);
}

std::string Shown(const AnyValue& value)
{
    return SecretScope::Shown(value.ToString());
}

void LogCast(const AnyValue& value, std::string_view target, std::string_view error)
{
    // The target name becomes part of the format string itself, so it must hold no braces. The
    // value and the error go in as arguments.
    Debuger::LogErrorFormat(std::string("can't cast:{0} to ") + std::string(target) + " exp:{1}", Shown(value), error);
}

// In the object converters showLog governs just this message; a failed cast is logged through
// LogCast whatever the flag says.
void LogMissing(bool showLog)
{
    if (showLog) Debuger::LogError("singleObj is null");
}

// The boxed value a record converts from: its own value; a container has none to give.
bool RecordValue(const AnyValue& value, AnyValue& out, std::string& error, std::string_view target)
{
    // Callers must have checked for Kind::Record, because the record is dereferenced at once.
    const DataBase& record = *value.AsRecord();
    const DTokenType type = record.Type();
    if (type == DTokenType::Object || type == DTokenType::Array || type == DTokenType::Property ||
        type == DTokenType::Constructor || type == DTokenType::Null || type == DTokenType::Undefined) {
        error = Format("Can not convert {0} to {1}.", TokenTypeName(type), target);
        return false;
    }
    // The value may itself be none and still count as success; ToLong and ToBool test for that and
    // answer 0 or false.
    out = record.Value();
    return true;
}

// Every kind is first brought to 64 bits, and the shared test at the end applies the caller's
// bounds. Booleans and none return early, as 0 and 1 need no range test. The error is written on
// failure alone.
bool ToLong(const AnyValue& value, std::int64_t low, std::int64_t high, std::int64_t& out, std::string& error,
            std::string_view target)
{
    const std::string overflow = Format("Value was either too large or too small for an {0}.", target);
    switch (value.GetKind()) {
        case AnyValue::Kind::Bool:
            out = value.AsBool() ? 1 : 0;
            return true;
        case AnyValue::Kind::Int16:
            out = value.AsInt16();
            break;
        case AnyValue::Kind::Int32:
            out = value.AsInt32();
            break;
        case AnyValue::Kind::Int64:
            out = value.AsInt64();
            break;
        case AnyValue::Kind::Float:
        case AnyValue::Kind::Double: {
            const double real = value.GetKind() == AnyValue::Kind::Float ? value.AsFloat() : value.AsDouble();
            // Rounding comes before the range test, so for Int32 a value of 2147483647.5 becomes
            // 2147483648 and fails, while 2147483647.4 becomes 2147483647 and passes.
            const double rounded = RoundEven(real);
            // -low is the first value past the range for every signed target.
            if (std::isnan(real) || rounded < static_cast<double>(low) || rounded >= -static_cast<double>(low)) {
                error = overflow;
                return false;
            }
            out = static_cast<std::int64_t>(rounded);
            break;
        }
        case AnyValue::Kind::String: {
            const auto parsed = ParseUtil::TryInt64(value.AsString());
            if (!parsed) {
                // Whatever the reason TryInt64 refuses a text, the caller sees this one message.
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
            // The unwrapped value goes through the same switch with the same bounds and target
            // name, so a record follows the rules of what it holds.
            return ToLong(inner, low, high, out, error, target);
        }
        case AnyValue::Kind::None:
            out = 0;
            return true;
    }
    // A text such as 3000000000 fits in 64 bits but is turned away here for Int32, with the
    // overflow message instead of the format one. With the full 64-bit bounds this test never
    // fires.
    if (out < low || out > high) {
        error = overflow;
        return false;
    }
    return true;
}

bool ToDouble(const AnyValue& value, double& out, std::string& error)
{
    switch (value.GetKind()) {
        case AnyValue::Kind::Bool:
            out = value.AsBool() ? 1.0 : 0.0;
            return true;
        case AnyValue::Kind::Int16:
            out = value.AsInt16();
            return true;
        case AnyValue::Kind::Int32:
            out = value.AsInt32();
            return true;
        case AnyValue::Kind::Int64:
            // Above 2^53 a double cannot hold every integer: 9007199254740993 becomes
            // 9007199254740992.
            out = static_cast<double>(value.AsInt64());
            return true;
        case AnyValue::Kind::Float:
            out = value.AsFloat();
            return true;
        case AnyValue::Kind::Double:
            out = value.AsDouble();
            return true;
        case AnyValue::Kind::String: {
            const auto parsed = ParseUtil::TryDouble(value.AsString());
            if (!parsed) {
                error = kBadFormat;
                return false;
            }
            out = *parsed;
            return true;
        }
        // parseFloat and parseDouble deal with both kinds before they call, so this zero reaches
        // callers of ConvertReal alone.
        case AnyValue::Kind::Record:
        case AnyValue::Kind::None:
            break;
    }
    out = 0.0;
    return true;
}

// A number is true when it is not zero, which includes NaN. A text must read true or false after
// trimming, in any letter case: " TRUE " passes, while "1" is an error. The text overload of
// parseBool is stricter and takes exact lower case.
bool ToBool(const AnyValue& value, bool& out, std::string& error)
{
    switch (value.GetKind()) {
        case AnyValue::Kind::Bool:
            out = value.AsBool();
            return true;
        case AnyValue::Kind::Int16:
            out = value.AsInt16() != 0;
            return true;
        case AnyValue::Kind::Int32:
            out = value.AsInt32() != 0;
            return true;
        case AnyValue::Kind::Int64:
            out = value.AsInt64() != 0;
            return true;
        case AnyValue::Kind::Float:
            out = value.AsFloat() != 0.0f;
            return true;
        case AnyValue::Kind::Double:
            out = value.AsDouble() != 0.0;
            return true;
        case AnyValue::Kind::String: {
            const std::string_view text = Trim(value.AsString());
            if (EqualsIgnoreCase(text, "true"))
                out = true;
            else if (EqualsIgnoreCase(text, "false"))
                out = false;
            else {
                // The message carries the text as it came in, before trimming.
                error =
                    Format("String '{0}' was not recognized as a valid Boolean.", SecretScope::Shown(value.AsString()));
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
        case AnyValue::Kind::None:
            break;
    }
    out = false;
    return true;
}

// The reference must not be null; the callers test IsNull first.
DTokenType KindOf(const DataRef& data)
{
    return data->Type();
}

// The last branch takes every type not named above it, so a new instantiation of ParseValue needs
// its own branch or its warning will say double.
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

// --- Tests on record values ---

bool MathUtil::IsNull(const DataRef& data)
{
    // The leading :: is needed because the member of the same name hides the free function inside
    // the class.
    return ::IsNull(data.get());
}
bool MathUtil::IsNotNull(const DataRef& data)
{
    return !::IsNull(data.get());
}
// In this and the next three tests null is ruled out first, since KindOf dereferences. Null
// therefore gives false.
bool MathUtil::IsArray(const DataRef& data)
{
    return !IsNull(data) && KindOf(data) == DTokenType::Array;
}
bool MathUtil::IsObject(const DataRef& data)
{
    return !IsNull(data) && KindOf(data) == DTokenType::Object;
}
bool MathUtil::IsFloat(const DataRef& data)
{
    return !IsNull(data) && KindOf(data) == DTokenType::Float;
}
bool MathUtil::IsString(const DataRef& data)
{
    return !IsNull(data) && KindOf(data) == DTokenType::String;
}

// A string record counts as a number when TryFloat accepts its text, so callers may read a number
// from it although its type is String.
bool MathUtil::IsNum(const DataBase* data)
{
    if (::IsNull(data)) return false;
    const DTokenType type = data->Type();
    if (type == DTokenType::Integer || type == DTokenType::Float) return true;
    return type == DTokenType::String && IsNumber(data->StringValue());
}

// A string record passes with exactly "true" or "false"; "True" does not.
bool MathUtil::IsBool(const DataRef& data)
{
    if (IsNull(data)) return false;
    const DTokenType type = KindOf(data);
    return type == DTokenType::Boolean || (type == DTokenType::String && IsBool(data->StringValue()));
}

// Works as a truth test. Arrays and objects pass even when empty, numbers pass when not zero, and
// strings pass when not empty, so the text "0" is valid. Null gives false.
bool MathUtil::IsValidData(const DataRef& data)
{
    if (IsNull(data)) return false;
    switch (KindOf(data)) {
        case DTokenType::Array:
        case DTokenType::Object:
            return true;
        case DTokenType::Boolean:
            return data->BoolValue();
        case DTokenType::Integer:
            return data->LongValue() != 0;
        case DTokenType::Float:
            return data->DoubleValue() != 0.0;
        case DTokenType::String:
            return !IsEmpty(data->StringValue());
        default:
            break;
    }
    // Types outside the list are logged and then judged by their float value, so the log does not
    // by itself mean false.
    Debuger::LogErrorFormat("Invalid Type:{0}", TokenTypeName(KindOf(data)));
    return data->FloatValue() != 0.0f;
}

double MathUtil::ValidValue(const DataRef& data)
{
    return IsNull(data) ? 0.0 : data->DoubleValue();
}
float MathUtil::ValidNumValue(const DataRef& data)
{
    return IsNull(data) ? 0.0f : data->FloatValue();
}
// A null record and a record without text both give an empty string, so the caller cannot tell
// them apart.
std::string MathUtil::ValidStringValue(const DataRef& data)
{
    return IsNull(data) ? std::string() : data->StringValue().value_or("");
}

bool MathUtil::IsSame(const DataRef& data, float value)
{
    if (IsNull(data)) return false;
    // An array of one is compared through its element. Any other length falls through to IsNum,
    // which refuses arrays, so the answer is false. The comparison is exact, with no tolerance.
    if (KindOf(data) == DTokenType::Array) {
        if (data->Count() == 1) return data->GetFloat(0, 0.0f) == value;
    }
    return IsNum(data) && data == value;
}

// Accepts a number or an array holding just one number, so 5 and [5] both give 5. An array of
// another length, or with a non-number inside, is logged and gives the default; any other
// non-number gives the default silently.
float MathUtil::GetSameValue(const DataBase* data, float defaultValue)
{
    if (::IsNull(data)) return defaultValue;
    if (data->Type() == DTokenType::Array) {
        if (data->Count() == 1 && IsNum(data->Item(0).get())) return data->GetFloat(0, 0.0f);
        Debuger::LogErrorFormat("Invalid data:{0}", SecretScope::Shown(data->ToString()));
        return defaultValue;
    }
    return IsNum(data) ? data->FloatValue() : defaultValue;
}

// Follows the same rules as GetSameValue. IsNum also lets floats and numeric strings through, so
// IntValue and GetInt decide what becomes of a fraction.
std::int32_t MathUtil::GetSameIntValue(const DataBase* data, std::int32_t defaultValue)
{
    if (::IsNull(data)) return defaultValue;
    if (data->Type() == DTokenType::Array) {
        if (data->Count() == 1 && IsNum(data->Item(0).get())) return data->GetInt(0, 0);
        Debuger::LogErrorFormat("Invalid data:{0}", SecretScope::Shown(data->ToString()));
        return defaultValue;
    }
    return IsNum(data) ? data->IntValue() : defaultValue;
}

bool MathUtil::IsSame(const std::vector<float>* a, const std::vector<float>* b)
{
    // Null equals nothing here, not even another null. Elements are compared exactly, so a NaN
    // makes two lists differ.
    if (a == nullptr || b == nullptr || a->size() != b->size()) return false;
    return *a == *b;
}

// --- Tests on plain objects and texts ---

bool MathUtil::IsString(const AnyValue& src)
{
    if (src.IsString()) return true;
    // A record counts by its class, StringData, whereas the overload for DataRef goes by the
    // record's type.
    return src.IsRecord() && src.AsRecord().As<StringData>() != nullptr;
}

// Boxed texts and Int16 values do not count, so ParseIntByObj answers them with its default.
bool MathUtil::objectIsNum(const AnyValue& data)
{
    const AnyValue::Kind kind = data.GetKind();
    return kind == AnyValue::Kind::Int32 || kind == AnyValue::Kind::Int64 || kind == AnyValue::Kind::Float ||
           kind == AnyValue::Kind::Double;
}

// Numeric text counts inside a record but not as a plain boxed string: a string record of "12"
// gives true, a boxed "12" gives false.
bool MathUtil::IsNumber(const AnyValue& src)
{
    return src.IsRecord() ? IsNum(src.AsRecord()) : objectIsNum(src);
}

bool MathUtil::IsBool(const AnyValue& src)
{
    if (src.IsRecord()) return IsBool(src.AsRecord());
    return src.GetKind() == AnyValue::Kind::Bool;
}

bool MathUtil::objectIsBoolTrue(const AnyValue& data)
{
    return data.GetKind() == AnyValue::Kind::Bool && data.AsBool();
}

bool MathUtil::IsNumber(const NullableText& src)
{
    return !IsEmpty(src) && ParseUtil::TryFloat(*src).has_value();
}

bool MathUtil::IsBool(const NullableText& src)
{
    return src && (*src == "true" || *src == "false");
}

bool MathUtil::isInt(const NullableText& value)
{
    return value && ParseUtil::TryInt32(*value).has_value();
}

// --- Access to property objects ---

AnyValue MathUtil::GetValueOnObj(const AnyValue& obj, std::string_view key)
{
    // None and non-record values get different log messages but the same empty result. The log
    // names the type of the value, not its content.
    if (obj.IsNone()) {
        Debuger::LogError("Invalid obj");
        return AnyValue();
    }
    if (obj.IsRecord()) return obj.AsRecord()->GetValue(key);
    Debuger::LogErrorFormat("Invalid obj type:{0}", obj.TypeName());
    return AnyValue();
}

AnyValue MathUtil::GetValueOnObj(const AnyValue& matchValue, std::int32_t index)
{
    if (matchValue.IsNone()) {
        Debuger::LogError("Invalid obj");
        return AnyValue();
    }
    // Other kinds of record are refused as well, since an index has meaning here for SArray alone.
    // The index is passed on without a range test.
    if (matchValue.IsRecord() && matchValue.AsRecord().As<SArray>()) return matchValue.AsRecord()->GetValue(index);
    Debuger::LogErrorFormat("Invalid matchValue:{0}", matchValue.TypeName());
    return AnyValue();
}

// False stands for an absent key and for an unusable obj alike; the log entry is what sets the
// second case apart.
bool MathUtil::hasKeyOnObj(const AnyValue& obj, std::string_view key)
{
    if (obj.IsNone()) {
        Debuger::LogError("Invalid obj");
        return false;
    }
    if (obj.IsRecord()) return obj.AsRecord()->hasOwnProperty(key);
    Debuger::LogErrorFormat("Invalid obj type:{0}", obj.TypeName());
    return false;
}

void MathUtil::clear(const AnyValue& matchValue)
{
    // Anything but a record is ignored without a log entry, unlike in the accessors above.
    if (matchValue.IsRecord()) matchValue.AsRecord()->clear();
}

// --- Text parsers ---

std::int32_t MathUtil::parseInt(const NullableText& value, std::int32_t defaultValue, bool showLog)
{
    return ParseUtil::parseInt(value, defaultValue, showLog);
}

std::int32_t MathUtil::parseInt(const DataRef& value)
{
    // A null reference gives 0 without a log entry; otherwise ParseUtil parses the text with
    // logging on.
    if (!value) return 0;
    return ParseUtil::parseInt(value->StringValue(), 0, true);
}

std::int32_t MathUtil::parseInt(char value)
{
    // The character is parsed as a text of length one, so '7' gives 7 and not its character code
    // 55.
    return ParseUtil::parseInt(std::string(1, value), 0, true);
}

std::int32_t MathUtil::parseInt(float value)
{
    return ParseInt(value, true);
}

// An empty text gives 0 silently, a malformed one gives 0 with a log entry. A 0 returned does not
// prove that the text said 0.
std::int64_t MathUtil::parseLong(const NullableText& value)
{
    if (IsEmpty(value)) return 0;
    if (const auto parsed = ParseUtil::TryInt64(*value)) return *parsed;
    engine::Log::Error(Format("failed to parse:{0}", SecretScope::Shown(*value)));
    return 0;
}

float MathUtil::parseFloat(const NullableText& value)
{
    return ParseUtil::parseFloat(value);
}

double MathUtil::parseDouble(const NullableText& singleObj, bool showLog, double defaultValue)
{
    if (IsEmpty(singleObj)) {
        LogMissing(showLog);
        return defaultValue;
    }
    if (const auto parsed = ParseUtil::TryDouble(*singleObj)) return *parsed;
    // This is logged even when showLog is false, because the flag covers a missing text alone.
    Debuger::LogErrorFormat("failed to parse:{0} to double", SecretScope::Shown(*singleObj));
    return defaultValue;
}

bool MathUtil::parseBool(const NullableText& value)
{
    if (IsEmpty(value)) return false;
    if (*value == "true") return true;
    // "True" or "1" ends here: it is logged and read as false.
    if (*value != "false") engine::Log::Error(Format("failed to parse:{0}", SecretScope::Shown(*value)));
    return false;
}

std::int32_t MathUtil::ParseInt(const NullableText& s)
{
    if (IsEmpty(s)) return 0;
    if (const auto parsed = ParseUtil::TryInt32(*s)) return *parsed;
    Debuger::LogErrorFormat("can not parse int by {0}", SecretScope::Shown(*s));
    return 0;
}

std::int32_t MathUtil::Parse(const NullableText& str, std::int32_t defaultValue)
{
    // An empty text also falls through to the log and the default, whereas ParseInt above answers
    // it with a silent 0.
    if (!IsEmpty(str)) {
        if (const auto parsed = ParseUtil::TryInt32(*str)) return *parsed;
    }
    Debuger::LogErrorFormat("Failed to parse:{0} to int", SecretScope::Shown(str.value_or("")));
    return defaultValue;
}

template <class T>
T MathUtil::ParseValue(const NullableText& s, T defaultValue)
{
    // Starts at zero so the return is defined. What it holds after a failed parse is settled by
    // ParseUtil, and the success flag is dropped here.
    T result{};
    ParseValue<T>(s, result, defaultValue);
    return result;
}

template <class T>
bool MathUtil::ParseValue(const NullableText& s, T& result, T defaultValue)
{
    // The parse itself is ParseUtil's; only the channel of the message differs.
    const bool previous = ParseUtil::enbaleLog;
    ParseUtil::enbaleLog = false;
    const bool ok = ParseUtil::ParseValue<T>(s, result, defaultValue);
    // Puts back the earlier value instead of true, so a caller who had already muted ParseUtil
    // stays muted.
    ParseUtil::enbaleLog = previous;
    if (!ok && enbaleLog) {
        engine::Log::Warning(Format(std::string("Failed to parse:{0} to ") + TargetName<T>() + " value",
                                    SecretScope::Shown(s.value_or(""))));
    }
    return ok;
}

// The template bodies live in this source file, so other files can link against just the types
// listed here. A further type needs both its lines here.
template std::int32_t MathUtil::ParseValue<std::int32_t>(const NullableText&, std::int32_t);
template std::int64_t MathUtil::ParseValue<std::int64_t>(const NullableText&, std::int64_t);
template float MathUtil::ParseValue<float>(const NullableText&, float);
template double MathUtil::ParseValue<double>(const NullableText&, double);
template bool MathUtil::ParseValue<std::int32_t>(const NullableText&, std::int32_t&, std::int32_t);
template bool MathUtil::ParseValue<std::int64_t>(const NullableText&, std::int64_t&, std::int64_t);
template bool MathUtil::ParseValue<float>(const NullableText&, float&, float);
template bool MathUtil::ParseValue<double>(const NullableText&, double&, double);

// --- Object converters ---

std::int32_t MathUtil::parseInt(const AnyValue& singleObj, bool showLog, std::int32_t defaultValue)
{
    // The default covers none and failed casts. A record that holds none is a success with 0, not
    // the default.
    if (singleObj.IsNone()) {
        LogMissing(showLog);
        return defaultValue;
    }
    std::int64_t out = 0;
    std::string error;
    if (ToLong(singleObj, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), out,
               error, "Int32")) {
        // The bounds passed to ToLong make this narrowing lossless.
        return static_cast<std::int32_t>(out);
    }
    LogCast(singleObj, "int", error);
    return defaultValue;
}

std::int64_t MathUtil::parseLong(const AnyValue& singleObj, bool showLog, std::int64_t defaultValue)
{
    if (singleObj.IsNone()) {
        LogMissing(showLog);
        return defaultValue;
    }
    std::int64_t out = 0;
    std::string error;
    // A double of 9223372036854775808 is refused, as it equals the negated lower bound.
    if (ToLong(singleObj, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), out,
               error, "Int64")) {
        return out;
    }
    LogCast(singleObj, "long", error);
    return defaultValue;
}

float MathUtil::parseFloat(const AnyValue& singleObj, bool showLog, float defaultValue)
{
    if (singleObj.IsNone()) {
        LogMissing(showLog);
        return defaultValue;
    }
    // A record answers with its own FloatValue, so neither defaultValue nor the cast log applies
    // to it. parseDouble treats records the same way.
    if (singleObj.IsRecord()) return singleObj.AsRecord()->FloatValue();
    double out = 0.0;
    std::string error;
    if (ToDouble(singleObj, out, error)) return NumberCast::ToFloat(out);
    LogCast(singleObj, "float", error);
    return defaultValue;
}

double MathUtil::parseDouble(const AnyValue& singleObj, bool showLog, double defaultValue)
{
    if (singleObj.IsNone()) {
        LogMissing(showLog);
        return defaultValue;
    }
    if (singleObj.IsRecord()) return singleObj.AsRecord()->DoubleValue();
    double out = 0.0;
    std::string error;
    if (ToDouble(singleObj, out, error)) return out;
    LogCast(singleObj, "double", error);
    return defaultValue;
}

bool MathUtil::parseBool(const AnyValue& singleObj, bool showLog, bool defaultValue)
{
    if (singleObj.IsNone()) {
        LogMissing(showLog);
        return defaultValue;
    }
    bool out = false;
    std::string error;
    // A record holding none yields false here, even when defaultValue is true.
    if (ToBool(singleObj, out, error)) return out;
    LogCast(singleObj, "bool", error);
    return defaultValue;
}

NullableText MathUtil::parseString(const AnyValue& singleObj, bool showLog, NullableText defaultValue)
{
    if (singleObj.IsNone()) {
        LogMissing(showLog);
        return defaultValue;
    }
    return singleObj.ToString();
}

// Does no conversion: an Int64 of 5 or a text "5" gives the default, without a log entry.
std::int32_t MathUtil::Parse(const AnyValue& str, std::int32_t defaultValue)
{
    return str.GetKind() == AnyValue::Kind::Int32 ? str.AsInt32() : defaultValue;
}

std::int32_t MathUtil::ParseIntByObj(const AnyValue& s, std::int32_t defaultValue)
{
    if (s.IsNone()) {
        Debuger::LogError("Invalid s");
        return defaultValue;
    }
    // None is already ruled out, so the false for showLog changes nothing. A number outside the
    // Int32 range is still logged by parseInt.
    return objectIsNum(s) ? parseInt(s, false, defaultValue) : defaultValue;
}

// For floating input the negated low serves as the upper limit, so low and high must form a signed
// pair such as -128 and 127.
bool MathUtil::ConvertInteger(const AnyValue& value, std::int64_t low, std::int64_t high, std::string_view target,
                              std::int64_t& out, std::string& error)
{
    return ToLong(value, low, high, out, error, target);
}

bool MathUtil::ConvertReal(const AnyValue& value, double& out, std::string& error)
{
    return ToDouble(value, out, error);
}

bool MathUtil::ConvertBool(const AnyValue& value, bool& out, std::string& error)
{
    return ToBool(value, out, error);
}

// The float is handed over without widening; as a double, 0.1f would be 0.10000000149011612.
std::string MathUtil::DefaultText(float value)
{
    return ToString(FormatArg(value));
}
std::string MathUtil::DefaultText(double value)
{
    return ToString(FormatArg(value));
}
