#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/DContainer.h"

class CompactValue;
class JsonReader;
struct SArrayBody;

// The JSON array of the dynamic record. Reads outside the array give the caller's default; a
// write beyond the end grows the array with JSON nulls; a bad index is logged, not thrown.
//
// Two kinds of change: the container path (SetEx by index, Insert, RemoveAt, Clear, the indexer
// write by key, reading JSON text, copying) keeps the elements' parent links; the direct
// operations (SetValue, Set, the appends) change the element list only. Elements are shared, not
// copied; a direct store of an element that holds the array is refused and logged. An empty slot (possible through the
// live view ArrValue) reads as absent and is skipped when written.
//
// A text key that does not read as an index is refused by the writes (logged, nothing changed;
// the empty key is index 0); the reads by such a name read element 0.
//
// An array read from JSON text without line information keeps its elements compact (SArrayBody:
// scalars as values, nested arrays and objects as blocks, other containers in a node list) until code
// asks for an element's node; then it makes the nodes the eager reader made ("inflates") and
// behaves as any array. Counts, the typed reads of a scalar and the JSON writer read the compact
// body as it is. A record is used by one thread at a time, so the body and the element list are
// mutable behind the const reads that inflate.
class SArray : public DContainer {
public:
    SArray() = default;
    ~SArray() override;

    static std::shared_ptr<SArray> CreateEmpty(bool storeType = false);
    // count JSON nulls (none for a count of 0 or less).
    static std::shared_ptr<SArray> CreateNull(std::int32_t count);
    static std::shared_ptr<SArray> New(std::int32_t count) { return CreateNull(count); }
    static std::shared_ptr<SArray> Create(std::span<const std::int32_t> items);
    static std::shared_ptr<SArray> Create(std::span<const std::int64_t> items);
    static std::shared_ptr<SArray> Create(std::span<const float> items);
    static std::shared_ptr<SArray> Create(std::span<const double> items);
    static std::shared_ptr<SArray> Create(std::span<const std::string> items);
    static std::shared_ptr<SArray> Create(std::span<const AnyValue> items);

    std::string ClassName() const override { return "SArray"; }
    DTokenType Type() const override { return DTokenType::Array; }
    DTokenMiscType MiscType() const override { return DTokenMiscType::Array; }
    AnyValue Value() const override { return AnyValue(Self()); }
    DataRef TransToArray() override { return Self(); }
    // The element list itself: a live view.
    std::vector<DataRef>* ArrValue() override { return &Nodes(); }
    std::vector<DataRef>* ToArrayObject() override { return &Nodes(); }
    std::string PrintString() const override { return ToString(); }
    std::int32_t Count() const override { return SArray::ChildCount(); }
    std::int32_t length() const override { return Count(); }
    std::int32_t Length() const override { return Count(); }
    void onClear() override;

    // --- Appending ---
    // value, or the JSON null for none.
    void AddToValue(DataRef value);
    using DataBase::AddIml;
    void AddIml(float value) override;
    void AddIml(double value) override;
    void AddIml(std::int32_t value) override;
    void AddIml(std::int64_t value) override;
    void AddIml(NullableText value) override;
    void AddNull() override;
    void AddIml(const DataRef& value) override { AddToValue(value); }
    void AddIml(bool value) override;
    // JSON nulls appended or last elements removed; a negative length logs and changes nothing.
    void SetLength(std::int32_t length) override;

    // --- Reading by index: absent outside the array or for a JSON null ---
    DataRef Item(std::int32_t index) const override;
    DataRef GetDataBase(std::int32_t index) const override { return Element(index); }
    DataRef GetLogicData(std::int32_t index) const override { return Element(index); }
    DataRef GetArray(std::int32_t index) const override { return Element(index); }
    AnyValue GetValue(std::int32_t index) const override;
    // The numeric rule: a number gives its value, a one-element numeric array its element.
    std::int32_t GetInt(std::int32_t index, std::int32_t defaultValue = 0) const override;
    float GetFloat(std::int32_t index, float defaultValue = 0.0f) const override;
    std::int64_t GetLong(std::int32_t index, std::int64_t defaultValue = 0) const override;
    double GetDouble(std::int32_t index, double defaultValue = 0.0) const override;
    bool GetBool(std::int32_t index, bool defaultValue = false) const override;
    NullableText GetString(std::int32_t index, NullableText defaultValue = std::nullopt) const override;

