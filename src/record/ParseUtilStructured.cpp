/*
 * Reads structured input: separated number lists, HTML colours and members of a JSON node. The
 * GetDicValue look-ups share one path, in which Member finds the value, ScalarText turns a scalar
 * into text and a text parser reads it, so a number stored as a JSON string is accepted. GetValue
 * and GetIntValue use Convert instead, which works on the JSON type and throws; they catch the
 * exception, log it and return the default. Containers are measured by WithinRecordDepth before
 * they are written out or copied.
 */
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "base/Debuger.h"
#include "base/Format.h"
#include "base/NumberCast.h"
#include "engine/core/Log.h"
#include "record/MathUtil.h"
#include "record/ParseUtil.h"
#include "record/RecordDepth.h"
#include "record/SecretScope.h"

namespace {

using nlohmann::json;

// Logged when a value was found but its text did not parse, a case in which no exception supplies
// a message.
constexpr const char* kBadFormat = "Input string was not in a correct format.";

// A conversion failure, carrying the message written to the log.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The element type follows from what read returns for a string. Empty parts are skipped, so an
// element's index in the result may differ from its position in the text.
template <class Read>
std::vector<std::invoke_result_t<Read, std::string>> SplitRead(std::string_view text, char sign, Read read)
{
    std::vector<std::invoke_result_t<Read, std::string>> values;
    std::size_t at = 0;
    // The last part has no separator after it, so end is set to the text size; at then moves one
    // past it and the loop ends. An empty text makes one pass and adds nothing.
    while (at <= text.size()) {
        std::size_t end = text.find(sign, at);
        if (end == std::string_view::npos) end = text.size();
        if (end > at) values.push_back(read(std::string(text.substr(at, end - at))));
        at = end + 1;
    }
    return values;
}

// Folds ASCII letters only, which is enough for the colour names it is compared with.
bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::optional<engine::Color> NamedColor(std::string_view name)
{
    struct Named {
        const char* name;
        std::uint32_t rgba;
    };
    // Each colour is packed as 0xRRGGBBAA. The array size must equal the number of entries: a
    // larger size would leave entries with a null name, which the loop below would turn into a
    // string_view.
    static constexpr std::array<Named, 23> kNames = {{
        {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},    {"darkblue", 0x0000A0FF},
        {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF},  {"lime", 0x00FF00FF},
        {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF},  {"grey", 0x808080FF},
        {"gray", 0x808080FF},      {"black", 0x000000FF},  {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},
        {"maroon", 0x800000FF},    {"green", 0x008000FF},  {"olive", 0x808000FF},   {"navy", 0x000080FF},
        {"teal", 0x008080FF},      {"aqua", 0x00FFFFFF},   {"magenta", 0xFF00FFFF},
    }};
    for (const Named& named : kNames) {
        if (EqualsIgnoreCase(named.name, name)) {
            // Moves the wanted byte to the bottom and scales it to 0..1. For orange, 0xFFA500FF,
            // shift 24 gives 255 and so 1.0, while shift 16 gives 165 and so about 0.647.
            const auto channel = [&](int shift) { return static_cast<float>((named.rgba >> shift) & 0xFF) / 255.0f; };
            return engine::Color(channel(24), channel(16), channel(8), channel(0));
        }
    }
    return std::nullopt;
}

// Without a leading '#' the text is looked up as a name. Nothing is trimmed, so " red" with its
// space is unreadable.
std::optional<engine::Color> HtmlColor(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    if (text.front() != '#') return NamedColor(text);
    const std::string_view digits = text.substr(1);
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::array<std::int32_t, 8> nibbles{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        nibbles[i] = MathUtil::HexToInt(digits[i]);
        // HexToInt's negative result marks a character that is no hex digit; one of them rejects
        // the whole colour.
        if (nibbles[i] < 0) return std::nullopt;
    }
    // Starting at 1.0 makes the forms without an alpha part opaque, since the loop below then
    // never writes the fourth channel.
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    const bool shortForm = digits.size() <= 4;
    const std::size_t count = shortForm ? digits.size() : digits.size() / 2;
    for (std::size_t c = 0; c < count; ++c) {
        // A short digit stands for itself doubled, and 17 times a digit is that: 8 * 17 = 136 =
        // 0x88. So "#F80" gives 255, 136 and 0, the same as "#FF8800".
        const std::int32_t value = shortForm ? nibbles[c] * 17 : nibbles[2 * c] * 16 + nibbles[2 * c + 1];
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

// Whether a value nests no deeper than the record's own walks go: the library writes and copies a
// container recursively, so a deeper one would overflow the stack. Past the limit RecordDepth logs
// the cut.
bool WithinRecordDepth(const json& value)
{
    // One RecordDepth is held per level while the children are visited, so nested calls add up. It
    // must remain a named local that lives through the loop.
    const RecordDepth depth("GetDicValue");
    if (!depth.Ok()) return false;
    if (value.is_structured()) {
        for (const json& child : value) {
            // The first child that is too deep settles the answer, and the remaining ones are not
            // walked.
            if (!WithinRecordDepth(child)) return false;
        }
    }
    return true;
}

// The text a number or truth value is read from: a text gives its characters, another scalar its
// JSON text; none for a container, whose text never reads as either.
std::optional<std::string> ScalarText(const json& value)
{
    // Texts are taken first because dump would put quotes around them. Other scalars give their
    // JSON spelling: true gives "true", 12.5 gives "12.5" and a JSON null gives "null".
    if (value.is_string()) return value.get<std::string>();
    if (value.is_structured()) return std::nullopt;
    return value.dump();
}

// Strips the end before the start, then lowers ASCII letters, so " TRUE " compares equal to
// "true".
std::string TrimLower(std::string text)
{
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.back())) text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && space(text[first])) ++first;
    text.erase(0, first);
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The member under key, or none (with the missing-key warning).
const json* Member(std::string_view key, const json* node)
{
    // An absent node, a node that is no object and a missing key all end in the same warning. The
    // pointer returned refers into the node, so it is valid only while the node is unchanged.
    if (node != nullptr && node->is_object()) {
        const auto found = node->find(key);
        if (found != node->end()) return &*found;
    }
    engine::Log::Warning(Format("IDictionary Falied find paramValue:{0}", std::string(key)));
    return nullptr;
}

// Taking a FormatArg lets the look-ups by key and by index share this message.
void LogReadError(const FormatArg& key, std::string_view message)
{
    engine::Log::Error(Format("IDictionary Falied find paramValue:{0},{1}", key, message));
}

// A JSON value as T, with a defined answer for numbers outside T: a ReadError.
template <class T>
T Convert(const json& value)
{
    // Texts and truth values are left to the library's strict conversion. The number 1 is
    // therefore an error for GetValue<bool>, although the bool form of GetDicValue reads it as
    // true.
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool>) {
        return value.get<T>();
    } else {
        if (!value.is_number()) return value.get<T>();  // throws the library's type error
        if constexpr (std::is_floating_point_v<T>) {
            const double real = value.get<double>();
            if constexpr (std::is_same_v<T, float>)
                return NumberCast::ToFloat(real);
            else
                return real;
        } else {
            if (value.is_number_float()) {
                const double real = value.get<double>();
                // The lowest value of T is a negative power of two and exact as a double, whereas
                // the highest 64-bit value is not. Negating the lowest gives an exact, exclusive
                // upper bound: for 32 bits, 2147483647.5 passes and is cut to 2147483647, and
                // 2147483648.0 is refused.
                constexpr double kLow = static_cast<double>(std::numeric_limits<T>::min());
                // Must come before the cast, which is undefined for a double outside T. The
                // negated form also catches NaN, for which both comparisons are false.
                if (!(real >= kLow && real < -kLow)) throw ReadError("Value was either too large or too small.");
                return static_cast<T>(real);
            }
            // The library's parser stores non-negative integers as unsigned, so this is the usual
            // path for them. Comparing as 64-bit unsigned keeps a value above the signed range
            // from turning negative first.
            if (value.is_number_unsigned()) {
                const auto whole = value.get<std::uint64_t>();
                if (whole > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                    throw ReadError("Value was either too large or too small.");
                }
                return static_cast<T>(whole);
            }
            const auto whole = value.get<std::int64_t>();
            if (whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max()) {
                throw ReadError("Value was either too large or too small.");
            }
            return static_cast<T>(whole);
        }
    }
}

}  // namespace

