#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record/AnyValue.h"
#include "record/DataRef.h"

// The scalar parsing and value tests the record core needs, with their pinned messages. They are
// the record's narrow share of the script-style value utilities (MathUtil, ParseUtil): those may
// forward here. No culture is involved: "." is the decimal point, "," the group separator.
//
// Texts: integers allow white space around, a leading sign and decimal digits only; reals also
// allow group separators in the integer part, a fraction, an exponent and "Infinity" / "NaN".
// Messages that show a value show "***" for a secret member (SecretScope).
class RecordParse {
public:
    RecordParse() = delete;

    static std::optional<std::int32_t> TryInt32(std::string_view text);
    static std::optional<std::int64_t> TryInt64(std::string_view text);
    // Past the double range a real reads as an infinity, below it as zero.
    static std::optional<double> TryDouble(std::string_view text);
    static std::optional<float> TryFloat(std::string_view text);

    // Empty: defaultValue silently; unparsable: defaultValue, and "failed to parse:{0}" when showLog.
    static std::int32_t parseInt(const NullableText& text, std::int32_t defaultValue = 0, bool showLog = true);
    // Empty: 0 silently; unparsable: 0 and "can not parse int by {0}".
    static std::int32_t ParseInt(const NullableText& text);
    // Empty: 0 silently; unparsable: 0 and the engine error "failed to parse:{0}".
    static std::int64_t parseLong(const NullableText& text);
    static float parseFloat(const NullableText& text);
    // Empty: defaultValue ("singleObj is null" when showLog); unparsable: defaultValue and
    // "failed to parse:{0} to double".
    static double parseDouble(const NullableText& text, bool showLog = false, double defaultValue = 0.0);
    // Whether the text reads as a single-precision real; false for no text or "".
    static bool IsNumber(const NullableText& text);

    // A float as an int: the fraction dropped toward zero, held to the int range, NaN as 0; when
    // the result differs from the value and showLog, "parse:{0} to Int failed".
    static std::int32_t ParseIntOfFloat(float value, bool showLog = true);

    // The boxed-value converters. None gives defaultValue ("singleObj is null" when showLog);
    // numbers, bools, texts and value records convert by the standard rules (reals round half
    // to even; a value outside the target range fails); a failure logs
    // "can't cast:{0} to int exp:{1}" (long, float, double, bool likewise) and gives defaultValue.
    static std::int32_t ObjectToInt(const AnyValue& value, bool showLog = false, std::int32_t defaultValue = 0);
    static std::int64_t ObjectToLong(const AnyValue& value, bool showLog = false, std::int64_t defaultValue = 0);
    // Any record gives its FloatValue / DoubleValue.
    static float ObjectToFloat(const AnyValue& value, bool showLog = false, float defaultValue = 0.0f);
    static double ObjectToDouble(const AnyValue& value, bool showLog = false, double defaultValue = 0.0);
    static bool ObjectToBool(const AnyValue& value, bool showLog = false, bool defaultValue = false);
    static NullableText ObjectToString(const AnyValue& value, bool showLog = false, NullableText defaultValue = "");

    // The standard conversion of a boxed value, for callers that report failures themselves:
    // false with the failure's text in error.
    static bool ConvertInteger(const AnyValue& value, std::int64_t low, std::int64_t high, std::string_view target,
                               std::int64_t& out, std::string& error);
    static bool ConvertReal(const AnyValue& value, double& out, std::string& error);
    static bool ConvertBool(const AnyValue& value, bool& out, std::string& error);

    // Record tests. A number: kind Integer or Float, or a String whose text IsNumber.
    static bool IsNum(const DataBase* record);
    // The single value a record stands for: a number gives its value; an array of exactly one
    // numeric element gives that element; any other array logs "Invalid data:{0}" with its JSON
    // text; anything else gives defaultValue.
    static float GetSameValue(const DataBase* record, float defaultValue);
    static std::int32_t GetSameIntValue(const DataBase* record, std::int32_t defaultValue);

    // Default texts of numbers ("2.5", "1E+15", "True").
    static std::string DefaultText(float value);
    static std::string DefaultText(double value);
};
