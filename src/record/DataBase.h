#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/AnyValue.h"
#include "record/DataRef.h"
#include "record/JsonSettings.h"
#include "record/KeyWalk.h"
#include "record/PropertyBase.h"
#include "record/RecordAnnotation.h"
#include "record/RecordKinds.h"
#include "record/members/RecordMembers.h"

class DContainer;
class DDynamicProxy;
struct ContainerEvents;
class DTokenReader;
class JsonWriter;
struct JsonSelectSettings;

// The node of the dynamic record: a tree of JSON values with script-language habits. Every
// operation any kind supports is declared here once, so a caller holding a record calls GetInt or
// push without testing its kind first. A kind overrides what makes sense for it; everything else
// gets the one not-implemented answer: the log line "没重写:{0}" with the simple class name, then
// the zero value of the result (0, false, no text, no record) and never the caller's default.
// Exceptions, as the operations say: every answers true, join "", indexOf -1, unshift and reverse
// the record itself, the Set operations the value passed in.
//
// C++ spellings: the indexers are Item (read by index, name or record key), ItemByKey and
// SetItemByKey (an untyped key); the generic GetValue of a type T is GetValueAs<T>; the map forms
// that run an action or collect values are mapEach and mapValues.
class DataBase : public PropertyBase {
public:
    using SortDic = std::map<std::string, double, std::less<>>;
    // Member names; a shared snapshot, unchanged by later edits of the record.
    using KeyList = std::shared_ptr<const std::vector<std::string>>;
    using Predicate = std::function<bool(const DataRef&)>;
    using IndexedPredicate = std::function<bool(const DataRef&, std::int32_t)>;
    using Action = std::function<void(const DataRef&)>;
    using IndexedAction = std::function<void(const DataRef&, std::int32_t)>;

    // Record-wide switches; nothing in the program turns them on.
    static inline bool enableSort = false;
    static inline bool enableComment = false;

    DataBase() = default;
    ~DataBase() override = default;

    // --- The object root's operations ---------------------------------------------------------
    std::string ToString() const override;
    bool IsDataBase() const override { return true; }
    // The display properties map to members of the same name (GetFloat with 0, SetFloat).
    float scale() const override { return GetFloat("scale", 0.0f); }
    void scale(float value) override { SetFloat("scale", value); }
    float skewY() const override { return GetFloat("skewY", 0.0f); }
    void skewY(float value) override { SetFloat("skewY", value); }
    float delay() const override { return GetFloat("delay", 0.0f); }
    void delay(float value) override { SetFloat("delay", value); }
    float top() const override { return GetFloat("top", 0.0f); }
    void top(float value) override { SetFloat("top", value); }
    float speed() const override { return GetFloat("speed", 0.0f); }
    void speed(float value) override { SetFloat("speed", value); }
    float fontSize() const override { return GetFloat("fontSize", 0.0f); }
    void fontSize(float value) override { SetFloat("fontSize", value); }
    float alpha() const override { return GetFloat("alpha", 0.0f); }
    void alpha(float value) override { SetFloat("alpha", value); }
    float x() const override { return GetFloat("x", 0.0f); }
    void x(float value) override { SetFloat("x", value); }
    float y() const override { return GetFloat("y", 0.0f); }
    void y(float value) override { SetFloat("y", value); }
    float z() const override { return GetFloat("z", 0.0f); }
    void z(float value) override { SetFloat("z", value); }
    float w() const override { return GetFloat("w", 0.0f); }
    void w(float value) override { SetFloat("w", value); }
    float scaleX() const override { return GetFloat("scaleX", 0.0f); }
    void scaleX(float value) override { SetFloat("scaleX", value); }
    float scaleY() const override { return GetFloat("scaleY", 0.0f); }
    void scaleY(float value) override { SetFloat("scaleY", value); }
    float pivotX() const override { return GetFloat("pivotX", 0.0f); }
    void pivotX(float value) override { SetFloat("pivotX", value); }
    float pivotY() const override { return GetFloat("pivotY", 0.0f); }
    void pivotY(float value) override { SetFloat("pivotY", value); }
    float anchorX() const override { return GetFloat("anchorX", 0.0f); }
    void anchorX(float value) override { SetFloat("anchorX", value); }
    float anchorY() const override { return GetFloat("anchorY", 0.0f); }
    void anchorY(float value) override { SetFloat("anchorY", value); }
    float width() const override { return GetFloat("width", 0.0f); }
    void width(float value) override { SetFloat("width", value); }
    float right() const override { return GetFloat("right", 0.0f); }
    void right(float value) override { SetFloat("right", value); }
    float height() const override { return GetFloat("height", 0.0f); }
    void height(float value) override { SetFloat("height", value); }