// Splitting "3||x|5" at '|' gives 3, 0, 5: the empty part vanishes, while x is logged by parseInt
// and keeps its place as 0.
std::vector<std::int32_t> ParseUtil::splitInt(std::string_view arr, char sign)
{
    return SplitRead(arr, sign, [](const std::string& part) { return parseInt(part, 0, true); });
}

std::vector<float> ParseUtil::splitFloat(std::string_view arr, char sign2)
{
    return SplitRead(arr, sign2, [](const std::string& part) { return parseFloat(part); });
}

engine::Color ParseUtil::ParseColor(const NullableText& color1)
{
    if (!color1 || color1->empty()) {
        Debuger::LogError("Invalid color");
        return engine::Color::white();
    }
    if (const auto color = HtmlColor(*color1)) return *color;
    Debuger::LogErrorFormat("failed to parseColor:{0}", SecretScope::Shown(*color1));
    return engine::Color::white();
}

// The comparison is on text, so 1, "1" and " True " are all true, but 1.0 is spelled "1.0" and
// gives the default. Neither an unknown text nor a container is logged.
bool ParseUtil::GetDicValue(std::string_view key, const json* idictObj, bool defaultValue)
{
    const json* value = Member(key, idictObj);
    if (value == nullptr) return defaultValue;
    const std::optional<std::string> valueText = ScalarText(*value);
    if (!valueText) return defaultValue;
    const std::string text = TrimLower(*valueText);
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    return defaultValue;
}

