#include "record/Caller.h"

#include <cxxabi.h>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <typeinfo>

#include "record/DataBase.h"
#include "record/DataBasePool.h"
#include "record/MathUtil.h"

namespace {

std::atomic<std::int64_t> gNextGID{0};

struct Tracking {
    std::mutex mutex;
    std::set<std::int64_t> otherRef;
    std::set<std::int64_t> recycle;
};

Tracking& TheTracking()
{
    static Tracking tracking;
    return tracking;
}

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

// Marks (or unmarks) a record tree; stops at no record, the JSON null and, when removing, pooled
// records.
void Mark(const DataBase* record, bool add, int depth)
{
    if (record == nullptr || record->Type() == DTokenType::Null || depth > 512) return;
    if (!add && record->InPool) return;
    if (!record->isResident) {
        Tracking& tracking = TheTracking();
        std::lock_guard lock(tracking.mutex);
        if (add)
            tracking.otherRef.insert(record->GID());
        else
            tracking.otherRef.erase(record->GID());
    }
    if (record->Type() == DTokenType::Array) {
        const std::int32_t count = record->length();
        for (std::int32_t i = 0; i < count; ++i) Mark(record->GetDataBase(i).get(), add, depth + 1);
    } else if (record->Type() == DTokenType::Object) {
        for (const std::string& key : *record->Keys()) Mark(record->GetDataBase(key).get(), add, depth + 1);
    }
}

void Track(const AnyValue& value, bool add)
{
    if (!DataBasePool::enable || !value.IsRecord()) return;
    const DataBase* record = value.AsRecord().get();
    if (record->isResident) return;
    Mark(record, add, 0);
}

}  // namespace

Caller::Caller() : mGID(TakeGID())
{
    addCache();
}

Caller::~Caller() = default;

std::int64_t Caller::TakeGID()
{
    return gNextGID.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::int32_t Caller::GetHashCode() const
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(mGID) ^ static_cast<std::uint32_t>(mGID >> 32));
}

std::string Caller::ClassName() const
{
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
    return spare().className;
}

void Caller::addCache()
{
    // The per-object table of record-typed fields exists only for the pool, which is off; plain
    // classes publish no such table.
}

void Caller::removeCache() {}

void Caller::removeExtra()
{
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
    if (updateInterval > 0.0f) {
        msTime += frameSeconds;
        if (msTime < updateInterval) return;
        msTime = 0.0f;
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