    // --- Named access (every body: the not-implemented answer) ----------------------------------
    bool GetBool(std::string_view, bool = false) const override { return OverrideLose<bool>(); }
    bool GetBool(std::int32_t, bool = false) const override { return OverrideLose<bool>(); }
    std::int64_t GetLong(std::string_view, std::int64_t) const override { return OverrideLose<std::int64_t>(); }
    std::int64_t GetLong(std::int32_t, std::int64_t = 0) const override { return OverrideLose<std::int64_t>(); }
    virtual std::int64_t GetLong(std::string_view) const { return OverrideLose<std::int64_t>(); }
    DataRef GetArray(std::string_view) const override { return OverrideLose<DataRef>(); }
    DataRef GetArray(std::int32_t) const override { return OverrideLose<DataRef>(); }
    DataRef GetDataBase(std::string_view) const override { return OverrideLose<DataRef>(); }
    void SetDataBase(std::string_view, const DataRef&) override { OverrideLose(); }
    DataRef GetDataBase(std::int32_t) const override { return OverrideLose<DataRef>(); }
    DataRef GetSortValue(std::string_view) const override { return OverrideLose<DataRef>(); }
    double GetDouble(std::int32_t, double = 0.0) const override { return OverrideLose<double>(); }
    float GetFloat(std::string_view, float = 0.0f) const override { return OverrideLose<float>(); }
    float GetFloat(std::int32_t, float = 0.0f) const override { return OverrideLose<float>(); }
    DataRef GetLogicData(std::string_view) const override { return OverrideLose<DataRef>(); }
    void SetSortValue(std::string_view, double) override { OverrideLose(); }
    AnyValue GetValue(std::int32_t) const override { return OverrideLose<AnyValue>(); }
    NullableText GetString(std::string_view, NullableText = std::nullopt) const override
    {
        return OverrideLose<NullableText>();
    }
    std::int32_t GetInt(std::string_view, std::int32_t = 0) const override { return OverrideLose<std::int32_t>(); }
    std::int32_t GetInt(std::int32_t, std::int32_t = 0) const override { return OverrideLose<std::int32_t>(); }
    AnyValue GetValueOfKind(std::string_view, const AnyValue&, AnyValue::Kind) const override
    {
        return OverrideLose<AnyValue>();
    }
    double GetDouble(std::string_view, double = 0.0) const override { return OverrideLose<double>(); }
    AnyValue GetValue(std::string_view) const override { return OverrideLose<AnyValue>(); }
    using PropertyBase::SetValue;
    void SetValue(std::string_view, const DataRef&, NullableText = std::nullopt, bool = false) override
    {
        OverrideLose();
    }
    void SetValue(std::string_view, const AnyValue&, NullableText = std::nullopt, bool = false) override
    {
        OverrideLose();
    }
    void SetValue(std::string_view, float, NullableText = std::nullopt, bool = false) override { OverrideLose(); }
    void SetValue(std::string_view, double, NullableText = std::nullopt, bool = false) override { OverrideLose(); }
    void SetValue(std::string_view, std::int64_t, NullableText = std::nullopt, bool = false) override
    {
        OverrideLose();
    }
    void SetValue(std::string_view, std::int32_t, NullableText = std::nullopt, bool = false) override
    {
        OverrideLose();
    }
    void SetValue(std::string_view, NullableText, NullableText = std::nullopt, bool = false) override
    {
        OverrideLose();
    }
    void SetValue(std::string_view, bool, NullableText = std::nullopt, bool = false) override { OverrideLose(); }

