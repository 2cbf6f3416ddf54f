/*
 * Compares, copies and writes a bool record; any non-null record whose BoolValue agrees counts as
 * equal, whatever its own kind.
 */
#include "record/BoolData.h"

#include "record/JsonWriter.h"
#include "record/RecordAllocator.h"

bool BoolData::IsEqual(const DataRef& other) const
{
    return _value == (IsNull(other) ? false : other->BoolValue());
}

DataRef BoolData::CloneToken(const JsonCloneSettings* settings) const
{
    auto clone = MakeRecord<BoolData>(_value);
    CopyLineInfoTo(*clone, settings);
    return clone;
}

void BoolData::WriteTo(JsonWriter& writer) const
{
    writer.WriteValue(_value);
}
