/*
 * Gives each object its id, holds the side table that few objects need, and keeps the pool's
 * bookkeeping. That bookkeeping is one process-wide Tracking of id sets and cached objects behind
 * a single mutex; apart from the destructor, its writers do nothing while the pool is off, but the
 * queries still answer. A record tree is first flattened to ids by CollectIds, without the lock,
 * and then entered under it. A subclass with record fields enters itself with addCache, and the
 * destructor takes the entry out.
 */
#include "record/Caller.h"

#include <cxxabi.h>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <typeinfo>

#include "record/DataBase.h"
#include "record/DataBasePool.h"
#include "record/MathUtil.h"

namespace {

std::atomic<std::int64_t> gNextGID{0};

// The class-wide bookkeeping of the pool; touched only while the pool is on (and by the
// destructor of an object that has a cache entry).
struct Tracking {
    std::mutex mutex;
    // A set, not a count: after two adds of the same id, one removal makes HasOtherRef false.
    std::set<std::int64_t> otherRef;
    std::set<std::int64_t> recycle;
    std::map<std::int64_t, CallerPack> cached;
    std::set<std::int64_t> tempDataDic;
    // The size of cached, readable without the lock, so that destroying an object costs nothing
    // while nothing is cached.
    std::atomic<std::size_t> cachedCount{0};
};

// Never destroyed: objects that live in statics may still be destroyed after it would be.
Tracking& TheTracking()
{
    static Tracking* const tracking = new Tracking;
    return *tracking;
}

// Cuts the template arguments first, since the last "::" may lie inside them: "game::Box<a::B>"
// becomes "game::Box", then "Box". The demangler allocates its result with malloc, so it is freed
// here once copied; a name it cannot read is used as it stands.
std::string ShortName(const char* mangled)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    const std::size_t templateAt = name.find('<');
    if (templateAt != std::string::npos) name.erase(templateAt);
    const std::size_t scopeAt = name.rfind("::");
    if (scopeAt != std::string::npos) name.erase(0, scopeAt + 2);
    return name;
}

// The ids of the records of a tree that are not resident: array elements by index, object members
// in key order. The walk stops at no record, the JSON null and, when asked, pooled records.
void CollectIds(const DataBase* record, bool stopAtPooled, int depth, std::vector<std::int64_t>& ids)
{
    // The depth limit bounds the recursion, so a chain of records that leads back to itself ends
    // too.
    if (record == nullptr || record->Type() == DTokenType::Null || depth > 512) return;
    if (stopAtPooled && record->InPool) return;
    // A resident record is left out, but its children are still walked.
    if (!record->isResident) ids.push_back(record->GID());
    if (record->Type() == DTokenType::Array) {
        const std::int32_t count = record->length();
        for (std::int32_t i = 0; i < count; ++i) CollectIds(record->GetDataBase(i).get(), stopAtPooled, depth + 1, ids);
    } else if (record->Type() == DTokenType::Object) {
        for (const std::string& key : *record->Keys())
            CollectIds(record->GetDataBase(key).get(), stopAtPooled, depth + 1, ids);
    }
}

void Track(const AnyValue& value, bool add)
{
    if (!DataBasePool::enable || !value.IsRecord()) return;
    const DataBase* record = value.AsRecord().get();
    if (record->isResident) return;
    std::vector<std::int64_t> ids;
    // Adding walks through pooled records, removing stops at them. The walk comes before the lock
    // because a Caller destroyed during it may lock the same mutex, which is not recursive.
    CollectIds(record, !add, 0, ids);
    Tracking& tracking = TheTracking();
    std::lock_guard lock(tracking.mutex);
    for (std::int64_t id : ids) {
        if (add)
            tracking.otherRef.insert(id);
        else
            tracking.otherRef.erase(id);
    }
}

}  // namespace

// The base constructor does not run addCache: here the object is only a Caller, which has no
// record fields; a subclass with such fields runs it from its own constructor.
Caller::Caller() : mGID(TakeGID()) {}

