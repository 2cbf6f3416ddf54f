#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Debuger.h"
#include "record/AnyValue.h"
#include "record/DataRef.h"

// The root of the script-style object model: records, objects with named access, pooled callbacks
// and the network objects all derive from it. Each object gets a process-wide id, a side
// dictionary and one fixed virtual interface of display-style properties and hooks; the base body
// of almost every one reports the missing override ("没重写:{0}" with the short class name) and
// answers zero, so calling an unsupported member never fails.
//
// Objects are made shared (MakeRecord / std::make_shared) so that operations that answer the
// object itself can hand out a reference.
class Caller;

// A field of a class that holds a record, as the pool's bookkeeping reads it.
struct RecordField {
    std::string_view name;
    DataRef (*read)(const Caller& owner);
};

// An object with record fields, as the pool's bookkeeping keeps it (Caller::cached).
struct CallerPack {
    const Caller* caller = nullptr;
    std::vector<RecordField> fields;

    void clear()
    {
        caller = nullptr;
        fields.clear();
        fields.shrink_to_fit();
    }
};

class Caller : public std::enable_shared_from_this<Caller> {
public:
    using ExtraInfo = std::map<std::string, AnyValue, std::less<>>;

    Caller();
    virtual ~Caller();
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;

    // The process-wide id counter: the first id is 1, no id is given twice, and one thread's ids
    // follow each other while no other thread takes any. A thread takes ids from the shared
    // counter a block at a time, so a record's construction costs no atomic step.
    static std::int64_t TakeGID();

    // The root object's own operations: identity equality and hash, the short class name as text.
    virtual bool Equals(const Caller* other) const { return other == this; }
    virtual std::int32_t GetHashCode() const;
    virtual std::string ToString() const { return ClassName(); }
    // The short class name used in messages ("IntData", "NetVo").
    virtual std::string ClassName() const;

    virtual bool IsDataBase() const { return false; }
    virtual void onClear() {}
    virtual void OnUpdate() {}
    virtual std::string FullPath() const { return {}; }

