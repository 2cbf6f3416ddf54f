/*
 * Implements the array record, whose elements are held either in a compact body, reached through a
 * pointer kept in mState, or as nodes in _values. Typed getters first try the compact value and
 * fall back to the node when its kind does not fit. Indexed and keyed writes meet in Put and
 * appends in AddToValue, which ask RecordTree whether the element is refused, call Changed and
 * then touch the vector. Inflate turns the compact form into nodes and releases the body. While a
 * body exists, _values holds only the elements that were kept as nodes, so its size and positions
 * are not those of the array.
 */
#include "record/SArray.h"

#include <utility>

#include "base/Format.h"
#include "record/DValue.h"
#include "record/DoubleData.h"
#include "record/LogicDataCompact.h"
#include "record/MathUtil.h"
#include "record/ParseUtil.h"
#include "record/RecordAllocator.h"
#include "record/RecordDepth.h"
#include "record/RecordException.h"
#include "record/RecordReader.h"
#include "record/RecordTeardown.h"
#include "record/RecordTree.h"
#include "record/RecordWriter.h"
#include "record/SArrayBody.h"

SArray::~SArray()
{
    SArrayBody::Destroy(Body());
    RecordTeardown teardown;
    // Walks _values directly, so that destroying an array does not first build nodes for its
    // compact values. teardown is a local and ends before the members are destroyed.
    for (DataRef& element : _values) teardown.Defer(element);
}

std::int32_t SArray::ChildCount() const
{
    const SArrayBody* body = Body();
    // A body of three values with one kept node counts 3, although _values then has size 1.
    return static_cast<std::int32_t>(body != nullptr ? body->count : _values.size());
}

// Const because it changes how the elements are held and not what they are. Must run only while a
// body exists, since the pointer is used unchecked.
void SArray::Inflate() const
{
    // Read before mState is overwritten, because that field is where the pointer is stored.
    SArrayBody* body = Body();
    mState = 1;
    // The kept nodes are set aside because _values is rebuilt from scratch in element order.
    std::vector<DataRef> kept = std::move(_values);
    _values = {};
    _values.reserve(body->count);
    // The nodes are made first to last, as the eager reader made them; the kept ones were
    // linked to this array when it was read.
    auto* self = const_cast<SArray*>(this);
    const CompactValue* values = body->Values();
    for (std::uint32_t i = 0; i < body->count; ++i) {
        const CompactValue& value = values[i];
        if (value.IsNode() && value.Block() == nullptr) {
            // NodeIndex is a position among the kept nodes, not in the array: for the values 5,
            // node 0, 7 the result is a new node, kept[0] and another new node. Each kept node is
            // moved out, so an index may occur only once in a body.
            _values.push_back(std::move(kept[value.NodeIndex()]));
            continue;
        }
        // Both branches produce a node that this array has not linked yet, hence the LinkChild
        // that kept nodes skip.
        DataRef node = value.Block() != nullptr ? CompactMembers::NodeFor(value) : value.MakeNode();
        self->LinkChild(*node);
        _values.push_back(std::move(node));
    }
    // values points into the body, so the release has to wait until the last value is read.
    SArrayBody::Release(body);
}

// Takes ownership of body. An empty one is released at once and mState stays as it was, so a body
// stored here has at least one value. A body already held would be overwritten without release, so
// the array must not have one.
void SArray::AdoptNested(SArrayBody* body)
{
    if (body->count == 0) {
        SArrayBody::Release(body);
        return;
    }
    mState = reinterpret_cast<std::uintptr_t>(body);
}

// Takes over the nodes and, if given, the body whose NodeIndex values refer to them. The array
// must be empty beforehand, or those indices would point at the wrong entries of _values. With a
// null body the nodes are simply all the elements.
void SArray::AdoptBody(SArrayBody* body, std::vector<DataRef>& nodes)
{
    _values.reserve(nodes.size());
    for (DataRef& node : nodes) _values.push_back(std::move(node));
    nodes.clear();
    if (body != nullptr) AdoptNested(body);
}

