/*
 * Keeps an object record's named members in a keyed table, each name and value held by a
 * DProperty. Typed setters turn their argument into a DataRef with Parse and meet in Store, which
 * updates the member of that name or adds one to the table. AnyValue setters pass through
 * SetValueIml first, where a None value removes the member instead. Add takes the other way in,
 * through InsertItem, which raises the changing and changed handlers around the container's own
 * insert. Sort values live beside the members in an optional map, and parsing, writing, cloning
 * and comparing are handed to the reader, writer and tree helpers.
 */
#include "record/LogicData.h"

#include <mutex>

#include "base/Format.h"
#include "record/DProperty.h"
#include "record/DValue.h"
#include "record/DoubleData.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"
#include "record/RecordReader.h"
#include "record/RecordTree.h"
#include "record/RecordWriter.h"
#include "record/SArray.h"
#include "record/runtime/DicToolMaps.h"

namespace {

std::mutex gCreateLock;

// Does not return, so callers may use the checked argument right after it. The name appears in the
// message as the parameter at fault.
[[noreturn]] void ArgumentNull(std::string_view name)
{
    throw RecordException(RecordException::Kind::Argument, Format("Value cannot be null. (Parameter '{0}')", name));
}

}  // namespace

// Takes a flat list of keys and values: "hp", 10, "mp", 5 makes two members. If Init throws, the
// half-filled record is dropped and the caller gets none.
std::shared_ptr<LogicData> LogicData::Create(std::span<const AnyValue> param)
{
    auto record = MakeRecord<LogicData>();
    record->Init(param);
    return record;
}

// As Create, but with a comment after each value: "hp", 10, "health" makes one member.
std::shared_ptr<LogicData> LogicData::Create1(std::span<const AnyValue> param)
{
    auto record = MakeRecord<LogicData>();
    record->Init1(param);
    return record;
}

std::shared_ptr<LogicData> LogicData::CreateEmpty(bool /*storeType*/)
{
    // The lock is held until the record is made and is released on return or on an exception.
    const std::lock_guard lock(gCreateLock);
    return MakeRecord<LogicData>();
}

LogicData& LogicData::Init(std::span<const AnyValue> param)
{
    // Pairs are stored in order, so a repeated key ends with its last value. The length is checked
    // pair by pair: with three entries the first pair is stored before the third entry throws, and
    // on a record that already existed that first pair stays.
    for (std::size_t i = 0; i < param.size(); i += 2) {
        if (i + 1 >= param.size()) {
            throw RecordException(RecordException::Kind::Argument,
                                  "Init takes key, value pairs; the last pair is incomplete.");
        }
        if (!param[i].IsString()) {
            throw RecordException(RecordException::Kind::Argument,
                                  Format("Unable to cast object of type '{0}' to type 'String'.", param[i].TypeName()));
        }
        // A None value here removes a member of that name, even one set by an earlier pair of the
        // same call.
        SetValueIml(param[i].AsString(), param[i + 1], std::nullopt);
    }
    return *this;
}

LogicData& LogicData::Init1(std::span<const AnyValue> param)
{
    // Steps by three: six entries give the triples at 0 and 3, while five entries store the first
    // triple and then throw at index 3.
    for (std::size_t i = 0; i < param.size(); i += 3) {
        if (i + 2 >= param.size()) {
            throw RecordException(RecordException::Kind::Argument,
                                  "Init1 takes key, value, comment triples; the last triple is incomplete.");
        }
        const AnyValue& comment = param[i + 2];
        // The key must be a string, but the comment may also be None, which means no comment.
        if (!param[i].IsString() || (!comment.IsNone() && !comment.IsString())) {
            // Names the type of the key if the key is wrong, otherwise that of the comment.
            const AnyValue& wrong = param[i].IsString() ? comment : param[i];
            throw RecordException(RecordException::Kind::Argument,
                                  Format("Unable to cast object of type '{0}' to type 'String'.", wrong.TypeName()));
        }
        SetValueIml(param[i].AsString(), param[i + 1],
                    comment.IsNone() ? NullableText() : NullableText(comment.AsString()));
    }
    return *this;
}

void LogicData::InitSetValue(std::string_view key, const AnyValue& value, NullableText comment, bool /*storeType*/)
{
    SetValueIml(key, value, std::move(comment));
}

void LogicData::onClear()
{
    // A record already marked as pooled is left alone, so a second call does nothing. The mark is
    // set last, once members and sort values are gone.
    if (InPool) return;
    ClearItems();
    _sortDic.reset();
    InPool = true;
}