    virtual float scale() const { return OverrideLose<float>(); }
    virtual void scale(float) { OverrideLose(); }
    virtual float skewY() const { return OverrideLose<float>(); }
    virtual void skewY(float) { OverrideLose(); }
    virtual std::int32_t zOrder() const { return OverrideLose<std::int32_t>(); }
    virtual void zOrder(std::int32_t) { OverrideLose(); }
    virtual float bottom() const { return OverrideLose<float>(); }
    virtual void bottom(float) { OverrideLose(); }
    virtual float delay() const { return OverrideLose<float>(); }
    virtual void delay(float) { OverrideLose(); }
    virtual float top() const { return OverrideLose<float>(); }
    virtual void top(float) { OverrideLose(); }
    virtual float leftCd() const { return OverrideLose<float>(); }
    virtual void leftCd(float) { OverrideLose(); }
    virtual float endValue() const { return OverrideLose<float>(); }
    virtual void endValue(float) { OverrideLose(); }
    virtual float accuracy() const { return OverrideLose<float>(); }
    virtual void accuracy(float) { OverrideLose(); }
    virtual float centerX() const { return OverrideLose<float>(); }
    virtual void centerX(float) { OverrideLose(); }
    virtual float centerY() const { return OverrideLose<float>(); }
    virtual void centerY(float) { OverrideLose(); }
    virtual float speed() const { return OverrideLose<float>(); }
    virtual void speed(float) { OverrideLose(); }
    virtual float fontSize() const { return OverrideLose<float>(); }
    virtual void fontSize(float) { OverrideLose(); }
    virtual float angle() const { return OverrideLose<float>(); }
    virtual void angle(float) { OverrideLose(); }
    virtual float missProgress() const { return OverrideLose<float>(); }
    virtual void missProgress(float) { OverrideLose(); }
    virtual float bombProgress() const { return OverrideLose<float>(); }
    virtual void bombProgress(float) { OverrideLose(); }
    virtual float alpha() const { return OverrideLose<float>(); }
    virtual void alpha(float) { OverrideLose(); }
    virtual float x() const { return OverrideLose<float>(); }
    virtual void x(float) { OverrideLose(); }
    virtual float y() const { return OverrideLose<float>(); }
    virtual void y(float) { OverrideLose(); }
    virtual float z() const { return OverrideLose<float>(); }
    virtual void z(float) { OverrideLose(); }
    virtual float w() const { return OverrideLose<float>(); }
    virtual void w(float) { OverrideLose(); }
    virtual bool destroyed() const { return OverrideLose<bool>(); }
    virtual bool cleared() const { return OverrideLose<bool>(); }
    virtual void cleared(bool) { OverrideLose(); }
    virtual bool isCleared() const { return OverrideLose<bool>(); }
    virtual void isCleared(bool) { OverrideLose(); }
    virtual bool SendEvent(std::string_view /*t*/, std::span<const AnyValue> /*e*/) { return OverrideLose<bool>(); }
    virtual void SendEventEx(std::string_view /*t*/, std::span<const AnyValue> /*e*/) { OverrideLose(); }
    virtual bool hasOwnProperty(std::string_view /*property*/) const { return OverrideLose<bool>(); }
    virtual float rotation() const { return OverrideLose<float>(); }
    virtual void rotation(float) { OverrideLose(); }
    virtual float scaleX() const { return OverrideLose<float>(); }
    virtual void scaleX(float) { OverrideLose(); }
    virtual float scaleY() const { return OverrideLose<float>(); }
    virtual void scaleY(float) { OverrideLose(); }
    virtual float pivotX() const { return OverrideLose<float>(); }
    virtual void pivotX(float) { OverrideLose(); }
    virtual float pivotY() const { return OverrideLose<float>(); }
    virtual void pivotY(float) { OverrideLose(); }
    virtual float anchorX() const { return 0.0f; }
    virtual void anchorX(float) {}
    virtual float anchorY() const { return 0.0f; }
    virtual void anchorY(float) {}
    virtual float cameraOffsetX() const { return OverrideLose<float>(); }
    virtual void cameraOffsetX(float) { OverrideLose(); }
    virtual float cameraOffsetY() const { return OverrideLose<float>(); }
    virtual void cameraOffsetY(float) { OverrideLose(); }
    virtual float temp() const { return OverrideLose<float>(); }
    virtual void temp(float) { OverrideLose(); }
    virtual float blinkRatio() const { return OverrideLose<float>(); }
    virtual void blinkRatio(float) { OverrideLose(); }
    virtual float width() const { return OverrideLose<float>(); }
    virtual void width(float) { OverrideLose(); }
    virtual float tempValue() const { return OverrideLose<float>(); }
    virtual void tempValue(float) { OverrideLose(); }
    virtual float right() const { return OverrideLose<float>(); }
    virtual void right(float) { OverrideLose(); }
    virtual float height() const { return OverrideLose<float>(); }
    virtual void height(float) { OverrideLose(); }
    virtual void hide() { OverrideLose(); }
    virtual void show() { OverrideLose(); }

    // Empties the side dictionary, drops the cache entry, then runs onClear; may run repeatedly.
    void clear();
    void removeExtra();
    // Drops this object's entry of cached (only while the pool is on; records have none).
    void removeCache();

    // The fields of this class and its bases that hold records, for the pool's bookkeeping. A
    // class with such fields lists them and calls addCache at the end of its constructor (the base
    // constructor cannot see a subclass's fields).
    virtual std::vector<RecordField> RecordFields() const { return {}; }

    // The object viewed as a T, or none.
    template <class T>
    std::shared_ptr<T> ToTarget()
    {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }

    // Script-style number parsing offered to every object.
    static std::int32_t parseInt(const NullableText& text);
    static float parseFloat(const NullableText& text);
    static std::int64_t parseLong(const NullableText& text);

