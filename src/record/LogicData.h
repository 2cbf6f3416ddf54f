#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/DContainer.h"
#include "record/DPropertyKeyedCollection.h"
#include "record/LogicDataCompact.h"

class DProperty;
class JsonReader;

// The JSON object of the dynamic record: named members in member order (see
// DPropertyKeyedCollection for the two member views and the slot reuse). Reads by name give the
// caller's default for a missing member or a JSON null; writes add or replace a member without
// failing; bad names are logged, not thrown.
//
// The typed setters (SetInt, SetValue, ...) store the fast way, into the member table only;
// Add, SetEx for a new name, reading JSON text and copying go the standard way and also join the
// child list. A fast-way store of a value that holds the record (itself, or a record it is held
// in) is refused and logged; the standard way copies such a value. Removal by name (Remove, RemoveValue, Delete)
// removes a member from both views however it was stored. Copies, comparisons, hashes, Properties and the JSON text all
// walk the member table in member order, so a copy deep-equals its source.
//
// An object read from text keeps its members compact (CompactMembers) until a call needs their
// nodes; that call makes the members, their values and the member table exactly as the reader
// would have, and from then on the object is as any other. Counts, name tests, the typed reads of
// a plain value, the JSON text and destruction serve the compact members as they are. A record is
// used by one thread at a time, so the const calls that make the nodes change mutable state.
class LogicData : public DContainer {
public:
    // Property (name, comparison): only Ordinal is supported.
    enum class NameComparison { Ordinal, OrdinalIgnoreCase, CurrentCulture, InvariantCulture };

    LogicData() = default;
    ~LogicData() override;

    // Key, value pairs (Create, Init) or key, value, comment triples (Create1, Init1), stored
    // through SetValueIml; an incomplete group or a key that is not a text throws
    // RecordException (Argument) after the complete groups before it are stored.
    static std::shared_ptr<LogicData> Create(std::span<const AnyValue> param);
    static std::shared_ptr<LogicData> Create1(std::span<const AnyValue> param);
    // Constructs under the class lock.
    static std::shared_ptr<LogicData> CreateEmpty(bool storeType = false);
    using DataBase::Init;
    LogicData& Init(std::span<const AnyValue> param);
    // An array argument is a list, not the bool of the value Init.
    template <std::size_t N>
    LogicData& Init(const AnyValue (&param)[N])
    {
        return Init(std::span<const AnyValue>(param));
    }
    LogicData& Init1(std::span<const AnyValue> param);
    void InitSetValue(std::string_view key, const AnyValue& value, NullableText comment = std::nullopt,
                      bool storeType = false);

    std::string ClassName() const override { return "LogicData"; }
    DTokenType Type() const override { return DTokenType::Object; }
    DTokenMiscType MiscType() const override { return DTokenMiscType::Object; }
    std::string DataTypeName() const override { return "Object"; }
    AnyValue Value() const override { return AnyValue(Self()); }
    DataRef TransToLogicData() override { return Self(); }
    std::string PrintString() const override { return ToString(); }
    void onClear() override;

    // --- Reading by name ---
    // The member's value token: none for a missing member ("propertyName is null or empty" for an
    // empty name), the JSON null token for a JSON null member.
    DataRef Item(std::string_view name) const override;
    DataRef ItemByKey(const AnyValue& key) const override;
    DataRef GetValueIml(std::string_view name) const { return Item(name); }
    DataRef GetDataBase(std::string_view name) const override { return Item(name); }
    DataRef GetLogicData(std::string_view name) const override;
    DataRef GetArray(std::string_view name) const override { return GetLogicData(name); }
    AnyValue GetValue(std::string_view name) const override;
    std::int32_t GetInt(std::string_view name, std::int32_t defaultValue = 0) const override;
    std::int64_t GetLong(std::string_view name, std::int64_t defaultValue) const override;
    std::int64_t GetLong(std::string_view name) const override { return GetLong(name, 0); }
    double GetDouble(std::string_view name, double defaultValue = 0.0) const override;
    bool GetBool(std::string_view name, bool defaultValue = false) const override;
    NullableText GetString(std::string_view name, NullableText defaultValue = std::nullopt) const override;
    float GetFloat(std::string_view name, float defaultValue = 0.0f) const override;
    // The generic read gives the default, after the not-implemented note.
    AnyValue GetValueOfKind(std::string_view name, const AnyValue& defaultValue, AnyValue::Kind kind) const override;

