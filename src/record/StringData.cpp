/*
 * Converts, compares, searches, copies and writes one text that may be missing. The comparisons
 * first turn a missing text on either side into the empty text, while indexOf, length and WriteTo
 * handle it as a case of its own.
 */
#include "record/StringData.h"

#include "record/JsonWriter.h"
#include "record/MathUtil.h"
#include "record/RecordAllocator.h"
#include "record/TextCompare.h"

namespace {

std::string OtherText(const DataRef& other)
{
    // A null other therefore compares like an empty text.
    if (IsNull(other)) return {};
    return other->StringValue().value_or(std::string());
}

}  // namespace

std::int32_t StringData::IntValue() const
{
    return MathUtil::parseInt(_value, 0, true);
}
std::int64_t StringData::LongValue() const
{
    return MathUtil::parseLong(_value);
}
float StringData::FloatValue() const
{
    return MathUtil::parseFloat(_value);
}
double StringData::DoubleValue() const
{
    return MathUtil::parseDouble(_value, false, 0.0);
}

bool StringData::IsEqual(const DataRef& other) const
{
    // A missing text equals an empty one here, unlike in the string_view overload, which is false
    // whenever the text is missing.
    return _value.value_or(std::string()) == OtherText(other);
}

bool StringData::greaterThan(const DataRef& other) const
{
    return TextCompare::Compare(_value.value_or(std::string()), OtherText(other)) > 0;
}
bool StringData::lessThanOrEqualTo(const DataRef& other) const
{
    return TextCompare::Compare(_value.value_or(std::string()), OtherText(other)) <= 0;
}
bool StringData::lessThan(const DataRef& other) const
{
    return TextCompare::Compare(_value.value_or(std::string()), OtherText(other)) < 0;
}

std::int32_t StringData::indexOf(std::string_view text) const
{
    if (!_value) return -1;
    const std::size_t at = _value->find(text);
    if (at == std::string::npos) return -1;
    // The find gives a byte offset, so the text before the match is measured again in 16-bit
    // units: "b" in "éb" is at byte 2 but position 1.
    return TextCompare::Utf16Length(std::string_view(*_value).substr(0, at));
}

std::int32_t StringData::length() const
{
    return _value ? TextCompare::Utf16Length(*_value) : 0;
}

DataRef StringData::CloneToken(const JsonCloneSettings* settings) const
{
    auto clone = MakeRecord<StringData>(_value);
    CopyLineInfoTo(*clone, settings);
    return clone;
}

void StringData::WriteTo(JsonWriter& writer) const
{
    // A missing text is written as null, so it stays distinct from an empty string.
    if (_value)
        writer.WriteValue(std::string_view(*_value));
    else
        writer.WriteNull();
}