    // --- Reading by name: the name read as a decimal index ("failed to parse:{0}" and element 0
    // for a name that does not parse) ---
    // The indexer reads nothing for a name that does not parse.
    DataRef Item(std::string_view key) const override;
    using DataBase::Item;
    DataRef GetDataBase(std::string_view name) const override { return GetDataBase(NameIndex(name)); }
    DataRef GetLogicData(std::string_view name) const override { return GetLogicData(NameIndex(name)); }
    DataRef GetArray(std::string_view name) const override { return GetArray(NameIndex(name)); }
    std::int32_t GetInt(std::string_view name, std::int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view name, float defaultValue = 0.0f) const override;
    std::int64_t GetLong(std::string_view name, std::int64_t defaultValue) const override;
    std::int64_t GetLong(std::string_view name) const override { return GetLong(name, 0); }
    double GetDouble(std::string_view name, double defaultValue = 0.0) const override;
    bool GetBool(std::string_view name, bool defaultValue = false) const override;
    NullableText GetString(std::string_view name, NullableText defaultValue = std::nullopt) const override;
    // A number name: the element's plain form; otherwise "Invalid property:{0}" and nothing.
    AnyValue GetValue(std::string_view property) const override;
    // A number name: whether the slot holds a record; otherwise "Invalid property:{0}", false.
    bool hasOwnProperty(std::string_view property) const override;
    // The key must be a boxed 32-bit int (RecordException otherwise).
    DataRef ItemByKey(const AnyValue& key) const override;
    void SetItemByKey(const AnyValue& key, const DataRef& value) override;

    // --- Writing by index (direct) ---
    using DataBase::SetValue;
    void SetValue(std::int32_t index, const AnyValue& value, bool storeType = false) override;
    void SetValue(std::int32_t index, float value, bool storeType = false) override;
    void SetValue(std::int32_t index, double value, bool storeType = false) override;
    void SetValue(std::int32_t index, bool value, bool storeType = false) override;
    void SetValue(std::int32_t index, std::int64_t value, bool storeType = false) override;
    void SetValue(std::int32_t index, std::int32_t value, bool storeType = false) override;
    void SetValue(std::int32_t index, NullableText value, bool storeType = false) override;
    void SetValue(std::int32_t index, const DataRef& value, bool storeType = false) override;
    using DataBase::Set;
    DataRef Set(std::int32_t index, const DataRef& value) override;

    // --- Writing by name (direct; the comment is dropped) ---
    void SetValue(std::string_view key, const DataRef& value, NullableText comment = std::nullopt,
                  bool storeType = false) override;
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
    // parseInt (index, -1): a text that does not parse logs, then "invalid index:{0} count:{1}".
    DataRef Set(std::string_view index, const DataRef& value) override;

    // --- The container path ---
    using DataBase::SetEx;
    void SetEx(std::int32_t index, const DataRef& value) override { SetItem(index, value); }
    void Insert(std::int32_t index, const DataRef& item) override { InsertItem(index, item, false, true); }
    void RemoveAt(std::int32_t index) override { RemoveItemAt(index); }
    void Clear() override { ClearItems(); }
    bool Contains(const DataRef& item) const { return ContainsItem(item.get()); }
    using DataBase::Remove;
    bool Remove(const DataRef& item) { return RemoveItem(item.get()); }
    std::int32_t IndexOf(const DataRef& item) const { return IndexOfItem(item.get()); }

