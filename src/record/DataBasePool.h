#pragma once

#include <cstddef>
#include <cstdint>

#include "record/DataRef.h"
#include "record/RecordKinds.h"

// A recycling pool of records by kind. Its switch is off and nothing turns it on: the pool then
// holds nothing, the factories simply make a new record and the bookkeeping does nothing. The
// switch also gates the reference tracking of Caller.
class DataBasePool {
public:
    DataBasePool() = delete;

    static inline bool enable = false;

    static DataRef getBoolData(bool value);
    static DataRef getStringData(NullableText value);
    static DataRef getIntData(std::int32_t value);
    static DataRef getLongData(std::int64_t value);
    static DataRef getFloatData(float value);
    static DataRef getDoubleData(double value);

    // Returns a record to the queue of its kind ("Invalid src" for none).
    static void putIn(const DataRef& record);
    // The oldest pooled record of a kind, or none.
    static DataRef GetOne(DTokenMiscType kind);
    static std::size_t PooledCount(DTokenMiscType kind);

private:
    static void AddToTemp(const DataRef& record, bool reused);
    template <class T, class V>
    static DataRef Get(DTokenMiscType kind, V value);
};