Caller::~Caller()
{
    // An entry must not outlive its object, whatever the pool switch says now.
    Tracking& tracking = TheTracking();
    if (tracking.cachedCount.load(std::memory_order_relaxed) == 0) return;
    std::lock_guard lock(tracking.mutex);
    tracking.cached.erase(mGID);
    tracking.cachedCount.store(tracking.cached.size(), std::memory_order_relaxed);
}

std::int64_t Caller::TakeGID()
{
    // A new block usually starts where this thread's last one ended, so one thread's ids stay
    // consecutive.
    constexpr std::int64_t kBlock = 256;
    thread_local std::int64_t next = 0;
    thread_local std::int64_t end = 0;
    // Both start at 0, so a thread's first call fetches a block. With the counter at 0 that gives
    // next 1 and end 257, ids 1 to 256; the next block starts at 257.
    if (next == end) {
        next = gNextGID.fetch_add(kBlock, std::memory_order_relaxed) + 1;
        end = next + kBlock;
    }
    return next++;
}

std::int32_t Caller::GetHashCode() const
{
    // Folds the upper half into the lower: an id below 2^32 keeps its low bits unchanged, and 2^32
    // + 5 gives 5 ^ 1 = 4.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(mGID) ^ static_cast<std::uint32_t>(mGID >> 32));
}

std::string Caller::ClassName() const
{
    // typeid of the dereferenced object gives its dynamic type, but during construction only the
    // class being constructed.
    return ShortName(typeid(*this).name());
}

void Caller::ReportOverrideLose(std::string_view prefix) const
{
    Debuger::ShowOverrideLose(std::string(prefix) + ClassName(), true);
}

Caller::Spare& Caller::spare()
{
    if (!mExtra) mExtra = std::make_unique<Spare>();
    return *mExtra;
}

Caller::KindSpare& Caller::kindSpare(std::unique_ptr<KindSpare> (*make)())
{
    Spare& side = spare();
    // Only the first make counts; later ones are ignored, so a class must pass the same maker each
    // time.
    if (!side.kind) side.kind = make();
    return *side.kind;
}

void Caller::debugSign(bool on)
{
    // Switching off an object without a side table creates none, since a missing table already
    // reads as off.
    if (on || mExtra) spare().debugSign = on;
}

void Caller::updateInterval(float seconds)
{
    if (seconds != 0.0f || mExtra) spare().updateInterval = seconds;
}

Caller::ExtraInfo& Caller::extraInfo()
{
    return spare().extraInfo;
}
NullableText& Caller::obj_id()
{
    return spare().objId;
}
NullableText& Caller::className()
{
    // This is a stored, settable text, separate from ClassName(), which is worked out from the
    // type.
    return spare().className;
}

void Caller::addCache()
{
    if (!DataBasePool::enable || IsDataBase()) return;
    // Called from a constructor, this virtual call sees only the fields known at that level. A
    // subclass's own call then replaces the entry under the same id with the fuller list.
    std::vector<RecordField> fields = RecordFields();
    if (fields.empty()) return;
    Tracking& tracking = TheTracking();
    std::lock_guard lock(tracking.mutex);
    CallerPack& pack = tracking.cached[mGID];
    pack.caller = this;
    pack.fields = std::move(fields);
    tracking.cachedCount.store(tracking.cached.size(), std::memory_order_relaxed);
}

void Caller::removeCache()
{
    // An entry made before the pool was switched off stays until the destructor removes it.
    if (!DataBasePool::enable || IsDataBase()) return;
    Tracking& tracking = TheTracking();
    std::lock_guard lock(tracking.mutex);
    const auto found = tracking.cached.find(mGID);
    if (found == tracking.cached.end()) return;
    found->second.clear();
    tracking.cached.erase(found);
    tracking.cachedCount.store(tracking.cached.size(), std::memory_order_relaxed);
}