    // --- Tree, children and line information ---------------------------------------------------
    virtual DTokenType Type() const = 0;
    virtual DTokenSubType SubType() const { return OverrideLose<DTokenSubType>(); }
    virtual bool HasValues() const = 0;
    virtual std::vector<DataRef> Children() const { return {}; }
    // The indexer by an untyped key and its write; both throw on a kind without children.
    virtual DataRef ItemByKey(const AnyValue& key) const;
    virtual void SetItemByKey(const AnyValue& key, const DataRef& value);
    std::vector<DataRef> ChildrenByKey(const AnyValue& key) const;
    virtual DataRef First() const;
    virtual DataRef Last() const;
    virtual DataRef CloneToken(const JsonCloneSettings* settings) const = 0;
    virtual bool DeepEquals(const DataBase* node) const = 0;
    virtual void WriteTo(JsonWriter& writer) const = 0;
    virtual std::int32_t GetDeepHashCode() const = 0;

    // Both absent: true; one absent: false; else the first's DeepEquals.
    bool DeepEquals(const DataRef& node) const { return DeepEquals(node.get()); }
    static bool DeepEquals(const DataRef& a, const DataRef& b);
    DataRef Clone() const { return CloneToken(nullptr); }
    DataRef DeepClone(const JsonCloneSettings* settings = nullptr) const { return CloneToken(settings); }

    std::shared_ptr<DContainer> Parent() const;
    bool HasParent() const { return !_parent.expired(); }
    // Followed up through the parents; a record without one is its own root.
    DataRef Root() const;
    // Neighbours in the parent's child list; none without a parent or outside its list.
    DataRef Next() const;
    DataRef Previous() const;
    // The parents up to the root (AncestorsAndSelf: this record first).
    std::vector<DataRef> Ancestors() const;
    std::vector<DataRef> AncestorsAndSelf() const;
    // The siblings after / before this record, in order; empty without a parent.
    std::vector<DataRef> AfterSelf() const;
    std::vector<DataRef> BeforeSelf() const;
    // The path from the root: member names joined by dots, positions in brackets ("a.b[1]").
    std::string Path() const;

    // Editing in the parent; each throws "The parent is missing." (RecordException) without one.
    void AddAfterSelf(const DataRef& content);
    void AddBeforeSelf(const DataRef& content);
    // Removes the record from its parent's child list.
    void Remove();
    // Puts value in this record's place in its parent.
    void Replace(const DataRef& value);

    // Line information: the first line annotation; 0 without one.
    std::int32_t LineNumber() const;
    std::int32_t LinePosition() const;
    bool HasLineInfo() const;
    // Adds a line annotation.
    void SetLineInfo(std::int32_t lineNumber, std::int32_t linePosition);