    // Throttled OnUpdate: with an interval set, called once the accumulated frame time reaches it.
    void DoUpdate(float frameSeconds);

    // Reference tracking of records held from outside their owner; inert while the pool is off.
    static void AddOtherRef(const AnyValue& value);
    static void RemoveOtherRef(const AnyValue& value);
    static void AddOtherRefs(std::span<const AnyValue> values);
    static void RemoveOtherRefs(std::span<const AnyValue> values);
    static bool HasOtherRef(std::int64_t id);
    static std::size_t OtherRefCount();
    // Records counted by the pool's bookkeeping (only while the pool is on).
    static void AddToRecycle(std::int64_t id);
    static std::size_t RecycleCount();

    // The objects with record fields, by id (filled by addCache while the pool is on): a copy of
    // the object's entry, or none.
    static std::optional<CallerPack> cached(std::int64_t id);
    static std::size_t CachedCount();
    // Gathers into tempDataDic the ids of the records held by the pack's fields (FilterDataBase of
    // each field that holds a record). Only while the pool is on; nothing calls it.
    static void clearDataBase(const CallerPack& pack);
    // Adds the id of every record of the tree that is not resident to tempDataDic; the walk stops
    // at no record, the JSON null and pooled records. Only while the pool is on.
    static void FilterDataBase(const DataRef& record);
    static bool InTempDataDic(std::int64_t id);
    static std::size_t TempDataDicCount();
    // A scratch list of ids; nothing uses it.
    static inline std::vector<std::int64_t> temp_gid;

    std::int64_t GID() const { return mGID; }
    // The side dictionary; created empty on first use.
    ExtraInfo& extraInfo();
    const ExtraInfo* extraInfoIfAny() const { return mExtra ? &mExtra->extraInfo : nullptr; }
    NullableText& obj_id();
    NullableText& className();

    // Logging of an object's own steps (the event dispatcher's); kept in the side table.
    bool debugSign() const { return mExtra && mExtra->debugSign; }
    void debugSign(bool on);
    // The throttle of DoUpdate: the interval and the time gathered towards it (side table).
    float updateInterval() const { return mExtra ? mExtra->updateInterval : 0.0f; }
    void updateInterval(float seconds);
    float msTime() const { return mExtra ? mExtra->msTime : 0.0f; }

protected:
    // Stores (or, from a subclass's constructor, refreshes) this object's entry of cached when its
    // class has record fields. Only while the pool is on; records are never cached.
    void addCache();

    // The one answer of an operation this class does not override: logs "没重写:{0}" with the
    // class name (prefixed by prefix) and returns the zero value of R, never a caller's default.
    template <class R = void>
    R OverrideLose(std::string_view prefix = {}) const
    {
        ReportOverrideLose(prefix);
        if constexpr (!std::is_void_v<R>) return R{};
    }
    void ReportOverrideLose(std::string_view prefix) const;

    // State that few objects of a kind need, held in the side table so that the others carry
    // none of it (a record's annotations, a container's listeners, a member's comment).
    struct KindSpare {
        virtual ~KindSpare() = default;
    };
    const KindSpare* kindSpareIfAny() const { return mExtra ? mExtra->kind.get() : nullptr; }
    // Made by make on first use.
    KindSpare& kindSpare(std::unique_ptr<KindSpare> (*make)());

private:
    // The fields most objects never use, made on first use.
    struct Spare {
        NullableText objId;
        NullableText className;
        ExtraInfo extraInfo;
        std::unique_ptr<KindSpare> kind;
        float updateInterval = 0.0f;
        float msTime = 0.0f;
        bool debugSign = false;
    };
    Spare& spare();

    std::int64_t mGID;
    std::unique_ptr<Spare> mExtra;

public:
    // Scratch slot of the stable sorts: the position before sorting.
    std::int32_t sort_key_on_this = 0;
    // The object sits in a pool (record traversals skip it). Kept last, so a kind's first small
    // members fill the padding after it.
    bool InPool = false;
};