// A null result means "use the node path": there is no body, the index is out of range, or the
// value is a node. The pointer leads into the body and is invalid once the body is released, so
// use it before anything that may change the array.
const CompactValue* SArray::CompactAt(std::int32_t index) const
{
    const SArrayBody* body = Body();
    if (body == nullptr || index < 0 || static_cast<std::uint32_t>(index) >= body->count) return nullptr;
    const CompactValue& value = body->Values()[index];
    return value.IsNode() ? nullptr : &value;
}

std::shared_ptr<SArray> SArray::CreateEmpty(bool /*storeType*/)
{
    return MakeRecord<SArray>();
}

std::shared_ptr<SArray> SArray::CreateNull(std::int32_t count)
{
    // Zero or a negative count gives a null pointer, not an empty array, so callers have to check
    // the result.
    if (count <= 0) return nullptr;
    auto array = MakeRecord<SArray>();
    array->Nodes().reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) array->AddNull();
    return array;
}

namespace {

// Shared by the Create overloads. The branch is chosen at compile time by element type, and each
// one ends in AddToValue, so created arrays go through the same refusal check as later appends.
template <class T>
std::shared_ptr<SArray> CreateFrom(std::span<const T> items)
{
    auto array = MakeRecord<SArray>();
    array->ArrValue()->reserve(items.size());
    for (const T& item : items) {
        if constexpr (std::is_same_v<T, std::string>)
            array->AddIml(NullableText(item));
        else if constexpr (std::is_same_v<T, AnyValue>)
            array->AddToValue(DataBase::Parse(item));
        else
            array->AddIml(item);
    }
    return array;
}

}  // namespace

std::shared_ptr<SArray> SArray::Create(std::span<const std::int32_t> items)
{
    return CreateFrom(items);
}
std::shared_ptr<SArray> SArray::Create(std::span<const std::int64_t> items)
{
    return CreateFrom(items);
}
std::shared_ptr<SArray> SArray::Create(std::span<const float> items)
{
    return CreateFrom(items);
}
std::shared_ptr<SArray> SArray::Create(std::span<const double> items)
{
    return CreateFrom(items);
}
std::shared_ptr<SArray> SArray::Create(std::span<const std::string> items)
{
    return CreateFrom(items);
}
std::shared_ptr<SArray> SArray::Create(std::span<const AnyValue> items)
{
    return CreateFrom(items);
}

void SArray::onClear()
{
    // Makes a repeated call harmless: once InPool is set, nothing is cleared again until something
    // resets the flag.
    if (InPool) return;
    Clear();
    _sortDic.reset();
    InPool = true;
}

// --- Appending ----------------------------------------------------------------------------------

void SArray::AddToValue(DataRef value)
{
    // Count() is the index the element would get. A refused element returns before Changed and the
    // push, so nothing is appended.
    if (RecordTree::RefusesElement(*this, value, Count())) return;
    Changed();
    // An empty pointer is stored as a null record, so appending leaves no empty slot.
    Nodes().push_back(value ? std::move(value) : DataRef(DValue::CreateNull()));
}
void SArray::AddIml(float value)
{
    AddToValue(Parse(value));
}
void SArray::AddIml(double value)
{
    AddToValue(Parse(value));
}
void SArray::AddIml(std::int32_t value)
{
    AddToValue(Parse(value));
}
void SArray::AddIml(std::int64_t value)
{
    AddToValue(Parse(value));
}
void SArray::AddIml(NullableText value)
{
    AddToValue(Parse(std::move(value)));
}
void SArray::AddNull()
{
    AddToValue(DValue::CreateNull());
}
void SArray::AddIml(bool value)
{
    AddToValue(Parse(value));
}

void SArray::SetLength(std::int32_t length)
{
    if (length < 0) {
        Debuger::LogErrorFormat("invalid length:{0} count:{1}", length, Count());
        return;
    }
    while (Count() < length) AddNull();
    // Only shrinking calls Changed here, since growing goes through AddNull, which does so itself.
    // Going from 3 to 5 appends two nulls; going from 5 to 3 drops indices 3 and 4.
    if (Count() > length) {
        Changed();
        Nodes().resize(static_cast<std::size_t>(length));
    }
}

// --- Reading ------------------------------------------------------------------------------------