    // Annotations: objects of any annotation type, kept in the order they were added. The store
    // grows as one annotation, then two slots, then doubling (AnnotationSlots tells which).
    void AddAnnotation(std::shared_ptr<RecordAnnotation> annotation);
    template <class T>
    std::shared_ptr<T> Annotation() const
    {
        const auto all = Annotations<T>();
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<std::shared_ptr<T>> Annotations() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& annotation : AllAnnotations()) {
            if (auto typed = std::dynamic_pointer_cast<T>(annotation)) found.push_back(std::move(typed));
        }
        return found;
    }
    template <class T>
    void RemoveAnnotations()
    {
        RemoveAnnotationsIf([](const RecordAnnotation& annotation) {
            if constexpr (std::is_same_v<T, RecordAnnotation>) {
                static_cast<void>(annotation);
                return true;
            } else {
                return dynamic_cast<const T*>(&annotation) != nullptr;
            }
        });
    }
    // The target gets the source's annotations (the same objects).
    static void CopyAnnotations(DataBase& target, const DataBase& source);
    // 0 without annotations, 1 for a single one, else the slots of the array.
    std::int32_t AnnotationSlots() const;

    // One comparer for containers of records: equality by DeepEquals, hash by GetDeepHashCode.
    struct DTokenEqualityComparer {
        bool operator()(const DataRef& a, const DataRef& b) const { return DataBase::DeepEquals(a, b); }
        std::size_t operator()(const DataRef& record) const
        {
            return record ? static_cast<std::size_t>(static_cast<std::uint32_t>(record->GetDeepHashCode())) : 0;
        }
    };
    static const DTokenEqualityComparer& EqualityComparer();

    // The record itself as a reference (none for a record not made shared).
    DataRef Self() const;

    // A token reader over this record (DTokenReader.h).
    std::unique_ptr<DTokenReader> CreateReader() const;
    // Member access by name at run time (DDynamicProxy.h): the object record lists, reads and
    // writes its members; other records have none.
    virtual std::shared_ptr<DDynamicProxy> GetMetaObject() const;

    // JSON path queries (RecordPath) with this record as root and current record. SelectToken
    // gives the one selected record or none, and throws "Path returned multiple tokens."
    // (RecordException) on a second match; SelectTokens gives every match. The flag forms set
    // ErrorWhenNoMatch when true. Malformed paths throw.
    DataRef SelectToken(std::string_view path) const;
    DataRef SelectToken(std::string_view path, bool errorWhenNoMatch) const;
    DataRef SelectToken(std::string_view path, const JsonSelectSettings* settings) const;
    std::vector<DataRef> SelectTokens(std::string_view path) const;
    std::vector<DataRef> SelectTokens(std::string_view path, bool errorWhenNoMatch) const;
    std::vector<DataRef> SelectTokens(std::string_view path, const JsonSelectSettings* settings) const;

    // The children as T: DataRef (a member gives its value record), NullableText (RecordConvert's
    // ToText) or a RecordConvert target (bool, the fixed-size integers, float, double), whose
    // failures throw as RecordConvert's do. A kind without children throws "Cannot access child
    // value on {0}.".
    template <class T>
    std::vector<T> Values() const
    {
        std::vector<T> values;
        for (const DataRef& child : ValueChildren()) values.push_back(ConvertChild(child, static_cast<T*>(nullptr)));
        return values;
    }

    // --- Values, typing and text ---------------------------------------------------------------
    virtual std::vector<DataRef>* ArrValue() { return OverrideLose<std::vector<DataRef>*>(); }
    virtual void Init(bool) { OverrideLose(); }
    virtual void Init(NullableText) { OverrideLose(); }
    virtual void Init(std::int32_t) { OverrideLose(); }
    virtual void Init(std::int64_t) { OverrideLose(); }
    virtual void Init(float) { OverrideLose(); }
    virtual void Init(double) { OverrideLose(); }
    void Init(const char* value) { Init(value != nullptr ? NullableText(value) : NullableText()); }
    virtual DTokenMiscType MiscType() const { return OverrideLose<DTokenMiscType>(); }
    virtual void SetPValue(float, NullableText = std::nullopt) { OverrideLose(); }
    virtual void SetPValue(std::int32_t, NullableText = std::nullopt) { OverrideLose(); }
    virtual void SetPValue(std::int64_t, NullableText = std::nullopt) { OverrideLose(); }
    virtual void SetPValue(double, NullableText = std::nullopt) { OverrideLose(); }
    virtual void SetPValue(bool, NullableText = std::nullopt) { OverrideLose(); }
    virtual void SetPValue(NullableText, NullableText = std::nullopt) { OverrideLose(); }
    virtual void SetPValue(const DataRef&, NullableText = std::nullopt) { OverrideLose(); }
    void SetPValue(const char* value, NullableText comment = std::nullopt)
    {
        SetPValue(value != nullptr ? NullableText(value) : NullableText(), std::move(comment));
    }

    virtual AnyValue Value() const { return OverrideLose<AnyValue>(); }
    virtual std::int32_t IntValue() const { return OverrideLose<std::int32_t>(); }
    virtual float FloatValue() const { return OverrideLose<float>(); }
    virtual double DoubleValue() const { return OverrideLose<double>(); }
    virtual NullableText StringValue() const { return OverrideLose<NullableText>(); }
    virtual bool BoolValue() const { return OverrideLose<bool>(); }
    virtual std::int64_t LongValue() const { return OverrideLose<std::int64_t>(); }
    virtual std::vector<DataRef>* ToArrayObject() { return OverrideLose<std::vector<DataRef>*>(); }
    virtual std::vector<AnyValue> ToArray() const { return OverrideLose<std::vector<AnyValue>>(); }

    // Indented JSON for containers; the plain value text for values.
    std::string ToString(Formatting formatting) const;
    // Sum of the bytes of ToString() in UTF-8, as an unsigned 32-bit sum read as int.
    std::int32_t SortForPrintSign() const;
    virtual std::string PrintString() const { return {}; }

    // The value factories: the argument's type alone decides the record's kind.
    static DataRef Parse(std::int32_t value);
    static DataRef Parse(float value);
    static DataRef Parse(NullableText value);
    static DataRef Parse(const char* value) { return Parse(value != nullptr ? NullableText(value) : NullableText()); }
    static DataRef Parse(bool value);
    static DataRef Parse(std::int64_t value);
    static DataRef Parse(double value);
    // A value known only at run time: none -> the JSON null, a record itself, a number, bool or
    // text -> its typed value; any other kind logs "Invalid type:{0}" and gives the JSON null.
    static DataRef Parse(const AnyValue& value);
    // Reads one document of any kind from the whole text (a top-level value is a plain DValue);
    // reader errors reach the caller as RecordException.
    static DataRef Parse(std::string_view json, const JsonLoadSettings* settings);

    // --- Containers and arrays -----------------------------------------------------------------
    virtual void Clear() { OverrideLose(); }
    virtual void RemoveValue(std::string_view) { OverrideLose(); }
    virtual DataRef Remove(std::int32_t) { return OverrideLose<DataRef>(); }
    virtual DataRef pop() { return OverrideLose<DataRef>(); }
    virtual DataRef shift() { return OverrideLose<DataRef>(); }
    virtual void AddIml(float) { OverrideLose(); }
    virtual void AddIml(double) { OverrideLose(); }
    virtual void AddIml(std::int32_t) { OverrideLose(); }
    virtual void AddIml(std::int64_t) { OverrideLose(); }
    virtual void AddIml(NullableText) { OverrideLose(); }
    virtual void AddNull() { OverrideLose(); }
    virtual void AddIml(const DataRef&) { OverrideLose(); }
    virtual void AddIml(bool) { OverrideLose(); }
    void AddIml(const char* value) { AddIml(value != nullptr ? NullableText(value) : NullableText()); }
    virtual DataRef unshift(const AnyValue&);
    virtual bool every(Predicate);
    virtual bool every(IndexedPredicate);
    virtual std::string join(std::string_view);
    virtual DataRef filter(Predicate) { return OverrideLose<DataRef>(); }
    virtual DataRef filter(IndexedPredicate) { return OverrideLose<DataRef>(); }
    virtual DataRef slice(std::int32_t, std::int32_t) { return OverrideLose<DataRef>(); }
    virtual void Insert(std::int32_t, const DataRef&) { OverrideLose(); }
    virtual DataRef splice(std::int32_t, std::int32_t) { return OverrideLose<DataRef>(); }
    virtual DataRef splice(std::int32_t, std::int32_t, const DataRef&) { return OverrideLose<DataRef>(); }
    virtual bool some(Predicate) { return OverrideLose<bool>(); }
    virtual bool some(IndexedPredicate) { return OverrideLose<bool>(); }
    virtual DataRef map(std::function<DataRef(const DataRef&, std::int32_t)>) { return OverrideLose<DataRef>(); }
    virtual DataRef map(std::function<DataRef(const DataRef&)>) { return OverrideLose<DataRef>(); }
    virtual void mapEach(Action) { OverrideLose(); }
    virtual void mapEach(IndexedAction) { OverrideLose(); }
    virtual std::vector<AnyValue> mapValues(std::function<AnyValue(const DataRef&)>)
    {
        return OverrideLose<std::vector<AnyValue>>();
    }
    virtual std::vector<AnyValue> mapValues(std::function<AnyValue(const DataRef&, std::int32_t)>)
    {
        return OverrideLose<std::vector<AnyValue>>();
    }
    virtual DataRef Sort(std::function<double(const DataRef&, const DataRef&)>) { return OverrideLose<DataRef>(); }
    virtual DataRef SortAlphabetically() { return OverrideLose<DataRef>(); }
    virtual DataRef reverse();
    virtual DataRef concat(std::span<const DataRef>) { return OverrideLose<DataRef>(); }
    virtual void SetLength(std::int32_t) { OverrideLose(); }
    virtual void forEach(Action) { OverrideLose(); }
    virtual void forEach(IndexedAction) { OverrideLose(); }
    virtual SortDic* sortDic() { return OverrideLose<SortDic*>(); }
    virtual void SetSortDic(const SortDic*) { OverrideLose(); }
    virtual KeyList Keys() const;
    virtual void push(std::span<const AnyValue>) { OverrideLose(); }
    virtual void push(std::span<const std::int32_t>) { OverrideLose(); }
    virtual void push(std::span<const std::int64_t>) { OverrideLose(); }
    virtual void push(std::span<const double>) { OverrideLose(); }
    virtual void push(std::span<const float>) { OverrideLose(); }
    virtual void push(std::span<const std::string>) { OverrideLose(); }
    virtual void push(std::span<const DataRef>) { OverrideLose(); }
    virtual std::int32_t Count() const { return OverrideLose<std::int32_t>(); }
    virtual bool ContainsKey(std::string_view) const { return OverrideLose<bool>(); }
    virtual DataRef SortForPrint(DataSortType) { return OverrideLose<DataRef>(); }

    // --- Comparisons ---------------------------------------------------------------------------
    virtual bool greaterThan(const DataRef&) const { return OverrideLose<bool>(); }
    virtual bool lessThanOrEqualTo(const DataRef&) const { return OverrideLose<bool>(); }
    virtual bool lessThan(const DataRef&) const { return OverrideLose<bool>(); }
    // The record form is the record's own Equals: identity, values for plain values; no log.
    virtual bool IsEqual(const DataRef& other) const { return Equals(other.get()); }
    virtual bool IsEqual(float) const { return OverrideLose<bool>("IsEqual"); }
    virtual bool IsEqual(std::string_view) const { return OverrideLose<bool>("IsEqual"); }
    bool IsEqual(const char* text) const { return IsEqual(std::string_view(text != nullptr ? text : "")); }

    // --- Typed access by name and index --------------------------------------------------------
    virtual void SetString(std::int32_t, NullableText) { OverrideLose(); }
    virtual NullableText GetString(std::int32_t, NullableText = std::nullopt) const
    {
        return OverrideLose<NullableText>();
    }
    virtual void SetString(std::string_view, NullableText) { OverrideLose(); }
    void SetString(std::string_view name, const char* value)
    {
        SetString(name, value != nullptr ? NullableText(value) : NullableText());
    }
    virtual void SetInt(std::string_view, std::int32_t) { OverrideLose(); }
    virtual void SetLong(std::string_view, std::int64_t) { OverrideLose(); }
    virtual void SetDouble(std::string_view, double) { OverrideLose(); }
    virtual DataRef GetLogicData(std::int32_t) const { return OverrideLose<DataRef>(); }
    virtual void SetLogicData(std::string_view, const DataRef&) { OverrideLose(); }
    virtual void SetArray(std::string_view, const DataRef&) { OverrideLose(); }
    virtual void SetBool(std::string_view, bool) { OverrideLose(); }
    virtual void SetFloat(std::string_view, float) { OverrideLose(); }
    // A walk over the member names (see KeyWalk for what an edit during the walk does).
    virtual KeyWalk GetEnumerator() const;
    virtual std::int32_t indexOf(const AnyValue&) const;
    virtual std::int32_t indexOf(std::string_view) const;
    virtual std::int32_t indexOf(float) const;
    virtual std::int32_t indexOf(const DataRef&) const;
    virtual std::int32_t indexOf(Predicate) const;
    virtual std::int32_t length() const { return OverrideLose<std::int32_t>(); }
    virtual std::int32_t Length() const { return OverrideLose<std::int32_t>(); }
    virtual void SetValue(std::int32_t, const AnyValue&, bool = false) { OverrideLose(); }
    virtual void SetValue(std::int32_t, float, bool = false) { OverrideLose(); }
    virtual void SetValue(std::int32_t, double, bool = false) { OverrideLose(); }
    virtual void SetValue(std::int32_t, bool, bool = false) { OverrideLose(); }
    virtual void SetValue(std::int32_t, std::int64_t, bool = false) { OverrideLose(); }
    virtual void SetValue(std::int32_t, std::int32_t, bool = false) { OverrideLose(); }
    virtual void SetValue(std::int32_t, NullableText, bool = false) { OverrideLose(); }
    virtual void SetValue(std::int32_t, const DataRef&, bool = false) { OverrideLose(); }
    void SetValue(std::int32_t index, const char* value, bool storeType = false)
    {
        SetValue(index, value != nullptr ? NullableText(value) : NullableText(), storeType);
    }
    virtual void RemoveAt(std::int32_t) { OverrideLose(); }
    virtual DataRef Item(std::int32_t) const { return OverrideLose<DataRef>(); }
    virtual void SetEx(const AnyValue&, const DataRef&) { OverrideLose(); }
    virtual void SetEx(std::int32_t, const DataRef&) { OverrideLose(); }
    virtual void SetEx(std::string_view, const DataRef&) { OverrideLose(); }
    virtual DataRef Item(std::string_view) const { return OverrideLose<DataRef>(); }
    virtual DataRef Set(std::int32_t, const DataRef& value)
    {
        OverrideLose();
        return value;
    }
    // A number key is an index (it must convert to an int exactly), a text key a name; any other
    // key logs "Invalid key:{0}". Answers the value passed.
    virtual DataRef Set(const DataRef& key, const DataRef& value);
    virtual DataRef Set(std::string_view, const DataRef& value)
    {
        OverrideLose();
        return value;
    }
    // Reading by a record key: the same dispatch, no record for a bad key.
    virtual DataRef Item(const DataRef& key) const;

    // True for the name of every public field and property of the record classes (the named-property
    // family, Caller's and DataBase's own), else whether extraInfo holds it. LogicData and SArray
    // answer by their content instead.
    bool hasOwnProperty(std::string_view property) const override;

    // --- The named-property family: get_<name>() / set_<name>(v), see members/RecordMembers.h ---