    // --- Reading by index: the member named by the decimal text of the index ---
    DataRef Item(std::int32_t index) const override { return Item(std::string_view(std::to_string(index))); }
    using DataBase::Item;
    DataRef GetDataBase(std::int32_t index) const override { return Item(index); }
    DataRef GetLogicData(std::int32_t index) const override
    {
        return GetLogicData(std::string_view(std::to_string(index)));
    }
    DataRef GetArray(std::int32_t index) const override { return GetLogicData(index); }
    AnyValue GetValue(std::int32_t index) const override { return GetValue(std::string_view(std::to_string(index))); }
    // By index the numeric rule applies, so a one-element numeric array gives its element.
    std::int32_t GetInt(std::int32_t index, std::int32_t defaultValue = 0) const override;
    std::int64_t GetLong(std::int32_t index, std::int64_t defaultValue = 0) const override;
    double GetDouble(std::int32_t index, double defaultValue = 0.0) const override;
    bool GetBool(std::int32_t index, bool defaultValue = false) const override;
    NullableText GetString(std::int32_t index, NullableText defaultValue = std::nullopt) const override;
    float GetFloat(std::int32_t index, float defaultValue = 0.0f) const override;

    // --- Writing (the fast way) ---
    void SetInt(std::string_view name, std::int32_t value) override;
    void SetFloat(std::string_view name, float value) override;
    void SetDouble(std::string_view name, double value) override;
    void SetLong(std::string_view name, std::int64_t value) override;
    void SetBool(std::string_view name, bool value) override;
    using DataBase::SetString;
    void SetString(std::string_view name, NullableText value) override;
    void SetDataBase(std::string_view name, const DataRef& value) override;
    using DataBase::SetValue;
    void SetValue(std::string_view key, const DataRef& value, NullableText comment = std::nullopt,
                  bool storeType = false) override;
    // A plain value: SetValueIml (none removes the member).
    void SetValue(std::string_view key, const AnyValue& value, NullableText comment = std::nullopt,
                  bool storeType = false) override;
    void SetValue(std::string_view key, float value, NullableText comment = std::nullopt,
                  bool storeType = false) override;
    void SetValue(std::string_view key, double value, NullableText comment = std::nullopt,
                  bool storeType = false) override;
    void SetValue(std::string_view key, std::int64_t value, NullableText comment = std::nullopt,
                  bool storeType = false) override;
    void SetValue(std::string_view key, std::int32_t value, NullableText comment = std::nullopt,
                  bool storeType = false) override;
    void SetValue(std::string_view key, NullableText value, NullableText comment = std::nullopt,
                  bool storeType = false) override;
    void SetValue(std::string_view key, bool value, NullableText comment = std::nullopt,
                  bool storeType = false) override;
    void SetValue(std::int32_t index, const AnyValue& value, bool storeType = false) override;
    void SetValue(std::int32_t index, float value, bool storeType = false) override;
    void SetValue(std::int32_t index, double value, bool storeType = false) override;
    void SetValue(std::int32_t index, bool value, bool storeType = false) override;
    void SetValue(std::int32_t index, std::int64_t value, bool storeType = false) override;
    void SetValue(std::int32_t index, std::int32_t value, bool storeType = false) override;
    void SetValue(std::int32_t index, NullableText value, bool storeType = false) override;
    void SetValue(std::int32_t index, const DataRef& value, bool storeType = false) override;
    using DataBase::Set;
    DataRef Set(std::int32_t key, const DataRef& value) override;
    DataRef Set(std::string_view key, const DataRef& value) override;
    // None: removes the member when present; else an empty key logs "key is null or empty"; else
    // stores DataBase::Parse of the value.
    void SetValueIml(std::string_view key, const AnyValue& value, NullableText comment = std::nullopt);

    // --- Writing (the standard way) ---
    using DataBase::SetEx;
    void SetEx(std::string_view name, const DataRef& value) override;
    void SetEx(const AnyValue& index, const DataRef& value) override;
    using DContainer::Add;
    // A new member through the container path; a present name throws RecordException.
    void Add(std::string_view name, const DataRef& value);

    // --- Removing and testing ---
    void RemoveValue(std::string_view key) override;
    void Delete(std::string_view key) override { RemoveValue(key); }
    using DataBase::Remove;
    bool Remove(std::string_view name);
    bool TryGetValue(std::string_view name, DataRef& value) const;
    bool ContainsKey(std::string_view name) const override { return HasMember(name); }
    bool hasOwnProperty(std::string_view key) const override { return HasMember(key); }

    // --- Names and counts ---
    KeyList Keys() const override { return Table().Keys(); }
    KeyWalk GetEnumerator() const override
    {
        return KeyWalk(Table().Keys(), Table().LiveKeys(), weak_from_this().lock());
    }
    std::int32_t Count() const override { return MemberCount(); }
    std::int32_t length() const override { return MemberCount(); }
    std::int32_t Length() const override { return MemberCount(); }
    std::shared_ptr<DProperty> Property(std::string_view name,
                                        NameComparison comparison = NameComparison::Ordinal) const;
    // Members and their values in member order.
    std::vector<std::shared_ptr<DProperty>> Properties() const;
    std::vector<DataRef> PropertyValues() const;
    const DPropertyKeyedCollection& Members() const;
    // The members as read from text while no call has needed their nodes, else null.
    const CompactMembers* Compact() const { return mCompact; }
    // The compact member of that name holding a plain value, or null (none kept, no such member,
    // or a container value).
    const CompactValue* CompactScalarOf(std::string_view name) const;