DataRef SArray::Item(std::int32_t index) const
{
    if (index < 0 || index >= Count()) return nullptr;
    return Nodes()[static_cast<std::size_t>(index)];
}

// Folds three cases into an empty pointer: index out of range, empty slot and null record. Callers
// can then test the result with a plain if, whereas Item hands a null record through.
DataRef SArray::Element(std::int32_t index) const
{
    DataRef element = Item(index);
    return IsNull(element) ? DataRef() : element;
}

AnyValue SArray::GetValue(std::int32_t index) const
{
    const DataRef element = Element(index);
    return element ? element->Value() : AnyValue();
}

// The conversion behind GetInt and GetFloat, instantiated for int32 and float. Null and objects
// give the default, numbers convert directly, and everything else, arrays included, is left to
// MathUtil together with the default.
template <class T>
T SArray::NumericRule(const DataRef& value, T defaultValue) const
{
    if (IsNull(value)) return defaultValue;
    if (MathUtil::IsNum(value.get())) {
        if constexpr (std::is_same_v<T, float>)
            return value->FloatValue();
        else
            return value->IntValue();
    }
    if (value->Type() == DTokenType::Object) return defaultValue;
    if constexpr (std::is_same_v<T, float>)
        return MathUtil::GetSameValue(value.get(), defaultValue);
    else
        return MathUtil::GetSameIntValue(value.get(), defaultValue);
}

std::int32_t SArray::GetInt(std::int32_t index, std::int32_t defaultValue) const
{
    if (const CompactValue* value = CompactAt(index)) {
        if (value->IsNull()) return defaultValue;
        // Only an exact Int is answered here. Other kinds go on to NumericRule, so they convert as
        // they would in node form; a new shortcut would have to give the same result.
        if (value->kind() == CompactValue::Kind::Int) return value->AsInt();
    }
    return NumericRule(Item(index), defaultValue);
}

float SArray::GetFloat(std::int32_t index, float defaultValue) const
{
    if (const CompactValue* value = CompactAt(index)) {
        if (value->IsNull()) return defaultValue;
        if (value->kind() == CompactValue::Kind::Float) return value->AsFloat();
        // Above 2^24 this rounds to the nearest float: 16777217 becomes 16777216.
        if (value->kind() == CompactValue::Kind::Int) return static_cast<float>(value->AsInt());
    }
    return NumericRule(Item(index), defaultValue);
}

std::int64_t SArray::GetLong(std::int32_t index, std::int64_t defaultValue) const
{
    if (const CompactValue* value = CompactAt(index)) {
        if (value->IsNull()) return defaultValue;
        if (value->kind() == CompactValue::Kind::Long) return value->AsLong();
        if (value->kind() == CompactValue::Kind::Int) return value->AsInt();
    }
    // NumericRule is not used here, so an object is asked for its LongValue too, where GetInt
    // would return the default.
    const DataRef element = Element(index);
    return element ? element->LongValue() : defaultValue;
}

double SArray::GetDouble(std::int32_t index, double defaultValue) const
{
    if (const CompactValue* value = CompactAt(index)) {
        if (value->IsNull()) return defaultValue;
        switch (value->kind()) {
            case CompactValue::Kind::Double:
                return value->AsDouble();
            case CompactValue::Kind::Float:
                // Widening keeps the float's exact value, so a stored 0.1f reads as about
                // 0.100000001490116 and not as 0.1.
                return value->AsFloat();
            case CompactValue::Kind::Int:
                return value->AsInt();
            case CompactValue::Kind::Long:
                // Beyond 2^53 neighbouring values merge: 9007199254740993 becomes
                // 9007199254740992.
                return static_cast<double>(value->AsLong());
            default:
                break;
        }
    }
    const DataRef element = Element(index);
    return element ? element->DoubleValue() : defaultValue;
}

bool SArray::GetBool(std::int32_t index, bool defaultValue) const
{
    if (const CompactValue* value = CompactAt(index)) {
        if (value->IsNull()) return defaultValue;
        if (value->kind() == CompactValue::Kind::Bool) return value->AsBool();
    }
    const DataRef element = Element(index);
    return element ? element->BoolValue() : defaultValue;
}