#define RECORD_MEMBER(kind, ident, key) RECORD_MEMBER_DECLARE_##kind(ident)
#include "record/members/RecordMembers.def"
#undef RECORD_MEMBER

protected:
    // "Cannot access child value on {0}." / "Cannot set child value on {0}."
    [[noreturn]] void ThrowNoChildren(bool setting) const;
    // A clone's annotations, unless the settings leave them out.
    void CopyAnnotationsTo(DataBase& clone, const JsonCloneSettings* settings) const;

private:
    friend class DContainer;

    std::vector<DataRef> ValueChildren() const;
    // One conversion per target of Values; the pointer only picks the overload.
    static DataRef ConvertChild(const DataRef& child, DataRef*);
    static NullableText ConvertChild(const DataRef& child, NullableText*);
    static bool ConvertChild(const DataRef& child, bool*);
    static std::int8_t ConvertChild(const DataRef& child, std::int8_t*);
    static std::int16_t ConvertChild(const DataRef& child, std::int16_t*);
    static std::int32_t ConvertChild(const DataRef& child, std::int32_t*);
    static std::int64_t ConvertChild(const DataRef& child, std::int64_t*);
    static std::uint8_t ConvertChild(const DataRef& child, std::uint8_t*);
    static std::uint16_t ConvertChild(const DataRef& child, std::uint16_t*);
    static std::uint32_t ConvertChild(const DataRef& child, std::uint32_t*);
    static float ConvertChild(const DataRef& child, float*);
    static double ConvertChild(const DataRef& child, double*);

    // Identifies an index key exactly; logs "Invalid key:{0}" and gives nothing otherwise.
    static std::optional<std::int32_t> IndexOfKey(const DataBase& key);

    std::vector<std::shared_ptr<RecordAnnotation>> AllAnnotations() const;
    void RemoveAnnotationsIf(bool (*matches)(const RecordAnnotation&));
    [[noreturn]] void ThrowParentMissing() const;