    // --- Script-style operations (SArrayScript.cpp) ---
    // Direct: the element list changes, the elements' parent links stay as they were; results
    // share the source's elements. Callbacks are plain std::function objects: the element and, in
    // the indexed forms, its position. A callback may change the array: the walks re-read Count
    // before each step, except some and forEach without an index, which stop with the log
    // "Collection was modified; enumeration operation may not execute." and keep what they have.
    using DataBase::push;
    void push(std::span<const AnyValue> items) override;
    void push(std::span<const std::int32_t> items) override;
    void push(std::span<const std::int64_t> items) override;
    void push(std::span<const double> items) override;
    void push(std::span<const float> items) override;
    void push(std::span<const std::string> items) override;
    // A missing record is appended as the JSON null.
    void push(std::span<const DataRef> items) override;
    // Nothing, without a log, for an empty array.
    DataRef pop() override;
    DataRef shift() override;
    // DataBase::Parse of value (none -> the JSON null) at position 0; gives the array.
    DataRef unshift(const AnyValue& value) override;
    // Outside the array: "Invalid index:{0} count:{1}" and nothing changes. Gives the array.
    DataRef Remove(std::int32_t index) override;
    // Removes count elements from startIndex; a count of 0 removes to the end. A start outside
    // logs "Invalid index:{0} count:{1}", a negative count "Invalid count:{0} index:{1}", and
    // nothing goes; a count past the end logs "Invalid count:{0} index:{1} arr:{2}" and removes to
    // the end. Gives the array.
    DataRef splice(std::int32_t startIndex, std::int32_t count) override;
    // The removal when count > 0 (count < 0 logs), then item, unchanged, inserted at index; an
    // index below 0 or above Count logs "Invalid index:{0} count:{1}" and inserts nothing.
    DataRef splice(std::int32_t index, std::int32_t count, const DataRef& item) override;
    // The elements at startIndex <= i < endIndex; endIndex 0 means Count. Positions are never
    // counted from the end: out-of-range positions are clamped silently (a negative end gives []).
    DataRef slice(std::int32_t startIndex, std::int32_t endIndex) override;
    bool every(Predicate func) override;
    bool every(IndexedPredicate func) override;
    bool some(Predicate func) override;
    bool some(IndexedPredicate func) override;
    void forEach(Action action) override;
    void forEach(IndexedAction action) override;
    // A new array of the results, a missing result as the JSON null.
    using DataBase::map;
    DataRef map(std::function<DataRef(const DataRef&, std::int32_t)> func) override;
    DataRef map(std::function<DataRef(const DataRef&)> func) override;
    void mapEach(Action action) override;
    void mapEach(IndexedAction action) override;
    std::vector<AnyValue> mapValues(std::function<AnyValue(const DataRef&)> func) override;
    std::vector<AnyValue> mapValues(std::function<AnyValue(const DataRef&, std::int32_t)> func) override;
    // All elements, then those func refuses removed; func sees the positions last to first.
    DataRef filter(Predicate func) override;
    DataRef filter(IndexedPredicate func) override;
    // Present elements only (JSON nulls are skipped); -1 when none matches.
    using DataBase::indexOf;
    std::int32_t indexOf(Predicate func) const override;
    // An absent record logs "Invalid value" and gives -1.
    std::int32_t indexOf(const DataRef& element) const override;
    std::int32_t indexOf(std::string_view text) const override;
    std::int32_t indexOf(float value) const override;
    std::string join(std::string_view sign) override;
    DataRef reverse() override;
    // Stable by func's sign (negative: a first; positive or not a number: b first; 0: the older
    // position first); stamps each element's sort_key_on_this with its position.
    DataRef Sort(std::function<double(const DataRef&, const DataRef&)> func) override;
    // Culture-style order of the texts (TextCompare); elements without a text (containers,
    // JSON nulls) go last in their old order.
    DataRef SortAlphabetically() override;
    // A deep copy prepared for printing: nested containers prepared the same way and, with the
    // Array flag, elements ordered by SortForPrintSign (a JSON null counts 0). This array is
    // never reordered.
    DataRef SortForPrint(DataSortType type) override;
    // An element drawn by MathUtil::random (the shared random source); nothing, without a log,
    // for an empty array.
    DataRef randomValue() const;
    // Each element's plain value (a container gives itself), none for a JSON null.
    std::vector<AnyValue> ToArray() const override;
    // The print preparation applied to record itself (a copy the caller owns).
    static void PrepareForPrint(DataBase& record, DataSortType type);

    // --- JSON text; reader errors reach the caller as RecordException ---
    static std::shared_ptr<SArray> parse(std::string_view json, const JsonLoadSettings* settings = nullptr);
    static std::shared_ptr<SArray> Load(JsonReader& reader, const JsonLoadSettings* settings = nullptr);
    void WriteTo(JsonWriter& writer) const override;

