/*
 * Implements the child-list protocol on top of the primitives a subclass supplies. Adding goes
 * through InsertItem, RemoveItem through RemoveItemAt and ReplaceItem through SetItem. An insert
 * or replacement prepares and validates the item before it touches links or list, and listeners
 * are told only after the list has changed. Merging uses the same operations on copies of the
 * incoming children. The listeners sit in a table created at the first registration, whose busy
 * flag blocks changes made from inside a list or collection notification.
 */
#include "record/DContainer.h"

#include <unordered_set>

#include "base/Format.h"
#include "record/DTokenWriter.h"
#include "record/DValue.h"
#include "record/RecordException.h"
#include "record/RecordTree.h"

namespace {

[[noreturn]] void OutOfRange(const char* message)
{
    throw RecordException(RecordException::Kind::OutOfRange, message);
}

}  // namespace

DContainer::~DContainer() = default;

DataRef DContainer::First() const
{
    // An empty container gives an empty reference here, where GetItem(0) would throw.
    return ChildCount() > 0 ? ChildAt(0) : DataRef();
}
DataRef DContainer::Last() const
{
    return ChildCount() > 0 ? ChildAt(ChildCount() - 1) : DataRef();
}

// The result is a snapshot with its own references, so a caller can change the container while
// walking it.
std::vector<DataRef> DContainer::Children() const
{
    std::vector<DataRef> children;
    const std::int32_t count = ChildCount();
    children.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) children.push_back(ChildAt(i));
    return children;
}

// Uses an explicit stack instead of recursion, so deep trees do not use up the call stack. For
// children a and b, where a holds c, the stack pops a, pushes c, then pops c and b, giving a, c,
// b.
std::vector<DataRef> DContainer::Descendants() const
{
    std::vector<DataRef> out;
    // Pending children in reverse, so the walk stays depth-first and in order.
    std::vector<DataRef> pending;
    for (std::int32_t i = ChildCount(); i-- > 0;) pending.push_back(ChildAt(i));
    while (!pending.empty()) {
        DataRef next = std::move(pending.back());
        pending.pop_back();
        // Empty entries are skipped, so the result can hold fewer items than the child counts
        // suggest.
        if (!next) continue;
        out.push_back(next);
        if (const auto* container = dynamic_cast<const DContainer*>(next.get())) {
            // The limit is tested only at containers and ends the walk without an error, so the
            // list returned is then incomplete.
            if (out.size() > 1000000) break;  // a tree that contains itself
            for (std::int32_t i = container->ChildCount(); i-- > 0;) pending.push_back(container->ChildAt(i));
        }
    }
    return out;
}