// A JSON null counts as found and comes back as the text "null", not as defaultValue.
std::string ParseUtil::GetDicValue(std::string_view key, const json* idictObj, std::string defaultValue)
{
    const json* value = Member(key, idictObj);
    if (value == nullptr) return defaultValue;
    if (const auto text = ScalarText(*value)) return *text;
    // A container reads as its JSON text, unless it is nested too deep to write.
    if (!WithinRecordDepth(*value)) return defaultValue;
    // Written compactly on one line. The replace handler substitutes invalid UTF-8, where the
    // library's default would throw.
    return value->dump(-1, ' ', false, json::error_handler_t::replace);
}

double ParseUtil::GetDicValue(std::string_view key, const json* idictObj, double defaultValue)
{
    const json* value = Member(key, idictObj);
    if (value == nullptr) return defaultValue;
    const std::optional<std::string> text = ScalarText(*value);
    // A container has no text and so takes the same failure path as an unparsable scalar. The text
    // "1,200.5" reads as 1200.5, following TryDouble.
    if (const auto parsed = text ? TryDouble(*text) : std::nullopt) return *parsed;
    LogReadError(std::string(key), kBadFormat);
    return defaultValue;
}

std::int64_t ParseUtil::GetDicValue(std::string_view key, const json* idictObj, std::int64_t defaultValue)
{
    const json* value = Member(key, idictObj);
    if (value == nullptr) return defaultValue;
    // Tested before the text step, where a null would become "null" and be logged as a format
    // error instead of this warning.
    if (value->is_null()) {
        engine::Log::Warning(Format("IDictionary Falied find paramValue333:{0}", std::string(key)));
        return defaultValue;
    }
    const std::optional<std::string> text = ScalarText(*value);
    // TryInt64 takes no fraction, so 3.0, spelled "3.0", is a format error while the text "42" is
    // accepted.
    if (const auto parsed = text ? TryInt64(*text) : std::nullopt) return *parsed;
    LogReadError(std::string(key), kBadFormat);
    return defaultValue;
}

