#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "record/DataBase.h"
#include "record/JsonSettings.h"
#include "record/RecordEvents.h"

class DTokenWriter;

// The container base of the token tree: object records, arrays, members and constructor tokens.
// Children added the standard way (InsertItem and the operations built on it) get their parent
// link and are copied when they already belong elsewhere or hold the container; the records'
// script-style setters take a fast way around it (see LogicData and SArray), leaving the stored
// value without a parent.
//
// A subclass supplies its child list through the primitives ChildCount, ChildAt, InsertChildAt,
// RemoveChildAt, ReplaceChildAt and ClearChildren; the protocol below keeps the links right. The
// parent link is weak, so a record that outlives its container simply has no parent any more; the
// neighbours (Next, Previous) are read from the parent's child list rather than stored.
//
// Index errors and invalid children throw RecordException (kinds OutOfRange and Argument); a change
// made while a change notification is being delivered throws InvalidOperation.
class DContainer : public DataBase {
public:
    DContainer() = default;
    ~DContainer() override;

    bool HasValues() const override { return ChildCount() > 0; }
    DataRef First() const override;
    DataRef Last() const override;
    std::vector<DataRef> Children() const override;
    std::int32_t Count() const override { return ChildCount(); }
    // Depth-first: each child, then its descendants.
    std::vector<DataRef> Descendants() const;
    std::vector<DataRef> DescendantsAndSelf() const;

    // Insert at the end (or the front) with the parent check on and annotations copied.
    void Add(const DataRef& content);
    // A plain value becomes a primitive token holding it.
    void Add(const AnyValue& content);
    void AddFirst(const DataRef& content);

    // The child-list protocol.
    virtual std::int32_t IndexOfItem(const DataBase* item) const;
    virtual bool InsertItem(std::int32_t index, DataRef item, bool skipParentCheck, bool copyAnnotations);
    virtual void RemoveItemAt(std::int32_t index);
    virtual bool RemoveItem(const DataBase* item);
    virtual DataRef GetItem(std::int32_t index) const;
    virtual void SetItem(std::int32_t index, DataRef item);
    virtual void ClearItems();
    virtual void ReplaceItem(const DataBase* existing, DataRef replacement);
    bool ContainsItem(const DataBase* item) const { return IndexOfItem(item) != -1; }
    // Rejects a child this container cannot hold; the base refuses member tokens.
    virtual void ValidateToken(const DataBase* item, const DataBase* existing) const;
    void RemoveAll() { ClearItems(); }
    void ReplaceAll(const DataRef& content);

    // Merges another tree into this one (objects member by member, arrays by the settings' array
    // handling; the default settings concatenate arrays and ignore incoming nulls).
    void Merge(const DataRef& content, const JsonMergeSettings* settings = nullptr);
    virtual void MergeItem(const DataRef& content, const JsonMergeSettings* settings) = 0;

    // A token writer whose output is appended to this container.
    std::unique_ptr<DTokenWriter> CreateWriter();
    // Asks the adding-new listeners for a record and appends it; with none given, InvalidOperation.
    DataRef AddNew();

    // --- change notifications (raised only while someone listens) ---
    std::int32_t AddListChanged(ListChangedHandler handler);
    void RemoveListChanged(std::int32_t id);
    std::int32_t AddCollectionChanged(CollectionChangedHandler handler);
    void RemoveCollectionChanged(std::int32_t id);
    std::int32_t AddAddingNew(AddingNewHandler handler);
    void RemoveAddingNew(std::int32_t id);

    // Child-list primitives, without checks or links.
    virtual std::int32_t ChildCount() const = 0;
    virtual const DataRef& ChildAt(std::int32_t index) const = 0;

    // Everything the container holds, the fast way included, in order (an object record: its
    // members in member order); an entry may be none. The whole-tree walks of RecordTree use it.
    virtual std::int32_t HeldCount() const = 0;
    virtual const DataRef& HeldAt(std::int32_t index) const = 0;
    // A container of the same kind and header (name, comment, annotations unless the settings
    // leave them out), holding nothing yet.
    virtual std::shared_ptr<DContainer> EmptyCopy(const JsonCloneSettings* settings) const = 0;

protected:
    virtual void InsertChildAt(std::int32_t index, DataRef item) = 0;
    virtual void RemoveChildAt(std::int32_t index) = 0;
    virtual void ReplaceChildAt(std::int32_t index, DataRef item) = 0;
    virtual void ClearChildren() = 0;

    // The item to insert: a missing item becomes the JSON null; one that already has a parent or
    // holds this container (is it, its root, or holds it the fast way) is copied.
    DataRef EnsureParentToken(DataRef item, bool skipParentCheck, bool copyAnnotations) const;
    // The fast append of the JSON reader: the item is new, valid and has no parent yet.
    void AppendParsed(DataRef item);

    void LinkChild(DataBase& child);
    static void UnlinkChild(DataBase& child);

    // "Cannot change {0} during a collection change event." while a notification is delivered.
    void CheckReentrancy() const;

    // The listeners live in the side table; most containers have none.
    bool Listened() const { return HeldEvents() != nullptr; }
    ContainerEvents& Events();
    const ContainerEvents* EventsIfAny() const { return HeldEvents(); }
    void OnListChanged(ListChangedType type, std::int32_t index) const;
    void OnCollectionChanged(CollectionChangedAction action, const DataRef& newItem, const DataRef& oldItem,
                             std::int32_t index) const;
    // The array and constructor form of Merge: content's children by the array handling.
    static void MergeEnumerableContent(DContainer& target, const DContainer& content,
                                       const JsonMergeSettings* settings);

    friend class RecordReader;
    friend class RecordTree;
    friend class LogicData;  // a compact object makes its members as the reader does

private:
    ContainerEvents* HeldEvents() const
    {
        const RecordSpare* spare = recordSpareIfAny();
        return spare ? spare->events.get() : nullptr;
    }
};
