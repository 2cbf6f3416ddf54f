#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Debuger.h"
#include "engine/core/math/Color.h"
#include "record/AnyValue.h"
#include "record/DataRef.h"

// The text parsers of the script layer, never throwing. No culture is involved: "." is the
// decimal point, "," the group separator, "Infinity" and "NaN" the symbols.
//
// Integers allow white space around, a leading sign and decimal digits only; reals also allow
// group separators in the integer part, a fraction, an exponent and the two symbols. A real past
// the double range reads as an infinity, one below it as zero.
class ParseUtil {
public:
    // Enables the ParseValue messages; nothing in the game sets it.
    static inline bool enbaleLog = false;

    ParseUtil() = default;

    // The number syntax itself: std::from_chars wrapped for spaces, signs and groups.
    static std::optional<std::int32_t> TryInt32(std::string_view text);
    static std::optional<std::int64_t> TryInt64(std::string_view text);
    static std::optional<double> TryDouble(std::string_view text);
    static std::optional<float> TryFloat(std::string_view text);

    // Empty: defaultValue silently; unparsable: defaultValue, and "failed to parse:{0}" when showLog.
    static std::int32_t parseInt(const NullableText& value, std::int32_t defaultValue = 0, bool showLog = true);
    // Empty: 0 silently; unparsable: 0 and the engine error "failed to parse:{0}".
    static float parseFloat(const NullableText& value);

    // Empty or unparsable: defaultValue; "Failed to parse:{0} to int value" (and the double,
    // float, long forms) as an engine error while enbaleLog.
    template <class T>
    static T ParseValue(const NullableText& s, T defaultValue = T{});
    template <class T>
    static bool ParseValue(const NullableText& s, T& result, T defaultValue = T{});

    // --- Untyped dictionaries, as MathUtil's look-ups (keys by their text form) but logged only
    // while enbaleLog: the missing key as a warning in the bool form, everything else as errors.
    using UntypedDictionary = std::map<std::string, AnyValue, std::less<>>;
    static bool GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, bool defaultValue);
    static std::string GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, std::string defaultValue);
    static std::string GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, const char* defaultValue)
    {
        return GetDicValue(key, url_params, std::string(defaultValue != nullptr ? defaultValue : ""));
    }
    static double GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, double defaultValue);
    static std::int64_t GetDicValue(const AnyValue& key, const UntypedDictionary* url_params,
                                    std::int64_t defaultValue);

    // An enumeration member named in text. C++ enumerations carry no names, so the caller gives
    // them (name, member). The name matches in any letter case; a decimal number gives that
    // value, and a comma-separated list of names their members or-ed together. A text that names
    // no member (or none): defVal, with "Failed to parse:{0} to enum value" while enbaleLog.
    template <class E>
    requires std::is_enum_v<E>
    static E ParseEnum(const NullableText& val, std::span<const std::pair<std::string_view, E>> members,
                       E defVal = E{});

    // --- Separated number lists: empty parts dropped, each other part read by parseInt / parseFloat
    // (an unreadable part gives 0 with that parser's message).
    static std::vector<std::int32_t> splitInt(std::string_view arr, char sign);
    static std::vector<float> splitFloat(std::string_view arr, char sign2);
    static std::vector<float> splitFloatList(std::string_view arr, char sign) { return splitFloat(arr, sign); }

    // HTML notation: #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a colour name (red, cyan, blue, darkblue,
    // lightblue, purple, yellow, lime, fuchsia, white, silver, grey, gray, black, orange, brown,
    // maroon, green, olive, navy, teal, aqua, magenta; any letter case). Empty: "Invalid color" and
    // opaque white; unreadable: "failed to parseColor:{0}" and opaque white.
    static engine::Color ParseColor(const NullableText& color1);

    // --- Look-ups in a JSON object node (may be absent). A missing node or key: the engine warning
    // "IDictionary Falied find paramValue:{0}"; a reading error: the engine error
    // "IDictionary Falied find paramValue:{0},{1}"; both give defaultValue.
    // "1"/"true" give true and "0"/"false" false (trimmed, any case); other values the default.
    // A container nested deeper than RecordDepth::kLimit is neither written out nor copied: its
    // look-up logs the cut and gives defaultValue.
    static bool GetDicValue(std::string_view key, const nlohmann::json* idictObj, bool defaultValue);
    static std::string GetDicValue(std::string_view key, const nlohmann::json* idictObj, std::string defaultValue);
    // Keeps a literal text default off the bool form.
    static std::string GetDicValue(std::string_view key, const nlohmann::json* idictObj, const char* defaultValue)
    {
        return GetDicValue(key, idictObj, std::string(defaultValue != nullptr ? defaultValue : ""));
    }
    static double GetDicValue(std::string_view key, const nlohmann::json* idictObj, double defaultValue);
    // A null value: "IDictionary Falied find paramValue333:{0}".
    static std::int64_t GetDicValue(std::string_view key, const nlohmann::json* idictObj, std::int64_t defaultValue);
    // A value that is no object: "IDictionary Falied find paramValue333:{0}" and defaultValue.
    static std::optional<nlohmann::json> GetDicObjValue(std::string_view key, const nlohmann::json* idictObj,
                                                        const std::optional<nlohmann::json>& defaultValue);
    // The value as a float whose text must read as an int: a fraction is a reading error.
    static std::int32_t GetIntValue(std::string_view key, const nlohmann::json* idictObj, std::int32_t defaultValue);
    // The value converted to T (bool, std::int32_t, std::int64_t, float, double, std::string);
    // missing node or key: defaultValue silently; a failed conversion (a number outside T
    // included): the engine error above.
    template <class T>
    static T GetValue(std::string_view key, const nlohmann::json* idictObj, T defaultValue);
    // The element at index; an index outside the array is an error too.
    template <class T>
    static T GetValue(std::int32_t index, const nlohmann::json* idictObj, T defaultValue);
};