std::vector<DataRef> DContainer::DescendantsAndSelf() const
{
    std::vector<DataRef> out;
    out.push_back(Self());
    std::vector<DataRef> rest = Descendants();
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

void DContainer::Add(const DataRef& content)
{
    InsertItem(ChildCount(), content, false, true);
}

void DContainer::Add(const AnyValue& content)
{
    if (content.IsRecord())
        Add(content.AsRecord());
    else
        Add(DataRef(DValue::FromValue(content)));
}

void DContainer::AddFirst(const DataRef& content)
{
    InsertItem(0, content, false, true);
}

// Compares addresses, not values: an equal but separate token is not found and gives -1.
std::int32_t DContainer::IndexOfItem(const DataBase* item) const
{
    if (item == nullptr) return -1;
    const std::int32_t count = ChildCount();
    for (std::int32_t i = 0; i < count; ++i) {
        if (ChildAt(i).get() == item) return i;
    }
    return -1;
}

bool DContainer::InsertItem(std::int32_t index, DataRef item, bool skipParentCheck, bool copyAnnotations)
{
    // An index equal to ChildCount() is valid and appends, unlike in GetItem, SetItem and
    // RemoveItemAt.
    if (index < 0 || index > ChildCount()) OutOfRange("Index must be within the bounds of the List.");
    CheckReentrancy();
    // The result is never empty, which the dereference in LinkChild below relies on. It may be a
    // copy, so the caller's own reference need not be the stored child.
    item = EnsureParentToken(std::move(item), skipParentCheck, copyAnnotations);
    // Runs before linking and inserting, so a refused item leaves this container unchanged.
    ValidateToken(item.get(), nullptr);
    LinkChild(*item);
    if (!Listened()) {
        InsertChildAt(index, std::move(item));
        return true;
    }
    // The insert moves item away, so the notification needs a reference of its own.
    const DataRef added = item;
    InsertChildAt(index, std::move(item));
    OnListChanged(ListChangedType::ItemAdded, index);
    OnCollectionChanged(CollectionChangedAction::Add, added, DataRef(), index);
    return true;
}

void DContainer::RemoveItemAt(std::int32_t index)
{
    if (index < 0) OutOfRange("Index is less than 0.");
    if (index >= ChildCount()) OutOfRange("Index is equal to or greater than Count.");
    CheckReentrancy();
    // Holds its own reference, since ChildAt returns one into the list that the removal makes
    // invalid; the child must live on for unlinking and for the listeners.
    const DataRef child = ChildAt(index);
    RemoveChildAt(index);
    if (child) UnlinkChild(*child);
    if (Listened()) {
        OnListChanged(ListChangedType::ItemDeleted, index);
        OnCollectionChanged(CollectionChangedAction::Remove, DataRef(), child, index);
    }
}

bool DContainer::RemoveItem(const DataBase* item)
{
    const std::int32_t index = IndexOfItem(item);
    if (index < 0) return false;
    RemoveItemAt(index);
    return true;
}

DataRef DContainer::GetItem(std::int32_t index) const
{
    if (index < 0) OutOfRange("Index is less than 0.");
    if (index >= ChildCount()) OutOfRange("Index is equal to or greater than Count.");
    return ChildAt(index);
}

void DContainer::SetItem(std::int32_t index, DataRef item)
{
    if (index < 0) OutOfRange("Index is less than 0.");
    if (index >= ChildCount()) OutOfRange("Index is equal to or greater than Count.");
    const DataRef existing = ChildAt(index);
    if (const auto* current = dynamic_cast<const DValue*>(existing.get())) {
        // A primitive child replaced by an equal value stays as it is.
        if (!item && current->Type() == DTokenType::Null) return;
        const auto* next = dynamic_cast<const DValue*>(item.get());
        // The class names must match as well, so an equal value held by another class of token
        // still replaces the child.
        if (next != nullptr && current->ValuesEqual(*next) && current->ClassName() == next->ClassName()) return;
    }
    // Comes after the equality test, so setting an equal primitive is allowed even during a
    // notification.
    CheckReentrancy();
    item = EnsureParentToken(std::move(item), false, true);
    // The base ignores the second argument; it tells an overriding subclass which child is about
    // to go.
    ValidateToken(item.get(), existing.get());
    if (existing) UnlinkChild(*existing);
    LinkChild(*item);
    const DataRef replacement = Listened() ? item : DataRef();
    ReplaceChildAt(index, std::move(item));
    if (Listened()) {
        OnListChanged(ListChangedType::ItemChanged, index);
        OnCollectionChanged(CollectionChangedAction::Replace, replacement, existing, index);
    }
}

void DContainer::ClearItems()
{
    CheckReentrancy();
    const std::int32_t count = ChildCount();
    for (std::int32_t i = 0; i < count; ++i) {
        // Unlinking must precede ClearChildren, after which the children can't be reached. A child
        // still referenced elsewhere would otherwise keep its parent link and be copied when added
        // again.
        if (const DataRef& child = ChildAt(i)) UnlinkChild(*child);
    }
    ClearChildren();
    if (Listened()) {
        // A reset concerns no single position, hence -1.
        OnListChanged(ListChangedType::Reset, -1);
        OnCollectionChanged(CollectionChangedAction::Reset, DataRef(), DataRef(), -1);
    }
}

void DContainer::ReplaceItem(const DataBase* existing, DataRef replacement)
{
    if (existing == nullptr) return;
    const std::int32_t index = IndexOfItem(existing);
    if (index < 0) return;
    SetItem(index, std::move(replacement));
}

void DContainer::ValidateToken(const DataBase* item, const DataBase* /*existing*/) const
{
    if (item != nullptr && item->Type() == DTokenType::Property) {
        throw RecordException(RecordException::Kind::Argument,
                              Format("Can not add {0} to {1}.", item->ClassName(), ClassName()));
    }
}

void DContainer::ReplaceAll(const DataRef& content)
{
    // Listeners see two changes, a reset and then an add. Empty content leaves one JSON null, not
    // an empty container.
    ClearItems();
    Add(content);
}

DataRef DContainer::EnsureParentToken(DataRef item, bool skipParentCheck, bool copyAnnotations) const
{
    // Tested before skipParentCheck, so even the unchecked way never stores an empty reference.
    if (!item) return DValue::CreateNull();
    // The caller vouches for the item here: if it has a parent, it is not copied and LinkChild
    // simply points it to this container.
    if (skipParentCheck) return item;
    // An item that holds this container, however (its root, or through the fast way), is copied too.
    if (item->HasParent() || RecordTree::Reaches(*item, this)) {
        const JsonCloneSettings settings{copyAnnotations};
        // The original stays where it is, and this container gets the copy.
        return item->CloneToken(&settings);
    }
    return item;
}

void DContainer::AppendParsed(DataRef item)
{
    // Skips the reentrancy check, validation and notifications; an empty item would be
    // dereferenced here.
    LinkChild(*item);
    InsertChildAt(ChildCount(), std::move(item));
}

void DContainer::LinkChild(DataBase& child)
{
    child._parent = weak_from_this();
}

void DContainer::UnlinkChild(DataBase& child)
{
    child._parent.reset();
}

// --- Merging ------------------------------------------------------------------------------------

void DContainer::Merge(const DataRef& content, const JsonMergeSettings* settings)
{
    MergeItem(content, settings);
}

void DContainer::MergeEnumerableContent(DContainer& target, const DContainer& content,
                                        const JsonMergeSettings* settings)
{
    using Handling = JsonMergeSettings::MergeArrayHandling;
    const Handling handling = settings != nullptr ? settings->mergeArrayHandling : Handling::Concat;
    // Copies, taken first: a value held the fast way has no parent link, so adding it would share
    // it, and merging a container into itself must not walk what it appends.
    std::vector<DataRef> items = content.Children();
    for (DataRef& item : items) {
        // An empty entry stays empty here and becomes a JSON null once Add takes it.
        if (item) item = item->CloneToken(nullptr);
    }
    switch (handling) {
        case Handling::Concat:
            for (const DataRef& item : items) target.Add(item);
            break;
        case Handling::Union: {
            std::unordered_set<DataRef, DataBase::DTokenEqualityComparer, DataBase::DTokenEqualityComparer> present;
            // Seeding the set with the target's children and then inserting each incoming one
            // drops duplicates on both sides: 1, 2 merged with 2, 3, 3 gives 1, 2, 3. Duplicates
            // already in the target stay.
            for (std::int32_t i = 0; i < target.ChildCount(); ++i) present.insert(target.ChildAt(i));
            for (const DataRef& item : items) {
                if (present.insert(item).second) target.Add(item);
            }
            break;
        }
        case Handling::Replace:
            // Clearing is harmless to the items even when target and content are the same
            // container, as they were copied above.
            target.ClearItems();
            for (const DataRef& item : items) target.Add(item);
            break;
        case Handling::Merge: {
            // Pairs children by position. Merging null, 5, 6 into 1, 2 gives 1, 5, 6: the null
            // leaves 1 alone, 5 replaces 2, and 6 lies past the end and is appended.
            std::int32_t i = 0;
            for (const DataRef& item : items) {
                if (i < target.ChildCount()) {
                    // A reference of its own keeps the child alive while the nested merge runs
                    // listeners.
                    const DataRef present = target.ChildAt(i);
                    if (auto* container = dynamic_cast<DContainer*>(present.get())) {
                        // Whatever the incoming type, the child's own MergeItem decides what to do
                        // with it.
                        container->Merge(item, settings);
                    } else if (item && item->Type() != DTokenType::Null) {
                        target.SetItem(i, item);
                    }
                } else {
                    target.Add(item);
                }
                ++i;
            }
            break;
        }
    }
}

// --- Writers and notifications ------------------------------------------------------------------

std::unique_ptr<DTokenWriter> DContainer::CreateWriter()
{
    return std::make_unique<DTokenWriter>(Self().As<DContainer>());
}

DataRef DContainer::AddNew()
{
    DataRef created;
    // Raised without the busy mark, so a listener may change this container while supplying the
    // record.
    if (ContainerEvents* events = HeldEvents(); events && !events->addingNew.Empty())
        events->addingNew.Raise(*this, created);
    if (!created) {
        throw RecordException(RecordException::Kind::InvalidOperation,
                              Format("Could not determine new value to add to '{0}'.", ClassName()));
    }
    Add(created);
    // Add may have stored a copy, for instance when the record already had a parent, so the stored
    // child is returned rather than created.
    return Last();
}

std::int32_t DContainer::AddListChanged(ListChangedHandler handler)
{
    return Events().listChanged.Add(std::move(handler));
}
void DContainer::RemoveListChanged(std::int32_t id)
{
    // Removing looks the table up without creating one. The table stays after its last listener
    // goes, so Listened() remains true and the delivery methods test for empty lists themselves.
    if (ContainerEvents* events = HeldEvents()) events->listChanged.Remove(id);
}
std::int32_t DContainer::AddCollectionChanged(CollectionChangedHandler handler)
{
    return Events().collectionChanged.Add(std::move(handler));
}
void DContainer::RemoveCollectionChanged(std::int32_t id)
{
    if (ContainerEvents* events = HeldEvents()) events->collectionChanged.Remove(id);
}
std::int32_t DContainer::AddAddingNew(AddingNewHandler handler)
{
    return Events().addingNew.Add(std::move(handler));
}
void DContainer::RemoveAddingNew(std::int32_t id)
{
    if (ContainerEvents* events = HeldEvents()) events->addingNew.Remove(id);
}

ContainerEvents& DContainer::Events()
{
    // A reference to the slot, so that the new table is stored in the side table itself.
    std::unique_ptr<ContainerEvents>& events = recordSpare().events;
    if (!events) events = std::make_unique<ContainerEvents>();
    return *events;
}

// Operations call this before altering links or list, so a refused change leaves nothing half
// done.
void DContainer::CheckReentrancy() const
{
    if (const ContainerEvents* events = HeldEvents(); events && events->busy) {
        throw RecordException(RecordException::Kind::InvalidOperation,
                              Format("Cannot change {0} during a collection change event.", ClassName()));
    }
}

namespace {

// Marks the container busy for one delivery, also when a listener throws.
class BusyScope {
public:
    // The previous state is remembered and restored, not just cleared, so an inner scope ending
    // does not unmark an outer delivery.
    explicit BusyScope(bool& busy) : mBusy(busy), mWas(busy) { mBusy = true; }
    ~BusyScope() { mBusy = mWas; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& mBusy;
    bool mWas;
};

}  // namespace

void DContainer::OnListChanged(ListChangedType type, std::int32_t index) const
{
    ContainerEvents* events = HeldEvents();
    // With no listener of this sort the busy flag is not set at all.
    if (!events || events->listChanged.Empty()) return;
    const BusyScope busy(events->busy);
    events->listChanged.Raise(*this, ListChangedEventArgs{type, index});
}

void DContainer::OnCollectionChanged(CollectionChangedAction action, const DataRef& newItem, const DataRef& oldItem,
                                     std::int32_t index) const
{
    ContainerEvents* events = HeldEvents();
    if (!events || events->collectionChanged.Empty()) return;
    // Marked separately from the list notification: between the two deliveries the flag returns to
    // its former state.
    const BusyScope busy(events->busy);
    events->collectionChanged.Raise(*this, CollectionChangedEventArgs{action, newItem, oldItem, index});
}