    // --- JSON text; reader errors reach the caller as RecordException ---
    static std::shared_ptr<LogicData> parse(std::string_view json, const JsonLoadSettings* settings = nullptr);
    static std::shared_ptr<LogicData> Load(JsonReader& reader, const JsonLoadSettings* settings = nullptr);
    void WriteTo(JsonWriter& writer) const override;

    // --- Sort values ---
    SortDic* sortDic() override { return _sortDic.get(); }
    void SetSortDic(const SortDic* dic) override;
    void SetSortValue(std::string_view key, double value) override;
    DataRef GetSortValue(std::string_view key) const override;
    DataRef SortForPrint(DataSortType type) override;

    // --- Notifications: before and after a member is added or its value replaced the standard
    // way (the typed setters and SetValue do not notify); raised only while someone listens ---
    std::int32_t AddPropertyChanging(PropertyChangeHandler handler);
    void RemovePropertyChanging(std::int32_t id);
    std::int32_t AddPropertyChanged(PropertyChangeHandler handler);
    void RemovePropertyChanged(std::int32_t id);
    void OnPropertyChanging(const std::string& name) const;
    void OnPropertyChanged(const std::string& name) const;

    // Each incoming member is added when absent; a present container of the same kind is merged
    // into, any other value replaced (an incoming null only with MergeNullValueHandling::Merge).
    void MergeItem(const DataRef& content, const JsonMergeSettings* settings) override;
    std::shared_ptr<DDynamicProxy> GetMetaObject() const override;

    // --- Container hooks ---
    bool InsertItem(std::int32_t index, DataRef item, bool skipParentCheck, bool copyAnnotations) override;
    void ValidateToken(const DataBase* item, const DataBase* existing) const override;
    // A deep copy: every member in member order, with its current value and comment.
    DataRef CloneToken(const JsonCloneSettings* settings) const override;
    using DataBase::DeepEquals;
    bool DeepEquals(const DataBase* node) const override;
    std::int32_t GetDeepHashCode() const override;
    std::int32_t ChildCount() const override { return Table().ListCount(); }
    const DataRef& ChildAt(std::int32_t index) const override { return Table().ListAt(index); }
    std::int32_t HeldCount() const override { return Table().SlotCount(); }
    const DataRef& HeldAt(std::int32_t index) const override { return Table().SlotRef(index); }
    std::shared_ptr<DContainer> EmptyCopy(const JsonCloneSettings* settings) const override;

    // A token of kind Null, or a plain value token holding nothing.
    static bool IsNullToken(const DataBase* token);

protected:
    void InsertChildAt(std::int32_t index, DataRef item) override { Table().ListInsert(index, std::move(item)); }
    void RemoveChildAt(std::int32_t index) override { Table().ListRemoveAt(index); }
    void ReplaceChildAt(std::int32_t index, DataRef item) override { Table().ListReplace(index, std::move(item)); }
    void ClearChildren() override { Table().Clear(); }

private:
    friend class RecordReader;
    friend class CompactMembers;  // makes the node of a block kept without one

    // Adds or replaces a member's value the fast way; "empty key" for an empty name.
    void Store(std::string_view name, DataRef value, NullableText comment);
    // Removes a member from both views; false when there is none.
    bool RemoveMember(std::string_view name);
    template <class T>
    T NumericRule(const DataRef& value, T defaultValue) const;

    // The member table, made from the compact members first where they are still kept.
    DPropertyKeyedCollection& Table() const
    {
        if (mCompact != nullptr) Inflate();
        if (!_properties) MakeTable();
        return *_properties;
    }
    void Inflate() const;
    void MakeTable() const;
    // The reader hands over an object's members once their text ends.
    void AdoptCompact(CompactMembers* body) { mCompact = body; }
    std::int32_t MemberCount() const
    {
        if (mCompact != nullptr) return static_cast<std::int32_t>(mCompact->Count());
        return _properties ? _properties->Length() : 0;
    }
    bool HasMember(std::string_view name) const
    {
        if (mCompact != nullptr) return mCompact->Find(name) != nullptr;
        return _properties && _properties->Contains(name);
    }

    // The member table is made when first needed: an object read from text and never touched
    // has none, only its compact members.
    struct TableDelete {
        void operator()(DPropertyKeyedCollection* table) const noexcept;
    };
    mutable std::unique_ptr<DPropertyKeyedCollection, TableDelete> _properties;
    mutable CompactMembers* mCompact = nullptr;
    std::unique_ptr<SortDic> _sortDic;
};