extern template std::int32_t ParseUtil::ParseValue<std::int32_t>(const NullableText&, std::int32_t);
extern template std::int64_t ParseUtil::ParseValue<std::int64_t>(const NullableText&, std::int64_t);
extern template float ParseUtil::ParseValue<float>(const NullableText&, float);
extern template double ParseUtil::ParseValue<double>(const NullableText&, double);
extern template bool ParseUtil::ParseValue<std::int32_t>(const NullableText&, std::int32_t&, std::int32_t);
extern template bool ParseUtil::ParseValue<std::int64_t>(const NullableText&, std::int64_t&, std::int64_t);
extern template bool ParseUtil::ParseValue<float>(const NullableText&, float&, float);
extern template bool ParseUtil::ParseValue<double>(const NullableText&, double&, double);

#define VELDORAN_PARSEUTIL_GETVALUE(T)                                                    \
    extern template T ParseUtil::GetValue<T>(std::string_view, const nlohmann::json*, T); \
    extern template T ParseUtil::GetValue<T>(std::int32_t, const nlohmann::json*, T);
VELDORAN_PARSEUTIL_GETVALUE(bool)
VELDORAN_PARSEUTIL_GETVALUE(std::int32_t)
VELDORAN_PARSEUTIL_GETVALUE(std::int64_t)
VELDORAN_PARSEUTIL_GETVALUE(float)
VELDORAN_PARSEUTIL_GETVALUE(double)
VELDORAN_PARSEUTIL_GETVALUE(std::string)
#undef VELDORAN_PARSEUTIL_GETVALUE

template <class E>
requires std::is_enum_v<E> E ParseUtil::ParseEnum(const NullableText& val,
                                                  std::span<const std::pair<std::string_view, E>> members, E defVal)
{
    using Raw = std::underlying_type_t<E>;
    const auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            if (lower(a[i]) != lower(b[i])) return false;
        }
        return true;
    };
    const auto fail = [&]() {
        if (enbaleLog && val && !val->empty()) Debuger::LogFormat("Failed to parse:{0} to enum value", *val);
        return defVal;
    };
    if (!val || val->empty()) return fail();
    if (const auto number = TryInt64(*val)) {
        const bool below = *number < 0 && *number < static_cast<std::int64_t>(std::numeric_limits<Raw>::min());
        const bool above = *number >= 0 && static_cast<std::uint64_t>(*number) >
                                               static_cast<std::uint64_t>(std::numeric_limits<Raw>::max());
        if (below || above) return fail();
        return static_cast<E>(static_cast<Raw>(*number));
    }
    Raw combined{};
    std::string_view rest = *val;
    while (true) {
        const std::size_t comma = rest.find(',');
        std::string_view name = rest.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        bool found = false;
        for (const auto& [memberName, member] : members) {
            if (same(memberName, name)) {
                combined = static_cast<Raw>(combined | static_cast<Raw>(member));
                found = true;
                break;
            }
        }
        if (!found) return fail();
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return static_cast<E>(combined);
}