std::optional<json> ParseUtil::GetDicObjValue(std::string_view key, const json* idictObj,
                                              const std::optional<json>& defaultValue)
{
    const json* value = Member(key, idictObj);
    if (value == nullptr) return defaultValue;
    if (!value->is_object()) {
        engine::Log::Warning(Format("IDictionary Falied find paramValue333:{0}", std::string(key)));
        return defaultValue;
    }
    // The library copies recursively too.
    if (!WithinRecordDepth(*value)) return defaultValue;
    return *value;
}

std::int32_t ParseUtil::GetIntValue(std::string_view key, const json* idictObj, std::int32_t defaultValue)
{
    const json* value = Member(key, idictObj);
    if (value == nullptr) return defaultValue;
    try {
        // Convert rejects a JSON text, even "12", by throwing. A number goes on through its float
        // text: 12.5 fails in TryInt32 and is logged as a format error.
        const float real = Convert<float>(*value);
        if (const auto whole = TryInt32(MathUtil::DefaultText(real))) return *whole;
        LogReadError(std::string(key), kBadFormat);
    } catch (const std::exception& error) {
        LogReadError(std::string(key), error.what());
    }
    return defaultValue;
}

template <class T>
T ParseUtil::GetValue(std::string_view key, const json* idictObj, T defaultValue)
{
    // Does its own look-up instead of calling Member, which would log a warning for a missing key.
    if (idictObj == nullptr || !idictObj->is_object()) return defaultValue;
    const auto found = idictObj->find(key);
    if (found == idictObj->end()) return defaultValue;
    try {
        return Convert<T>(*found);
    } catch (const std::exception& error) {
        LogReadError(std::string(key), error.what());
    }
    return defaultValue;
}

template <class T>
T ParseUtil::GetValue(std::int32_t index, const json* idictObj, T defaultValue)
{
    if (idictObj == nullptr) return defaultValue;
    try {
        // Only an absent node is silent. The checks throw so that the catch below logs them
        // together with conversion failures, under the index.
        if (!idictObj->is_array()) throw ReadError("The node is not an array.");
        // The sign is tested before the cast, which would turn -1 into a huge size. The library's
        // operator[] does not throw for a bad index on a const array, so the range must be settled
        // here.
        if (index < 0 || static_cast<std::size_t>(index) >= idictObj->size()) {
            throw ReadError("Index was out of range. Must be non-negative and less than the size of the collection.");
        }
        return Convert<T>((*idictObj)[static_cast<std::size_t>(index)]);
    } catch (const std::exception& error) {
        LogReadError(index, error.what());
    }
    return defaultValue;
}

// Instantiates the key and index forms of GetValue for one type. The list below must match the
// extern list in the header, since the template bodies are visible only here.
#define VELDORAN_PARSEUTIL_GETVALUE(T)                                             \
    template T ParseUtil::GetValue<T>(std::string_view, const nlohmann::json*, T); \
    template T ParseUtil::GetValue<T>(std::int32_t, const nlohmann::json*, T);
VELDORAN_PARSEUTIL_GETVALUE(bool)
VELDORAN_PARSEUTIL_GETVALUE(std::int32_t)
VELDORAN_PARSEUTIL_GETVALUE(std::int64_t)
VELDORAN_PARSEUTIL_GETVALUE(float)
VELDORAN_PARSEUTIL_GETVALUE(double)
VELDORAN_PARSEUTIL_GETVALUE(std::string)
#undef VELDORAN_PARSEUTIL_GETVALUE
