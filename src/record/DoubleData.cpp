/*
 * Converts, compares, clones and writes a record that holds a double. The int and long conversions
 * hand the value to MathUtil, while the comparisons first turn the other record into a double
 * through OtherDouble.
 */
#include "record/DoubleData.h"

#include "base/NumberCast.h"
#include "record/FloatText.h"
#include "record/JsonWriter.h"
#include "record/MathUtil.h"
#include "record/RecordAllocator.h"

namespace {

// An absent or JSON null record counts as 0, so 0.0 equals it and -1.0 is less than it.
double OtherDouble(const DataRef& other)
{
    return IsNull(other) ? 0.0 : other->DoubleValue();
}

}  // namespace

std::int32_t DoubleData::IntValue() const
{
    return MathUtil::parseInt(AnyValue(_value), false, 0);
}
std::int64_t DoubleData::LongValue() const
{
    return MathUtil::parseLong(AnyValue(_value), false, 0);
}
float DoubleData::FloatValue() const
{
    return NumberCast::ToFloat(_value);
}
NullableText DoubleData::StringValue() const
{
    return FloatText::PlainDecimal(_value);
}
std::string DoubleData::ToString() const
{
    return MathUtil::DefaultText(_value);
}

// Compares exactly: 0.1 does not equal a FloatData made from 0.1f, which widens to about
// 0.1000000015.
bool DoubleData::IsEqual(const DataRef& other) const
{
    return _value == OtherDouble(other);
}
bool DoubleData::greaterThan(const DataRef& other) const
{
    return _value > OtherDouble(other);
}
bool DoubleData::lessThanOrEqualTo(const DataRef& other) const
{
    return _value <= OtherDouble(other);
}
bool DoubleData::lessThan(const DataRef& other) const
{
    return _value < OtherDouble(other);
}

DataRef DoubleData::CloneToken(const JsonCloneSettings* settings) const
{
    auto clone = MakeRecord<DoubleData>(_value);
    CopyLineInfoTo(*clone, settings);
    return clone;
}

void DoubleData::WriteTo(JsonWriter& writer) const
{
    writer.WriteValue(_value);
}