// --- Writing ----------------------------------------------------------------------------------

void LogicData::Store(std::string_view name, DataRef value, NullableText comment)
{
    // An empty name is logged and the write dropped, without an exception. The index setters
    // cannot get here with one, since std::to_string gives at least one digit.
    if (name.empty()) {
        Debuger::LogError("empty key");
        return;
    }
    // A null reference becomes an explicit null value, so the member exists and holds null. This
    // differs from None in SetValueIml, which removes the member.
    if (!value) value = DValue::CreateNull();
    // A known name keeps its DProperty object, so handles to the member that others hold stay
    // attached to it; just the value and comment are passed on.
    if (DProperty* member = Table().TryGetValue(name)) {
        member->SetPValue(value, std::move(comment));  // refuses a value that holds the member
        return;
    }
    // Checked before the new member is made, so a refused value adds nothing to the table.
    if (RecordTree::RefusesMember(*this, value, name)) return;
    Table().AddToTable(MakeRecord<DProperty>(name, std::move(value), std::move(comment)));
}

void LogicData::SetInt(std::string_view name, std::int32_t value)
{
    Store(name, Parse(value), std::nullopt);
}
void LogicData::SetFloat(std::string_view name, float value)
{
    Store(name, Parse(value), std::nullopt);
}
void LogicData::SetDouble(std::string_view name, double value)
{
    Store(name, Parse(value), std::nullopt);
}
void LogicData::SetLong(std::string_view name, std::int64_t value)
{
    Store(name, Parse(value), std::nullopt);
}
void LogicData::SetBool(std::string_view name, bool value)
{
    Store(name, Parse(value), std::nullopt);
}
void LogicData::SetString(std::string_view name, NullableText value)
{
    Store(name, Parse(std::move(value)), std::nullopt);
}
void LogicData::SetDataBase(std::string_view name, const DataRef& value)
{
    Store(name, value, std::nullopt);
}

// The unnamed last flag is ignored in this and the other SetValue overloads.
void LogicData::SetValue(std::string_view key, const DataRef& value, NullableText comment, bool)
{
    Store(key, value, std::move(comment));
}
// Goes through SetValueIml rather than straight to Store, so None removes the member.
void LogicData::SetValue(std::string_view key, const AnyValue& value, NullableText comment, bool)
{
    SetValueIml(key, value, std::move(comment));
}
void LogicData::SetValue(std::string_view key, float value, NullableText comment, bool)
{
    Store(key, Parse(value), std::move(comment));
}
void LogicData::SetValue(std::string_view key, double value, NullableText comment, bool)
{
    Store(key, Parse(value), std::move(comment));
}
void LogicData::SetValue(std::string_view key, std::int64_t value, NullableText comment, bool)
{
    Store(key, Parse(value), std::move(comment));
}
void LogicData::SetValue(std::string_view key, std::int32_t value, NullableText comment, bool)
{
    Store(key, Parse(value), std::move(comment));
}
void LogicData::SetValue(std::string_view key, NullableText value, NullableText comment, bool)
{
    Store(key, Parse(std::move(value)), std::move(comment));
}
void LogicData::SetValue(std::string_view key, bool value, NullableText comment, bool)
{
    Store(key, Parse(value), std::move(comment));
}

// The index is a name in decimal text, not a position: 7 addresses the member "7" and -1 the
// member "-1".
void LogicData::SetValue(std::int32_t index, const AnyValue& value, bool)
{
    SetValueIml(std::to_string(index), value, std::nullopt);
}
void LogicData::SetValue(std::int32_t index, float value, bool)
{
    Store(std::to_string(index), Parse(value), std::nullopt);
}
void LogicData::SetValue(std::int32_t index, double value, bool)
{
    Store(std::to_string(index), Parse(value), std::nullopt);
}
void LogicData::SetValue(std::int32_t index, bool value, bool)
{
    Store(std::to_string(index), Parse(value), std::nullopt);
}
void LogicData::SetValue(std::int32_t index, std::int64_t value, bool)
{
    Store(std::to_string(index), Parse(value), std::nullopt);
}
void LogicData::SetValue(std::int32_t index, std::int32_t value, bool)
{
    Store(std::to_string(index), Parse(value), std::nullopt);
}
void LogicData::SetValue(std::int32_t index, NullableText value, bool)
{
    Store(std::to_string(index), Parse(std::move(value)), std::nullopt);
}
void LogicData::SetValue(std::int32_t index, const DataRef& value, bool)
{
    Store(std::to_string(index), value, std::nullopt);
}