// An empty text counts as missing and gives the default, in the compact path as well as in the
// node path. The two have to stay alike, or the result would depend on how the array happens to be
// held.
NullableText SArray::GetString(std::int32_t index, NullableText defaultValue) const
{
    if (const CompactValue* value = CompactAt(index)) {
        if (value->IsNull()) return defaultValue;
        if (value->kind() == CompactValue::Kind::String)
            return value->AsText().empty() ? defaultValue : NullableText(std::string(value->AsText()));
    }
    const DataRef element = Element(index);
    if (!element) return defaultValue;
    NullableText text = element->StringValue();
    return text && !text->empty() ? text : defaultValue;
}

// Hands parseInt 0 as its second argument, while the keyed Item and Set hand it -1, an index that
// reads as null and is not written.
std::int32_t SArray::NameIndex(std::string_view name)
{
    return MathUtil::parseInt(std::string(name), 0, true);
}

DataRef SArray::Item(std::string_view key) const
{
    return Item(MathUtil::parseInt(std::string(key), -1, true));
}

std::int32_t SArray::GetInt(std::string_view name, std::int32_t defaultValue) const
{
    return GetInt(NameIndex(name), defaultValue);
}
float SArray::GetFloat(std::string_view name, float defaultValue) const
{
    return GetFloat(NameIndex(name), defaultValue);
}
std::int64_t SArray::GetLong(std::string_view name, std::int64_t defaultValue) const
{
    return GetLong(NameIndex(name), defaultValue);
}
double SArray::GetDouble(std::string_view name, double defaultValue) const
{
    return GetDouble(NameIndex(name), defaultValue);
}
bool SArray::GetBool(std::string_view name, bool defaultValue) const
{
    return GetBool(NameIndex(name), defaultValue);
}
NullableText SArray::GetString(std::string_view name, NullableText defaultValue) const
{
    return GetString(NameIndex(name), std::move(defaultValue));
}

AnyValue SArray::GetValue(std::string_view property) const
{
    // Checked first, so a property that is not a number is logged and answered with no value
    // instead of being turned into an index.
    if (!MathUtil::IsNumber(NullableText(property))) {
        Debuger::LogErrorFormat("Invalid property:{0}", property);
        return {};
    }
    return GetValue(NameIndex(property));
}

// Tells whether a slot is filled, not whether its value is useful: a null record counts as
// present, and only an empty pointer or an index out of range does not.
bool SArray::hasOwnProperty(std::string_view property) const
{
    if (!MathUtil::IsNumber(NullableText(property))) {
        Debuger::LogErrorFormat("Invalid property:{0}", property);
        return false;
    }
    const std::int32_t index = NameIndex(property);
    if (index < 0 || index >= Count()) return false;
    // A compact body has no empty slot.
    return Body() != nullptr || static_cast<bool>(Nodes()[static_cast<std::size_t>(index)]);
}

DataRef SArray::ItemByKey(const AnyValue& key) const
{
    if (key.IsNone()) throw RecordException(RecordException::Kind::Argument, "Value cannot be null. (Parameter 'key')");
    // Stricter than the text-keyed access: just the Int32 kind is accepted, and anything else
    // throws instead of logging.
    if (key.GetKind() != AnyValue::Kind::Int32) {
        throw RecordException(
            RecordException::Kind::Argument,
            Format("Accessed DArray values with invalid key value: {0}. Int32 array index expected.", key.ToString()));
    }
    return GetItem(key.AsInt32());
}

void SArray::SetItemByKey(const AnyValue& key, const DataRef& value)
{
    if (key.IsNone()) throw RecordException(RecordException::Kind::Argument, "Value cannot be null. (Parameter 'key')");
    if (key.GetKind() != AnyValue::Kind::Int32) {
        throw RecordException(
            RecordException::Kind::Argument,
            Format("Set DArray values with invalid key value: {0}. Int32 array index expected.", key.ToString()));
    }
    SetItem(key.AsInt32(), value);
}

// --- Writing ------------------------------------------------------------------------------------

