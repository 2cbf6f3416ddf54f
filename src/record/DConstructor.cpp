/*
 * Implements a constructor token as a name plus an index-addressed list of values. Key access is
 * narrowed to an int and passed to the checked GetItem and SetItem of the container base, while
 * cloning, comparing and writing are handed to the whole-tree helpers.
 */
#include "record/DConstructor.h"

#include <functional>

#include "base/Format.h"
#include "record/RecordAllocator.h"
#include "record/RecordDepth.h"
#include "record/RecordException.h"
#include "record/RecordTeardown.h"
#include "record/RecordTree.h"
#include "record/RecordWriter.h"

namespace {

// Accepts only the Int32 kind, so an integer of another kind is refused too. The action word
// ("Accessed" or "Set") only fills the message; the range check is left to the caller's GetItem or
// SetItem.
std::int32_t IndexKey(const AnyValue& key, std::string_view action)
{
    if (key.GetKind() != AnyValue::Kind::Int32) {
        throw RecordException(
            RecordException::Kind::Argument,
            Format("{0} DConstructor values with invalid key value: {1}. Argument position index expected.", action,
                   key.ToString()));
    }
    return key.AsInt32();
}

}  // namespace

DConstructor::~DConstructor()
{
    RecordTeardown teardown;
    // This body runs before _values is destroyed, so the teardown receives each value while the
    // list still exists.
    for (DataRef& value : _values) teardown.Defer(value);
}

DataRef DConstructor::ItemByKey(const AnyValue& key) const
{
    return GetItem(IndexKey(key, "Accessed"));
}

void DConstructor::SetItemByKey(const AnyValue& key, const DataRef& value)
{
    SetItem(IndexKey(key, "Set"), value);
}

DataRef DConstructor::CloneToken(const JsonCloneSettings* settings) const
{
    return RecordTree::Clone(*this, settings);
}

std::shared_ptr<DContainer> DConstructor::EmptyCopy(const JsonCloneSettings* settings) const
{
    auto copy = MakeRecord<DConstructor>(_name);
    CopyAnnotationsTo(*copy, settings);
    return copy;
}

bool DConstructor::DeepEquals(const DataBase* node) const
{
    return RecordTree::Equal(this, node);
}

void DConstructor::WriteTo(JsonWriter& writer) const
{
    RecordWriter::Write(*this, writer);
}

std::int32_t DConstructor::GetDeepHashCode() const
{
    const RecordDepth depth("GetDeepHashCode");
    auto hash = static_cast<std::int32_t>(std::hash<std::string>{}(_name));
    for (const DataRef& value : _values) {
        // XOR ignores order, so the same values in another order give the same hash; only
        // DeepEquals can settle equality. Empty entries, and values met when depth.Ok() is false,
        // are left out.
        if (value && depth.Ok()) hash ^= value->GetDeepHashCode();
    }
    return hash;
}

void DConstructor::MergeItem(const DataRef& content, const JsonMergeSettings* settings)
{
    const auto* other = dynamic_cast<const DConstructor*>(content.get());
    // Content of another type is ignored without an error.
    if (other == nullptr) return;
    // An unnamed constructor leaves the present name in place.
    if (!other->Name().empty()) _name = other->Name();
    MergeEnumerableContent(*this, *other, settings);
}