// Answers the argument as it was passed, even if Store refused it; a null reference comes back
// null although a null value was stored.
DataRef LogicData::Set(std::int32_t key, const DataRef& value)
{
    Store(std::to_string(key), value, std::nullopt);
    return value;
}

DataRef LogicData::Set(std::string_view key, const DataRef& value)
{
    Store(key, value, std::nullopt);
    return value;
}

void LogicData::SetValueIml(std::string_view key, const AnyValue& value, NullableText comment)
{
    // Tested before the empty key, so removing with None under an empty key does not reach the log
    // call below.
    if (value.IsNone()) {
        if (ContainsKey(key)) RemoveMember(key);
        return;
    }
    if (key.empty()) {
        Debuger::LogError("key is null or empty");
        return;
    }
    Store(key, Parse(value), std::move(comment));
}

void LogicData::SetEx(std::string_view name, const DataRef& value)
{
    if (name.empty()) {
        Debuger::LogError("invalid propertyName");
        return;
    }
    // An existing member takes the new value in place; a new name goes through Add and so through
    // InsertItem. Unlike Store, neither branch here turns a null reference into a null value
    // first.
    if (DProperty* member = Table().TryGetValue(name)) {
        member->SetValueToken(value);
        return;
    }
    Add(name, value);
}

void LogicData::SetEx(const AnyValue& index, const DataRef& value)
{
    // None and non-string keys throw, whereas an empty string passes on to the other overload,
    // which only logs it.
    if (index.IsNone()) ArgumentNull("key");
    if (!index.IsString()) {
        throw RecordException(
            RecordException::Kind::Argument,
            Format("Set DObject values with invalid key value: {0}. Object property name expected.", index.ToString()));
    }
    SetEx(std::string_view(index.AsString()), value);
}

// Fills the member with its value before the member joins the record, so handlers raised by
// InsertItem find it complete. Both callers in this code, SetEx and MergeItem, look the name up
// first and call this only when it is free.
void LogicData::Add(std::string_view name, const DataRef& value)
{
    auto member = MakeRecord<DProperty>(name);
    member->InsertItem(0, value, false, true);
    InsertItem(ChildCount(), member, false, true);
}

// --- Removing, testing, names -------------------------------------------------------------------

bool LogicData::RemoveMember(std::string_view name)
{
    DProperty* member = Table().TryGetValue(name);
    if (member == nullptr) return false;
    const std::int32_t index = Table().IndexOfReference(member);
    // The position is searched by the member's identity. With a position the removal goes through
    // the container's RemoveItemAt; without one the table entry is dropped by name. Either way the
    // answer is true.
    if (index >= 0)
        RemoveItemAt(index);
    else
        Table().RemoveFromTable(name);
    return true;
}

void LogicData::RemoveValue(std::string_view key)
{
    // Unlike Remove, this logs an empty key and does not tell whether a member was there.
    if (key.empty()) {
        Debuger::LogError("empty key");
        return;
    }
    RemoveMember(key);
}

bool LogicData::Remove(std::string_view name)
{
    return RemoveMember(name);
}

bool LogicData::TryGetValue(std::string_view name, DataRef& value) const
{
    const DProperty* member = Table().TryGetValue(name);
    // A miss overwrites the caller's value with an empty reference. A found member may hold an
    // empty one too, so the returned flag, not the reference, tells whether the name exists.
    value = member != nullptr ? member->ValueToken() : DataRef();
    return member != nullptr;
}

std::shared_ptr<DProperty> LogicData::Property(std::string_view name, NameComparison comparison) const
{
    if (DProperty* member = Table().TryGetValue(name)) return member->ToTarget<DProperty>();
    // The lookup is by the table's own rule whatever comparison is asked for; another comparison
    // is only logged, and only on a miss. The names are indexed by the enum's number, so their
    // order must follow NameComparison.
    if (comparison != NameComparison::Ordinal) {
        static constexpr std::string_view kNames[] = {"Ordinal", "OrdinalIgnoreCase", "CurrentCulture",
                                                      "InvariantCulture"};
        Debuger::LogErrorFormat("Invalid comparison:{0}", kNames[static_cast<int>(comparison)]);
    }
    return nullptr;
}