protected:
    struct AnnotationStore {
        std::vector<std::shared_ptr<RecordAnnotation>> slots;  // in the order added
        std::int32_t capacity = 0;
    };
    // What few records hold, kept in the side table: annotations past the first line, a
    // container's listeners, a member's comment, a plain token's value.
    struct RecordSpare : KindSpare {
        ~RecordSpare() override;
        std::unique_ptr<AnnotationStore> annotations;
        std::unique_ptr<ContainerEvents> events;
        std::unique_ptr<std::string> comment;
        std::unique_ptr<AnyValue> plainValue;
    };
    const RecordSpare* recordSpareIfAny() const
    {
        return static_cast<const RecordSpare*>(kindSpareIfAny());
    }
    RecordSpare& recordSpare();
    const AnnotationStore* StoreIfAny() const;

public:
    // Long-lived record: the pool's bookkeeping does not track it. The small fields come first,
    // where they fill the padding after the root's.
    bool isResident = false;

private:
    bool mHasLineInfo = false;

protected:
    // A member's value held the fast way (DProperty); declared here, where it fills padding.
    bool _fast = false;

private:
    // The first line annotation, kept inline: every record read from text has one.
    std::int32_t mLineNumber = 0;
    std::int32_t mLinePosition = 0;
    // The container holding this record; weak, so it lapses with the container.
    std::weak_ptr<Caller> _parent;
};

#include "record/RecordOperators.h"
