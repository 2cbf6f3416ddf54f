/*
 * Keeps used records in first-in, first-out queues by misc kind and hands them out again through
 * typed factories. A factory goes through Get, which takes a pooled record from GetOne and
 * re-initialises it, or makes a new one, then reports it to AddToTemp. Records reach the queues
 * through putIn. One mutex guards the map and its queues, and each call locks it for itself.
 */
#include "record/DataBasePool.h"

#include <deque>
#include <map>
#include <mutex>

#include "base/Debuger.h"
#include "record/BoolData.h"
#include "record/DoubleData.h"
#include "record/FloatData.h"
#include "record/IntData.h"
#include "record/LongData.h"
#include "record/RecordAllocator.h"
#include "record/StringData.h"
#include "services/GlobalEx.h"

namespace {

struct Pools {
    std::mutex obj;
    std::map<DTokenMiscType, std::deque<DataRef>> pools;
};

// Built on the first call, which the language makes safe between threads, so the order of static
// initialisation does not matter.
Pools& ThePools()
{
    static Pools pools;
    return pools;
}

}  // namespace

DataRef DataBasePool::GetOne(DTokenMiscType kind)
{
    if (!enable) return nullptr;
    Pools& pools = ThePools();
    std::lock_guard lock(pools.obj);
    // Indexing adds an empty queue for a kind not seen before; PooledCount uses find so that
    // asking leaves the map unchanged.
    std::deque<DataRef>& queue = pools.pools[kind];
    if (queue.empty()) return nullptr;
    DataRef record = std::move(queue.front());
    queue.pop_front();
    if (!record) {
        Debuger::LogErrorFormat("Invalid DataBaseType:{0}", MiscTypeName(kind));
        return nullptr;
    }
    return record;
}

void DataBasePool::putIn(const DataRef& record)
{
    if (!enable) return;
    if (!record) {
        Debuger::LogError("Invalid src");
        return;
    }
    Pools& pools = ThePools();
    std::lock_guard lock(pools.obj);
    // The queue shares ownership, so a pooled record stays alive after the caller drops its
    // handle.
    pools.pools[record->MiscType()].push_back(record);
}

std::size_t DataBasePool::PooledCount(DTokenMiscType kind)
{
    Pools& pools = ThePools();
    std::lock_guard lock(pools.obj);
    const auto found = pools.pools.find(kind);
    return found == pools.pools.end() ? 0 : found->second.size();
}

void DataBasePool::AddToTemp(const DataRef& record, bool reused)
{
    if (!enable) return;
    if (record->isResident) {
        ++GlobalEx::residentDataBaseCount;
        return;
    }
    if (!reused) Caller::AddToRecycle(record->GID());
    GlobalEx::onDataBaseCountAdd(reused, static_cast<int>(record->Type()));
}

template <class T, class V>
DataRef DataBasePool::Get(DTokenMiscType kind, V value)
{
    DataRef record = GetOne(kind);
    // Read before record is assigned below, because afterwards the handle no longer tells a pooled
    // record from a new one.
    const bool reused = static_cast<bool>(record);
    if (reused)
        record->Init(std::move(value));
    else
        record = MakeRecord<T>(std::move(value));
    AddToTemp(record, reused);
    return record;
}

DataRef DataBasePool::getBoolData(bool value)
{
    return Get<BoolData>(DTokenMiscType::Boolean, value);
}
DataRef DataBasePool::getStringData(NullableText value)
{
    return Get<StringData>(DTokenMiscType::String, std::move(value));
}
DataRef DataBasePool::getIntData(std::int32_t value)
{
    return Get<IntData>(DTokenMiscType::Integer, value);
}
DataRef DataBasePool::getLongData(std::int64_t value)
{
    return Get<LongData>(DTokenMiscType::Long, value);
}
DataRef DataBasePool::getFloatData(float value)
{
    return Get<FloatData>(DTokenMiscType::Float, value);
}
DataRef DataBasePool::getDoubleData(double value)
{
    return Get<DoubleData>(DTokenMiscType::Double, value);
}