std::vector<std::shared_ptr<DProperty>> LogicData::Properties() const
{
    std::vector<std::shared_ptr<DProperty>> members;
    members.reserve(static_cast<std::size_t>(Table().Length()));
    // Slots can be empty, so the walk runs to SlotCount and skips null ones; Length serves only to
    // size the reservation. The result holds its own handles, so a caller may edit the record
    // while going through it.
    for (std::int32_t slot = 0; slot < Table().SlotCount(); ++slot) {
        if (Table().SlotAt(slot) != nullptr)
            members.push_back(std::static_pointer_cast<DProperty>(Table().SlotRef(slot).Shared()));
    }
    return members;
}

std::vector<DataRef> LogicData::PropertyValues() const
{
    std::vector<DataRef> values;
    values.reserve(static_cast<std::size_t>(Table().Length()));
    for (std::int32_t slot = 0; slot < Table().SlotCount(); ++slot) {
        // Values come in slot order, and a member without a value still adds an empty reference.
        if (const DProperty* member = Table().SlotAt(slot)) values.push_back(member->ValueToken());
    }
    return values;
}

// --- JSON, sort values, container hooks ----------------------------------------------------------

std::shared_ptr<LogicData> LogicData::parse(std::string_view json, const JsonLoadSettings* settings)
{
    return RecordReader::ParseObject(json, settings);
}

std::shared_ptr<LogicData> LogicData::Load(JsonReader& reader, const JsonLoadSettings* settings)
{
    return RecordReader::LoadObject(reader, settings);
}

void LogicData::WriteTo(JsonWriter& writer) const
{
    RecordWriter::Write(*this, writer);
}

