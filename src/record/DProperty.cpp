/*
 * Keeps one value slot in step with the flag that tells how the value is held. SetPValue drops any
 * child link and stores the fast way, while SetValueToken stays with the way already in use.
 * Changes to a linked child go through the base container, whose hooks fill the slot and clear the
 * flag. Cloning, comparing and writing are handed to the shared tree helpers.
 */
#include "record/DProperty.h"

#include <functional>

#include "base/Format.h"
#include "record/DValue.h"
#include "record/JsonWriter.h"
#include "record/LogicData.h"
#include "record/RecordAllocator.h"
#include "record/RecordDepth.h"
#include "record/RecordException.h"
#include "record/RecordTeardown.h"
#include "record/RecordTree.h"
#include "record/RecordWriter.h"

namespace {

[[noreturn]] void NoItems(const DProperty& property)
{
    throw RecordException(RecordException::Kind::InvalidOperation,
                          Format("Cannot add or remove items from {0}.", property.ClassName()));
}

}  // namespace

DProperty::DProperty(std::string_view name) : _name(name) {}

// A missing value becomes the JSON null, so a member built this way starts with a filled slot.
DProperty::DProperty(std::string_view name, DataRef value, NullableText comment)
    : _value(value ? std::move(value) : DValue::CreateNull()), _name(name)
{
    _fast = true;
    SetComment(std::move(comment));
}

void DProperty::SetComment(NullableText comment)
{
    // recordSpare() is reached when there is a comment to store or one to drop, so clearing an
    // uncommented member leaves the side table alone.
    if (comment)
        recordSpare().comment = std::make_unique<std::string>(std::move(*comment));
    else if (Comment() != nullptr)
        recordSpare().comment.reset();
}

DProperty::~DProperty()
{
    RecordTeardown teardown;
    teardown.Defer(_value);
}

void DProperty::SetValueToken(DataRef value)
{
    if (!value) value = DValue::CreateNull();
    if (_fast) {
        // A refused value is dropped without an error, and the old value stays.
        if (!RecordTree::RefusesMember(*this, value, _name)) _value = std::move(value);
    } else if (_value) {
        // Goes through SetItem so that the owning object hears of the change.
        SetItem(0, std::move(value));
    } else {
        // Calls the base directly: this is the first value, and it becomes a linked child.
        DContainer::InsertItem(0, std::move(value), false, true);
    }
}

void DProperty::SetPValue(float value, NullableText comment)
{
    // The plain overloads turn their argument into a record with Parse and end in the DataRef
    // overload, so the refusal check and the unlinking stand in one place.
    SetPValue(DataBase::Parse(value), std::move(comment));
}
void DProperty::SetPValue(std::int32_t value, NullableText comment)
{
    SetPValue(DataBase::Parse(value), std::move(comment));
}
void DProperty::SetPValue(std::int64_t value, NullableText comment)
{
    SetPValue(DataBase::Parse(value), std::move(comment));
}
void DProperty::SetPValue(double value, NullableText comment)
{
    SetPValue(DataBase::Parse(value), std::move(comment));
}
void DProperty::SetPValue(bool value, NullableText comment)
{
    SetPValue(DataBase::Parse(value), std::move(comment));
}
void DProperty::SetPValue(NullableText value, NullableText comment)
{
    SetPValue(DataBase::Parse(std::move(value)), std::move(comment));
}

void DProperty::SetPValue(const DataRef& value, NullableText comment)
{
    // Leaves before anything has changed, so a refusal keeps the old comment as well as the old
    // value.
    if (RecordTree::RefusesMember(*this, value, _name)) return;
    // A standard child held so far loses its link: the member now holds the value the fast way.
    if (_value && !_fast) UnlinkChild(*_value);
    _value = value ? value : DataRef(DValue::CreateNull());
    _fast = true;
    // An omitted comment clears the old one: SetPValue(5) on a commented member leaves it without
    // a comment, where SetValueToken would keep it.
    SetComment(std::move(comment));
}

bool DProperty::InsertItem(std::int32_t index, DataRef item, bool skipParentCheck, bool copyAnnotations)
{
    if (item && item->Type() == DTokenType::Comment) return false;
    // A fast value counts here too, so it blocks a standard insert just as a linked child does.
    if (ValueToken()) {
        throw RecordException(RecordException::Kind::InvalidOperation,
                              Format("{0} cannot have multiple values.", ClassName()));
    }
    return DContainer::InsertItem(index, std::move(item), skipParentCheck, copyAnnotations);
}

void DProperty::RemoveItemAt(std::int32_t)
{
    NoItems(*this);
}
bool DProperty::RemoveItem(const DataBase*)
{
    // NoItems is marked noreturn, which is why this bool method needs no return statement.
    NoItems(*this);
}
void DProperty::ClearItems()
{
    NoItems(*this);
}

DataRef DProperty::GetItem(std::int32_t index) const
{
    if (index != 0)
        throw RecordException(RecordException::Kind::OutOfRange, "Index is equal to or greater than Count.");
    // Gives a fast value as well, although ChildCount is 0 for it; an empty slot answers none
    // instead of throwing.
    return ValueToken();
}

DataRef DProperty::CloneToken(const JsonCloneSettings* settings) const
{
    return RecordTree::Clone(*this, settings);
}

std::shared_ptr<DContainer> DProperty::EmptyCopy(const JsonCloneSettings* settings) const
{
    // The copy takes the name, comment and annotations but no value; its slot is still empty on
    // return.
    auto copy = MakeRecord<DProperty>(Name());
    copy->SetComment(CommentText());
    CopyAnnotationsTo(*copy, settings);
    return copy;
}

bool DProperty::DeepEquals(const DataBase* node) const
{
    return RecordTree::Equal(this, node);
}

void DProperty::WriteTo(JsonWriter& writer) const
{
    RecordWriter::Write(*this, writer);
}

std::int32_t DProperty::GetDeepHashCode() const
{
    const RecordDepth depth("GetDeepHashCode");
    // std::hash promises equal results within one program run, so this code must not be saved or
    // compared across runs.
    const auto nameHash = static_cast<std::int32_t>(std::hash<std::string_view>{}(Name()));
    const DataRef& value = ValueToken();
    // With no value, or once the depth guard says stop, 0 is mixed in and the name's hash stands
    // alone.
    return nameHash ^ (value && depth.Ok() ? value->GetDeepHashCode() : 0);
}

void DProperty::MergeItem(const DataRef& content, const JsonMergeSettings*)
{
    const auto* other = dynamic_cast<const DProperty*>(content.get());
    // Content that is none or not a member leaves this one as it was.
    if (other == nullptr) return;
    const DataRef& value = other->ValueToken();
    // Cloned so that the two members do not share one value record.
    if (value && value->Type() != DTokenType::Null) SetValueToken(value->CloneToken(nullptr));
}

void DProperty::SetItem(std::int32_t index, DataRef item)
{
    const std::shared_ptr<LogicData> owner = std::dynamic_pointer_cast<LogicData>(Parent());
    // The two notices bracket the replacement, so an exception from it leaves the second unsent.
    // Without an object record as parent there is no notice.
    if (owner) owner->OnPropertyChanging(std::string(Name()));
    DContainer::SetItem(index, std::move(item));
    if (owner) owner->OnPropertyChanged(std::string(Name()));
}
