/*
 * Narrows, compares, clones and writes a 64-bit integer record. The four comparisons read their
 * operand through one helper, so they agree on how a null counts.
 */
#include "record/LongData.h"

#include <limits>

#include "base/NumberCast.h"
#include "record/JsonWriter.h"
#include "record/RecordAllocator.h"
#include "record/SecretScope.h"

namespace {

std::int64_t OtherLong(const DataRef& other)
{
    // Tested first because the other branch dereferences the record. Against a null, -1 is
    // therefore less and 0 is equal.
    return IsNull(other) ? 0 : other->LongValue();
}

}  // namespace

std::int32_t LongData::IntValue() const
{
    // 2147483647 itself is reported too: the upper bound is exclusive.
    if (_value >= std::numeric_limits<std::int32_t>::min() && _value < std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(_value);
    }
    Debuger::LogErrorFormat("failed to parse:{0} to int", SecretScope::Shown(std::to_string(_value)));
    // The caller still gets a number after the log: 4294967297 gives 1.
    return NumberCast::LowBits(_value);
}

bool LongData::IsEqual(const DataRef& other) const
{
    return _value == OtherLong(other);
}
bool LongData::greaterThan(const DataRef& other) const
{
    return _value > OtherLong(other);
}
bool LongData::lessThanOrEqualTo(const DataRef& other) const
{
    return _value <= OtherLong(other);
}
bool LongData::lessThan(const DataRef& other) const
{
    return _value < OtherLong(other);
}

DataRef LongData::CloneToken(const JsonCloneSettings* settings) const
{
    auto clone = MakeRecord<LongData>(_value);
    // The constructor takes only the value, so line information is carried over separately.
    CopyLineInfoTo(*clone, settings);
    return clone;
}

void LongData::WriteTo(JsonWriter& writer) const
{
    writer.WriteValue(_value);
}
