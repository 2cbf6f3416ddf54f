/*
 * Reads typed values out of an untyped key-value dictionary and gives back the caller's default
 * when no usable value is there. Each typed reader goes through Find, which does the look-up and
 * reports a missing key, then turns the stored value into text and interprets that text as its
 * type requires. The member overloads at the end hold no logic of their own: they pair a log
 * switch with two levels, one for a missing key and one for text that does not parse, and forward.
 */
#include <string>

#include "base/Format.h"
#include "engine/core/Log.h"
#include "record/MathUtil.h"
#include "record/MathUtilDictionary.h"
#include "record/ParseUtil.h"

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";

// Strips only ASCII blanks (space, and tab through carriage return) and lowers only A to Z, so the
// result does not depend on the locale: "  TRUE " becomes "true". Text made up of blanks is
// emptied by the first loop, which leaves the second nothing to skip.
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

void Write(LogLevel level, std::string_view text)
{
    // Any level other than Error comes out as a warning.
    if (level == LogLevel::Error)
        engine::Log::Error(text);
    else
        engine::Log::Warning(text);
}

}  // namespace

namespace DictionaryLookUp {

// The result points into the dictionary itself, so it must not be used after that entry is changed
// or removed. It is null exactly when missing is set: for a None key, a null dictionary or an
// absent key.
const AnyValue* Find(const AnyValue& key, const MathUtil::UntypedDictionary* url_params, const Channels& channels,
                     bool& missing)
{
    missing = false;
    if (!key.IsNone() && url_params != nullptr) {
        const auto found = url_params->find(key.ToString());
        if (found != url_params->end()) return &found->second;
    }
    missing = true;
    if (channels.enabled) Write(channels.missing, Format("IDictionary Falied find paramValue:{0}", key.ToString()));
    return nullptr;
}

void Failed(const AnyValue& key, const Channels& channels)
{
    if (channels.enabled) {
        Write(channels.error, Format("IDictionary Falied find paramValue:{0},{1}", key.ToString(), kBadFormat));
    }
}

bool ReadBool(const AnyValue& key, const MathUtil::UntypedDictionary* url_params, bool defaultValue,
              const Channels& channels)
{
    bool missing = false;
    const AnyValue* value = Find(key, url_params, channels, missing);
    // A key stored with a None value counts as found, so Find logs nothing, yet the default is
    // returned.
    if (value == nullptr || value->IsNone()) return defaultValue;
    const std::string text = TrimLower(value->ToString());
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    // Other text, such as "yes" or "2", ends in the default without a log entry.
    return defaultValue;
}

std::string ReadText(const AnyValue& key, const MathUtil::UntypedDictionary* url_params, std::string defaultValue,
                     const Channels& channels)
{
    bool missing = false;
    const AnyValue* value = Find(key, url_params, channels, missing);
    if (value == nullptr || value->IsNone()) return defaultValue;
    // The text goes back as stored, without the trimming and lowering that ReadBool applies.
    return value->ToString();
}

double ReadDouble(const AnyValue& key, const MathUtil::UntypedDictionary* url_params, double defaultValue,
                  const Channels& channels)
{
    bool missing = false;
    const AnyValue* value = Find(key, url_params, channels, missing);
    if (value == nullptr || value->IsNone()) return defaultValue;
    if (const auto parsed = ParseUtil::TryDouble(value->ToString())) return *parsed;
    // Reached only for a value that is present but does not parse; a missing key was already
    // reported by Find and has returned above.
    Failed(key, channels);
    return defaultValue;
}

std::int64_t ReadLong(const AnyValue& key, const MathUtil::UntypedDictionary* url_params, std::int64_t defaultValue,
                      const Channels& channels)
{
    bool missing = false;
    const AnyValue* value = Find(key, url_params, channels, missing);
    if (value == nullptr || value->IsNone()) return defaultValue;
    if (const auto parsed = ParseUtil::TryInt64(value->ToString())) return *parsed;
    Failed(key, channels);
    return defaultValue;
}

}  // namespace DictionaryLookUp

// The type of the default picks the overload. Among these four, a string literal would select
// bool, because pointer to bool is a built-in conversion and beats the one to std::string; pass a
// std::string to read text.
bool MathUtil::GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, bool defaultValue)
{
    return DictionaryLookUp::ReadBool(key, url_params, defaultValue, {enbaleLog, LogLevel::Warning, LogLevel::Error});
}

std::string MathUtil::GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, std::string defaultValue)
{
    return DictionaryLookUp::ReadText(key, url_params, std::move(defaultValue),
                                      {enbaleLog, LogLevel::Warning, LogLevel::Warning});
}

double MathUtil::GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, double defaultValue)
{
    return DictionaryLookUp::ReadDouble(key, url_params, defaultValue,
                                        {enbaleLog, LogLevel::Warning, LogLevel::Warning});
}

std::int64_t MathUtil::GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, std::int64_t defaultValue)
{
    return DictionaryLookUp::ReadLong(key, url_params, defaultValue, {enbaleLog, LogLevel::Warning, LogLevel::Warning});
}

// Uses the same levels as the bool overload of MathUtil: a missing key is a warning here, while
// the other three ParseUtil overloads report it as an error.
bool ParseUtil::GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, bool defaultValue)
{
    return DictionaryLookUp::ReadBool(key, url_params, defaultValue, {enbaleLog, LogLevel::Warning, LogLevel::Error});
}

std::string ParseUtil::GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, std::string defaultValue)
{
    return DictionaryLookUp::ReadText(key, url_params, std::move(defaultValue),
                                      {enbaleLog, LogLevel::Error, LogLevel::Error});
}

double ParseUtil::GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, double defaultValue)
{
    return DictionaryLookUp::ReadDouble(key, url_params, defaultValue, {enbaleLog, LogLevel::Error, LogLevel::Error});
}

std::int64_t ParseUtil::GetDicValue(const AnyValue& key, const UntypedDictionary* url_params, std::int64_t defaultValue)
{
    return DictionaryLookUp::ReadLong(key, url_params, defaultValue, {enbaleLog, LogLevel::Error, LogLevel::Error});
}