void LogicData::SetSortDic(const SortDic* dic)
{
    // Null drops the map altogether. Otherwise its contents are replaced by a copy, so later
    // changes to the caller's map do not show here.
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

void LogicData::SetSortValue(std::string_view key, double value)
{
    // The map is made on first use, so records without sort values carry only an empty pointer.
    if (!_sortDic) _sortDic = std::make_unique<SortDic>();
    DicTool::SetValue(_sortDic.get(), std::string(key), value);
}

DataRef LogicData::GetSortValue(std::string_view key) const
{
    // A sort value wins over the member of the same name: with sort value 2.5 and member 10 the
    // answer is 2.5. It comes in a fresh DoubleData, so changing that leaves the map as it was.
    if (_sortDic) {
        const auto found = _sortDic->find(key);
        if (found != _sortDic->end()) return MakeRecord<DoubleData>(found->second);
    }
    return Item(key);
}

DataRef LogicData::SortForPrint(DataSortType type)
{
    // Printing sorts a deep copy; the live record keeps its order.
    DataRef copy = DeepClone();
    if (copy) SArray::PrepareForPrint(*copy, type);
    return copy;
}

bool LogicData::InsertItem(std::int32_t index, DataRef item, bool skipParentCheck, bool copyAnnotations)
{
    // Comments are turned away with false rather than an exception, as an object holds only
    // members.
    if (item && item->Type() == DTokenType::Comment) return false;
    const ContainerEvents* events = EventsIfAny();
    // Without event storage, or for an item that is not a member, no name needs announcing and the
    // container's insert does all the work.
    if (events == nullptr || !item || item->Type() != DTokenType::Property) {
        return DContainer::InsertItem(index, std::move(item), skipParentCheck, copyAnnotations);
    }
    // The name is copied because item is moved away by the insert, while the changed handlers
    // still need it afterwards.
    const std::string name(static_cast<const DProperty*>(item.get())->Name());
    OnPropertyChanging(name);
    // The changed handlers run whatever the insert answers, but not if it throws.
    const bool inserted = DContainer::InsertItem(index, std::move(item), skipParentCheck, copyAnnotations);
    OnPropertyChanged(name);
    return inserted;
}

// Answers the id that RemovePropertyChanging needs to take this handler out again.
std::int32_t LogicData::AddPropertyChanging(PropertyChangeHandler handler)
{
    return Events().propertyChanging.Add(std::move(handler));
}
void LogicData::RemovePropertyChanging(std::int32_t id)
{
    Events().propertyChanging.Remove(id);
}
std::int32_t LogicData::AddPropertyChanged(PropertyChangeHandler handler)
{
    return Events().propertyChanged.Add(std::move(handler));
}
void LogicData::RemovePropertyChanged(std::int32_t id)
{
    Events().propertyChanged.Remove(id);
}

void LogicData::OnPropertyChanging(const std::string& name) const
{
    if (const ContainerEvents* events = EventsIfAny()) events->propertyChanging.Raise(*this, name);
}

void LogicData::OnPropertyChanged(const std::string& name) const
{
    if (const ContainerEvents* events = EventsIfAny()) events->propertyChanged.Raise(*this, name);
}

void LogicData::MergeItem(const DataRef& content, const JsonMergeSettings* settings)
{
    const auto* incoming = dynamic_cast<const LogicData*>(content.get());
    if (incoming == nullptr) return;
    // Null settings act like the default: incoming nulls do not overwrite.
    const bool mergeNulls =
        settings != nullptr && settings->mergeNullValueHandling == JsonMergeSettings::MergeNullValueHandling::Merge;
    // A snapshot of the incoming members: merging a record into itself must not walk its own additions.
    std::vector<std::pair<std::string, DataRef>> members;
    const DPropertyKeyedCollection& table = incoming->Members();
    for (std::int32_t slot = 0; slot < table.SlotCount(); ++slot) {
        if (const DProperty* member = table.SlotAt(slot)) members.emplace_back(member->Name(), member->ValueToken());
    }
    for (const auto& [name, value] : members) {
        const std::shared_ptr<DProperty> present = Property(name);
        if (!present) {
            // Clones the value, so the incoming record keeps its own. A name not yet present is
            // added even when its value is null and nulls are ignored.
            Add(name, value ? value->CloneToken(nullptr) : DataRef());
            continue;
        }
        if (!value) continue;
        const DataRef& current = present->ValueToken();
        // Containers of the same type merge into the current one, with the same settings passed
        // down. Anything else is replaced whole: an array arriving over an object takes its place.
        // By default a null arriving over 1 leaves the 1; with Merge it becomes null.
        if (current && current->Type() == value->Type() && dynamic_cast<DContainer*>(current.get()) != nullptr) {
            static_cast<DContainer*>(current.get())->Merge(value, settings);
        } else if (!IsNull(value) || mergeNulls) {
            present->SetValueToken(value->CloneToken(nullptr));
        }
    }
}

void LogicData::ValidateToken(const DataBase* item, const DataBase* existing) const
{
    if (item == nullptr) ArgumentNull("o");
    if (item->Type() != DTokenType::Property) {
        throw RecordException(RecordException::Kind::Argument,
                              Format("Can not add {0} to {1}.", item->ClassName(), ClassName()));
    }
    const auto& name = static_cast<const DProperty*>(item)->Name();
    // A taken name is allowed only when the item being replaced bears it. Replacing "hp" with a
    // new "hp" passes; replacing "mp" with "hp" while "hp" is also a member throws.
    if (!Table().Contains(name)) return;
    const auto* replaced = dynamic_cast<const DProperty*>(existing);
    if (replaced != nullptr && replaced->Name() == name) return;
    throw RecordException(
        RecordException::Kind::Argument,
        Format("Can not add property {0} to {1}. Property with the same name already exists on object.", name,
               ClassName()));
}

DataRef LogicData::CloneToken(const JsonCloneSettings* settings) const
{
    return RecordTree::Clone(*this, settings);
}

std::shared_ptr<DContainer> LogicData::EmptyCopy(const JsonCloneSettings* settings) const
{
    // Starts with no members and takes over annotations as the settings ask; sort values and
    // change handlers are not copied here.
    auto copy = MakeRecord<LogicData>();
    CopyAnnotationsTo(*copy, settings);
    return copy;
}

bool LogicData::DeepEquals(const DataBase* node) const
{
    return RecordTree::Equal(this, node);
}

std::int32_t LogicData::GetDeepHashCode() const
{
    // Exclusive or, so the hash does not depend on member order, as equality does not.
    std::int32_t hash = 0;
    for (std::int32_t slot = 0; slot < Table().SlotCount(); ++slot) {
        // Member hashes 5 and 3 give 6 in either order. Empty slots add nothing, so a record
        // without members hashes to 0.
        if (const DProperty* member = Table().SlotAt(slot)) hash ^= member->GetDeepHashCode();
    }
    return hash;
}

bool LogicData::IsNullToken(const DataBase* token)
{
    // A missing token is not a null token, so callers that care must test the pointer themselves.
    if (token == nullptr) return false;
    if (token->Type() == DTokenType::Null) return true;
    // A value holding None also counts as null, but only if its class name is exactly "DValue"; a
    // derived type reporting another name does not.
    const auto* value = dynamic_cast<const DValue*>(token);
    return value != nullptr && value->ClassName() == "DValue" && value->Value().IsNone();
}
