/*
 * Converts, compares, clones and writes a record that holds a float. Comparisons with another
 * record are made in float, after OtherFloat has converted it.
 */
#include "record/FloatData.h"

#include "record/FloatText.h"
#include "record/JsonWriter.h"
#include "record/MathUtil.h"
#include "record/RecordAllocator.h"

namespace {

// An absent or JSON null record reads as 0, so it equals 0.0f.
float OtherFloat(const DataRef& other)
{
    return IsNull(other) ? 0.0f : other->FloatValue();
}

}  // namespace

std::int32_t FloatData::IntValue() const
{
    return MathUtil::ParseInt(_value, true);
}
std::int64_t FloatData::LongValue() const
{
    return MathUtil::parseLong(AnyValue(_value), false, 0);
}
NullableText FloatData::StringValue() const
{
    return FloatText::PlainDecimal(_value);
}

bool FloatData::IsEqual(const DataRef& other) const
{
    return _value == OtherFloat(other);
}
// Uses the default text, not StringValue: for 1e15f that is 1E+15, so the plain 1000000000000000
// does not match.
bool FloatData::IsEqual(std::string_view text) const
{
    return MathUtil::DefaultText(_value) == text;
}
bool FloatData::greaterThan(const DataRef& other) const
{
    return _value > OtherFloat(other);
}
bool FloatData::lessThanOrEqualTo(const DataRef& other) const
{
    return _value <= OtherFloat(other);
}
bool FloatData::lessThan(const DataRef& other) const
{
    return _value < OtherFloat(other);
}

DataRef FloatData::CloneToken(const JsonCloneSettings* settings) const
{
    auto clone = MakeRecord<FloatData>(_value);
    CopyLineInfoTo(*clone, settings);
    return clone;
}

void FloatData::WriteTo(JsonWriter& writer) const
{
    writer.WriteValue(_value);
}