    // --- Sort values ---
    SortDic* sortDic() override { return _sortDic.get(); }
    void SetSortDic(const SortDic* dic) override;
    void SetSortValue(std::string_view key, double value) override;
    // A sort value, else the element the key reads as, else "Invalid sortKey:{0}" and nothing.
    DataRef GetSortValue(std::string_view key) const override;

    // --- Container hooks ---
    DataRef CloneToken(const JsonCloneSettings* settings) const override;
    // Array or constructor content merges by the settings' array handling; anything else: nothing.
    void MergeItem(const DataRef& content, const JsonMergeSettings* settings) override;
    using DataBase::DeepEquals;
    bool DeepEquals(const DataBase* node) const override;
    std::int32_t GetDeepHashCode() const override;
    std::int32_t ChildCount() const override;
    const DataRef& ChildAt(std::int32_t index) const override { return Nodes()[static_cast<std::size_t>(index)]; }
    std::int32_t HeldCount() const override { return ChildCount(); }
    const DataRef& HeldAt(std::int32_t index) const override { return ChildAt(index); }
    std::shared_ptr<DContainer> EmptyCopy(const JsonCloneSettings* settings) const override;

    // The compact body, or none once inflated (or never compact); the JSON writer walks it.
    const SArrayBody* CompactBody() const noexcept { return Body(); }
    // A compact body's Node place: the node it stands for.
    const DataRef& KeptNode(std::uint32_t index) const { return _values[index]; }

protected:
    void InsertChildAt(std::int32_t index, DataRef item) override;
    void RemoveChildAt(std::int32_t index) override;
    void ReplaceChildAt(std::int32_t index, DataRef item) override;
    void ClearChildren() override;

private:
    friend class RecordReader;
    friend class CompactMembers;  // makes the node of a block kept without one

    // The element, or none out of range or for a JSON null.
    DataRef Element(std::int32_t index) const;
    static std::int32_t NameIndex(std::string_view name);
    // The direct write at an index: negative logs "invalid index:{0} count:{1}"; past the end the
    // array grows with JSON nulls.
    void Put(std::int32_t index, DataRef value);
    // The index a text key writes to, or none (logged) for a key that does not parse.
    static std::optional<std::int32_t> KeyIndex(std::string_view key);
    void PutByKey(std::string_view key, DataRef value);
    template <class T>
    T NumericRule(const DataRef& value, T defaultValue) const;

    // What a guarded walk compares to notice a change of the element list.
    struct WalkMark {
        std::uintptr_t version;
        std::size_t size;
        const DataRef* data;
    };
    WalkMark Mark() const
    {
        const std::vector<DataRef>& nodes = Nodes();
        return {mState, nodes.size(), nodes.data()};
    }
    bool ChangedSince(const WalkMark& mark) const;
    void Changed()
    {
        Nodes();
        mState += 2;
    }
    // The element at index, copied, so a callback may edit the list while holding it.
    DataRef At(std::int32_t index) const { return Nodes()[static_cast<std::size_t>(index)]; }
    static void LogCollectionChanged();

    // The elements as nodes: a compact body is inflated first.
    std::vector<DataRef>& Nodes() const
    {
        if (Body() != nullptr) Inflate();
        return _values;
    }
    void Inflate() const;
    // The reader's end of a compact array: body (none for no element) and its node list.
    void AdoptBody(SArrayBody* body, std::vector<DataRef>& nodes);
    // A nested block made this array's body (an empty one is freed).
    void AdoptNested(SArrayBody* body);
    // A compact body's scalar at index; none out of range, for a node, or once inflated.
    const CompactValue* CompactAt(std::int32_t index) const;

    // Compact: the node list of the body's Node places; otherwise the elements.
    mutable std::vector<DataRef> _values;
    std::unique_ptr<SortDic> _sortDic;
    // One word, so a parsed array costs no more than it did: the compact body (an even address)
    // or, once there is none, the edit count n as 2n + 1, bumped by every edit of _values made
    // here (edits through ArrValue show in size and data).
    mutable std::uintptr_t mState = 1;
    SArrayBody* Body() const noexcept { return (mState & 1u) != 0 ? nullptr : reinterpret_cast<SArrayBody*>(mState); }
};
