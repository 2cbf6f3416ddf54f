#pragma once

#include <memory>
#include <string_view>

#include "record/DataRef.h"
#include "record/JsonSettings.h"

class DConstructor;
class DContainer;
class DProperty;
class JsonReader;
class LogicData;
class SArray;

// Builds records from JSON text. Values inside a container become typed values: an integer from
// -2147483648 to 2147483646 an IntData, any other integer a LongData, a number with a fraction or
// exponent a FloatData, or a DoubleData when its finite value is past the float range; a value at
// the top level is a plain DValue. The content is read in one loop, not by recursion. Every error
// throws RecordException (kind Reader) to the caller; a failed read leaves no partial result.
class RecordReader {
public:
    RecordReader() = delete;

    // One document of any kind; text after it that the reader rejects fails the call.
    static DataRef Parse(std::string_view json, const JsonLoadSettings* settings);
    // One value from an open reader.
    static DataRef ReadFrom(JsonReader& reader, const JsonLoadSettings* settings);

    static std::shared_ptr<LogicData> ParseObject(std::string_view json, const JsonLoadSettings* settings);
    static std::shared_ptr<LogicData> LoadObject(JsonReader& reader, const JsonLoadSettings* settings);
    static std::shared_ptr<SArray> ParseArray(std::string_view json, const JsonLoadSettings* settings);
    static std::shared_ptr<SArray> LoadArray(JsonReader& reader, const JsonLoadSettings* settings);
    static std::shared_ptr<DConstructor> LoadConstructor(JsonReader& reader, const JsonLoadSettings* settings);
    static std::shared_ptr<DProperty> LoadProperty(JsonReader& reader, const JsonLoadSettings* settings);

private:
    static void ReadTokenFrom(DContainer& container, JsonReader& reader, const JsonLoadSettings* settings);
    static void ReadContentFrom(DContainer& container, JsonReader& reader, const JsonLoadSettings* settings);
};