void SArray::Put(std::int32_t index, DataRef value)
{
    if (index < 0) {
        Debuger::LogErrorFormat("invalid index:{0} count:{1}", index, Count());
        return;
    }
    // Asked before any padding, so a refused value does not leave the array lengthened by nulls.
    // On the append path AddToValue asks again, by then with a count equal to index.
    if (RecordTree::RefusesElement(*this, value, index)) return;
    if (!value) value = DValue::CreateNull();
    // An index inside the array replaces. One at or past the end appends, after filling the gap:
    // index 5 on two elements adds nulls at 2, 3 and 4, then the value at 5.
    if (index < Count()) {
        Changed();
        Nodes()[static_cast<std::size_t>(index)] = std::move(value);
        return;
    }
    while (Count() < index) AddNull();
    AddToValue(std::move(value));
}

// An empty key means element 0. Text that is not an int32 is logged and gives none, and PutByKey
// then writes nothing.
std::optional<std::int32_t> SArray::KeyIndex(std::string_view key)
{
    if (key.empty()) return 0;
    if (const auto index = ParseUtil::TryInt32(key)) return index;
    Debuger::LogErrorFormat("can not parse int by {0}", key);
    return std::nullopt;
}

void SArray::PutByKey(std::string_view key, DataRef value)
{
    if (const auto index = KeyIndex(key)) Put(*index, std::move(value));
}

// The unnamed trailing bool has no effect in any of the SetValue overloads, nor does the unnamed
// text in the keyed ones.
void SArray::SetValue(std::int32_t index, const AnyValue& value, bool)
{
    Put(index, Parse(value));
}
void SArray::SetValue(std::int32_t index, float value, bool)
{
    Put(index, Parse(value));
}
void SArray::SetValue(std::int32_t index, double value, bool)
{
    Put(index, Parse(value));
}
void SArray::SetValue(std::int32_t index, bool value, bool)
{
    Put(index, Parse(value));
}
void SArray::SetValue(std::int32_t index, std::int64_t value, bool)
{
    Put(index, Parse(value));
}
void SArray::SetValue(std::int32_t index, std::int32_t value, bool)
{
    Put(index, Parse(value));
}
void SArray::SetValue(std::int32_t index, NullableText value, bool)
{
    Put(index, Parse(std::move(value)));
}
void SArray::SetValue(std::int32_t index, const DataRef& value, bool)
{
    Put(index, value);
}

// Returns the argument itself even when Put refused it or the index was negative, so the result
// does not prove that anything was stored.
DataRef SArray::Set(std::int32_t index, const DataRef& value)
{
    Put(index, value);
    return value;
}

void SArray::SetValue(std::string_view key, const DataRef& value, NullableText, bool)
{
    PutByKey(key, value);
}
void SArray::SetValue(std::string_view key, const AnyValue& value, NullableText, bool)
{
    PutByKey(key, Parse(value));
}
void SArray::SetValue(std::string_view key, float value, NullableText, bool)
{
    PutByKey(key, Parse(value));
}
void SArray::SetValue(std::string_view key, double value, NullableText, bool)
{
    PutByKey(key, Parse(value));
}
void SArray::SetValue(std::string_view key, std::int64_t value, NullableText, bool)
{
    PutByKey(key, Parse(value));
}
void SArray::SetValue(std::string_view key, std::int32_t value, NullableText, bool)
{
    PutByKey(key, Parse(value));
}
void SArray::SetValue(std::string_view key, NullableText value, NullableText, bool)
{
    PutByKey(key, Parse(std::move(value)));
}
void SArray::SetValue(std::string_view key, bool value, NullableText, bool)
{
    PutByKey(key, Parse(value));
}

DataRef SArray::Set(std::string_view index, const DataRef& value)
{
    // With -1 from parseInt, Put logs an invalid index and leaves the array alone.
    return Set(MathUtil::parseInt(std::string(index), -1, true), value);
}

// --- JSON, sort values, container hooks ----------------------------------------------------------

std::shared_ptr<SArray> SArray::parse(std::string_view json, const JsonLoadSettings* settings)
{
    return RecordReader::ParseArray(json, settings);
}

std::shared_ptr<SArray> SArray::Load(JsonReader& reader, const JsonLoadSettings* settings)
{
    return RecordReader::LoadArray(reader, settings);
}

void SArray::WriteTo(JsonWriter& writer) const
{
    RecordWriter::Write(*this, writer);
}

