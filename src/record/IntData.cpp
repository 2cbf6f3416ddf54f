/*
 * Compares an integer record with another record by turning both into 32-bit floats, and clones
 * and writes the integer.
 */
#include "record/IntData.h"

#include "record/JsonWriter.h"
#include "record/RecordAllocator.h"

namespace {

// Lets the comparisons below accept a null record without dereferencing it.
float OtherFloat(const DataRef& other)
{
    return IsNull(other) ? 0.0f : other->FloatValue();
}

}  // namespace

// Rounding to float can make different integers equal: 16777217 becomes 16777216, so the two
// match.
bool IntData::IsEqual(const DataRef& other) const
{
    return static_cast<float>(_value) == OtherFloat(other);
}
bool IntData::greaterThan(const DataRef& other) const
{
    return static_cast<float>(_value) > OtherFloat(other);
}
bool IntData::lessThanOrEqualTo(const DataRef& other) const
{
    return static_cast<float>(_value) <= OtherFloat(other);
}
bool IntData::lessThan(const DataRef& other) const
{
    return static_cast<float>(_value) < OtherFloat(other);
}

DataRef IntData::CloneToken(const JsonCloneSettings* settings) const
{
    auto clone = MakeRecord<IntData>(_value);
    CopyLineInfoTo(*clone, settings);
    return clone;
}

void IntData::WriteTo(JsonWriter& writer) const
{
    writer.WriteValue(_value);
}