std::optional<CallerPack> Caller::cached(std::int64_t id)
{
    Tracking& tracking = TheTracking();
    std::lock_guard lock(tracking.mutex);
    const auto found = tracking.cached.find(id);
    if (found == tracking.cached.end()) return std::nullopt;
    // A copy, because a reference would outlive the lock. Its caller pointer does not keep the
    // object alive.
    return found->second;
}

std::size_t Caller::CachedCount()
{
    Tracking& tracking = TheTracking();
    std::lock_guard lock(tracking.mutex);
    return tracking.cached.size();
}

void Caller::clearDataBase(const CallerPack& pack)
{
    if (!DataBasePool::enable || pack.caller == nullptr) return;
    for (const RecordField& field : pack.fields) {
        if (const DataRef record = field.read(*pack.caller)) FilterDataBase(record);
    }
}

void Caller::FilterDataBase(const DataRef& record)
{
    if (!DataBasePool::enable) return;
    std::vector<std::int64_t> ids;
    CollectIds(record.get(), true, 0, ids);
    Tracking& tracking = TheTracking();
    std::lock_guard lock(tracking.mutex);
    tracking.tempDataDic.insert(ids.begin(), ids.end());
}

bool Caller::InTempDataDic(std::int64_t id)
{
    Tracking& tracking = TheTracking();
    std::lock_guard lock(tracking.mutex);
    return tracking.tempDataDic.count(id) != 0;
}

std::size_t Caller::TempDataDicCount()
{
    Tracking& tracking = TheTracking();
    std::lock_guard lock(tracking.mutex);
    return tracking.tempDataDic.size();
}

void Caller::removeExtra()
{
    // Only the dictionary is emptied; the object's id text, interval and the rest of the side
    // table stay.
    if (mExtra) mExtra->extraInfo.clear();
}

void Caller::clear()
{
    removeExtra();
    removeCache();
    onClear();
}

std::int32_t Caller::parseInt(const NullableText& text)
{
    return MathUtil::parseInt(text, 0, true);
}
float Caller::parseFloat(const NullableText& text)
{
    return MathUtil::parseFloat(text);
}
std::int64_t Caller::parseLong(const NullableText& text)
{
    return MathUtil::parseLong(text);
}

void Caller::DoUpdate(float frameSeconds)
{
    if (mExtra && mExtra->updateInterval > 0.0f) {
        float& gathered = mExtra->msTime;
        gathered += frameSeconds;
        if (gathered < mExtra->updateInterval) return;
        // The excess is dropped, not carried over: with an interval of 0.5 and frames of 0.2, the
        // third call reaches 0.6, runs OnUpdate and starts again from 0. Without a positive
        // interval, OnUpdate runs on every call.
        gathered = 0.0f;
    }
    OnUpdate();
}

void Caller::AddOtherRef(const AnyValue& value)
{
    Track(value, true);
}
void Caller::RemoveOtherRef(const AnyValue& value)
{
    Track(value, false);
}

void Caller::AddOtherRefs(std::span<const AnyValue> values)
{
    // Each value takes the lock by itself, so another thread may see the list half entered.
    for (const AnyValue& value : values) AddOtherRef(value);
}

void Caller::RemoveOtherRefs(std::span<const AnyValue> values)
{
    for (const AnyValue& value : values) RemoveOtherRef(value);
}

bool Caller::HasOtherRef(std::int64_t id)
{
    Tracking& tracking = TheTracking();
    std::lock_guard lock(tracking.mutex);
    return tracking.otherRef.count(id) != 0;
}

std::size_t Caller::OtherRefCount()
{
    Tracking& tracking = TheTracking();
    std::lock_guard lock(tracking.mutex);
    return tracking.otherRef.size();
}

void Caller::AddToRecycle(std::int64_t id)
{
    if (!DataBasePool::enable) return;
    Tracking& tracking = TheTracking();
    std::lock_guard lock(tracking.mutex);
    tracking.recycle.insert(id);
}

std::size_t Caller::RecycleCount()
{
    Tracking& tracking = TheTracking();
    std::lock_guard lock(tracking.mutex);
    return tracking.recycle.size();
}
