/*
 * Declares the typed reads of an untyped dictionary together with the log settings that each of
 * them takes.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/LogLevel.h"
#include "record/MathUtil.h"

// The untyped-dictionary look-ups that MathUtil and ParseUtil share; they differ only in their
// log switch and channels.
namespace DictionaryLookUp {

// Callers fill this by position, and the two levels share a type, so swapping them would still
// compile and silently exchange the log levels.
struct Channels {
    bool enabled;
    LogLevel missing;
    LogLevel error;
};

// Null means there is no such entry; a non-null result may still hold None, which callers must
// test for.
const AnyValue* Find(const AnyValue& key, const MathUtil::UntypedDictionary* url_params, const Channels& channels,
                     bool& missing);
bool ReadBool(const AnyValue& key, const MathUtil::UntypedDictionary* url_params, bool defaultValue,
              const Channels& channels);
std::string ReadText(const AnyValue& key, const MathUtil::UntypedDictionary* url_params, std::string defaultValue,
                     const Channels& channels);
double ReadDouble(const AnyValue& key, const MathUtil::UntypedDictionary* url_params, double defaultValue,
                  const Channels& channels);
std::int64_t ReadLong(const AnyValue& key, const MathUtil::UntypedDictionary* url_params, std::int64_t defaultValue,
                      const Channels& channels);

}  // namespace DictionaryLookUp