// Copies the entries, so the caller keeps its own dictionary and later changes to it do not show
// here. Old entries are cleared before the insert, because insert would not overwrite an existing
// key. Null drops the dictionary.
void SArray::SetSortDic(const SortDic* dic)
{
    if (dic == nullptr) {
        _sortDic.reset();
        return;
    }
    if (_sortDic)
        _sortDic->clear();
    else
        _sortDic = std::make_unique<SortDic>();
    _sortDic->insert(dic->begin(), dic->end());
}

void SArray::SetSortValue(std::string_view key, double value)
{
    if (!_sortDic) _sortDic = std::make_unique<SortDic>();
    (*_sortDic)[std::string(key)] = value;
}

// A stored sort value wins over an element: with "2" in the dictionary, key "2" gives that number
// and not element 2. The record is made anew on each call, so changing it does not alter the
// stored value. A numeric key out of range gives null without a log.
DataRef SArray::GetSortValue(std::string_view key) const
{
    if (_sortDic) {
        const auto found = _sortDic->find(key);
        if (found != _sortDic->end()) return MakeRecord<DoubleData>(found->second);
    }
    if (const auto index = ParseUtil::TryInt32(key)) return Item(*index);
    Debuger::LogErrorFormat("Invalid sortKey:{0}", key);
    return nullptr;
}

DataRef SArray::CloneToken(const JsonCloneSettings* settings) const
{
    return RecordTree::Clone(*this, settings);
}

// Carries over annotations but neither elements nor sort values. The reserve only makes room for
// as many elements as this array has.
std::shared_ptr<DContainer> SArray::EmptyCopy(const JsonCloneSettings* settings) const
{
    auto copy = MakeRecord<SArray>();
    CopyAnnotationsTo(*copy, settings);
    copy->_values.reserve(static_cast<std::size_t>(Count()));
    return copy;
}

bool SArray::DeepEquals(const DataBase* node) const
{
    return RecordTree::Equal(this, node);
}

std::int32_t SArray::GetDeepHashCode() const
{
    const RecordDepth depth("GetDeepHashCode");
    std::uint32_t hash = 17;
    for (const DataRef& element : Nodes()) {
        // An empty slot, or any element once the depth check fails, adds 0. Equal arrays nested
        // too deeply still hash alike.
        const std::int32_t part = element && depth.Ok() ? element->GetDeepHashCode() : 0;
        // Order matters: parts 1 and 2 give 528 and then 16370, while 2 and 1 end at 16400.
        // Unsigned arithmetic lets overflow wrap, which would be undefined for signed integers.
        hash = hash * 31u + static_cast<std::uint32_t>(part);
    }
    return static_cast<std::int32_t>(hash);
}

// A raw hook without the checks of Put: index must lie between 0 and Count(), and an empty item is
// stored as it is.
void SArray::InsertChildAt(std::int32_t index, DataRef item)
{
    Changed();
    // Starts with room for four, so the first few inserts need not reallocate each time.
    if (Nodes().capacity() == 0) Nodes().reserve(4);
    Nodes().insert(Nodes().begin() + index, std::move(item));
}
void SArray::RemoveChildAt(std::int32_t index)
{
    Changed();
    // index must name an existing element, since erasing at the end position is undefined.
    Nodes().erase(Nodes().begin() + index);
}
void SArray::ReplaceChildAt(std::int32_t index, DataRef item)
{
    Changed();
    Nodes()[static_cast<std::size_t>(index)] = std::move(item);
}
void SArray::ClearChildren()
{
    Changed();
    Nodes().clear();
}

void SArray::MergeItem(const DataRef& content, const JsonMergeSettings* settings)
{
    // The cast of a null pointer gives null, so missing content ends here just like content that
    // is no container. Objects are containers too, which is why the type is also tested.
    const auto* list = dynamic_cast<const DContainer*>(content.get());
    if (list == nullptr || (list->Type() != DTokenType::Array && list->Type() != DTokenType::Constructor)) return;
    MergeEnumerableContent(*this, *list, settings);
    // Called after the merge whatever it did, so the array counts as changed even when the merge
    // added nothing.
    Changed();
}
