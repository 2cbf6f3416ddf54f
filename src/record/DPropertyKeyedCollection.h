#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "record/DProperty.h"
#include "record/DataRef.h"
#include "record/RecordAllocator.h"

// The member store of an object record, with two views of the members:
// - the member table, name -> member, the authority for lookups, counts, names, removal by name,
//   copying, comparing and the JSON output. Its order is insertion order, where a member added
//   after removals takes the slot of the most recently removed member first (freed slots are
//   reused last-freed-first); replacing a member keeps its slot.
// - the child list: the members added the standard way, in their insertion order, each with its
//   parent link. Every member of the child list is also in the table.
// Lookups hash the name (small tables scan instead); the name list is cached until the set of
// names changes.
class DPropertyKeyedCollection {
public:
    // Past this many members a lookup hashes the name; below it a scan is quicker.
    static constexpr std::int32_t kScanLimit = 16;
    // A name's hash in 31 bits; a parsed object's compact members hash alike.
    static std::uint32_t Hash(std::string_view name);

    using KeyList = std::shared_ptr<const std::vector<std::string>>;

    DPropertyKeyedCollection() = default;

    // --- The member table ---
    std::int32_t Length() const { return static_cast<std::int32_t>(mSlots.size()) - mFreeCount; }
    DProperty* TryGetValue(std::string_view name) const;
    bool Contains(std::string_view name) const { return TryGetValue(name) != nullptr; }
    // Adds a member to the table only (the fast way); the name must be new.
    void AddToTable(std::shared_ptr<DProperty> member);
    // Drops a member from the table only; answers the member that was there.
    std::shared_ptr<DProperty> RemoveFromTable(std::string_view name);
    // Puts replacement in the slot of the member of the same name.
    void ReplaceInTable(std::shared_ptr<DProperty> replacement);
    // The names in member order (sorted when DataBase::enableSort is on).
    KeyList Keys() const;
    void clearSort() const { mKeys.reset(); }
    // Where the current name list is kept (none while stale), for a walk that must notice a rebuild.
    const KeyList* LiveKeys() const { return &mKeys; }

    // Slots in member order; a free slot holds none.
    std::int32_t SlotCount() const { return static_cast<std::int32_t>(mSlots.size()); }
    DProperty* SlotAt(std::int32_t slot) const { return Member(mSlots[static_cast<std::size_t>(slot)]); }
    const DataRef& SlotRef(std::int32_t slot) const { return mSlots[static_cast<std::size_t>(slot)].member; }
    // Where the slots lie, for a walk that wants to load them early.
    const void* SlotMemory() const { return mSlots.data(); }
    static constexpr std::size_t kSlotBytes = 24;

    // --- The child list ---
    std::int32_t ListCount() const { return static_cast<std::int32_t>(mIdentityList ? mSlots.size() : mList.size()); }
    const DataRef& ListAt(std::int32_t index) const
    {
        const auto slot = mIdentityList ? static_cast<std::size_t>(index)
                                        : static_cast<std::size_t>(mList[static_cast<std::size_t>(index)]);
        return mSlots[slot].member;
    }
    // The position of that very member in the child list, -1 when absent.
    std::int32_t IndexOfReference(const DProperty* member) const;
    // Standard insert, removal, replacement and clearing keep the table in step.
    void ListInsert(std::int32_t index, DataRef member);
    // Appends a member whose name is new to both views (the JSON reader's path).
    void ListAppendNew(std::shared_ptr<DProperty> member);
    void ListRemoveAt(std::int32_t index);
    void ListReplace(std::int32_t index, DataRef member);
    void Clear();

private:
    struct Slot {
        DataRef member;  // a DProperty
        // The name's hash (31 bits, see Hash) and the flag share a word: a slot is 24 bytes.
        std::uint32_t hash : 31 = 0;
        std::uint32_t inList : 1 = 0;
        std::int32_t next = -1;  // bucket chain, or the free list for a free slot
    };

    static DProperty* Member(const Slot& slot) { return static_cast<DProperty*>(slot.member.get()); }
    std::int32_t AddSlot(DataRef member, std::uint32_t hash);
    DataRef FreeSlot(std::int32_t slot);
    std::int32_t Find(std::string_view name, std::uint32_t hash) const;
    void Rehash();
    // Writes the child list out, for a change that makes it differ from the slot order.
    void MaterializeList();
    void LinkBucket(std::int32_t slot);
    void UnlinkBucket(std::int32_t slot);

    // From the record pool: an object's slots are a small block like its members.
    std::vector<Slot, RecordAllocator<Slot>> mSlots;
    std::unique_ptr<std::int32_t[]> mBuckets;  // none while the table is small
    std::int32_t mFreeList = -1;
    std::int32_t mFreeCount = 0;
    std::vector<std::int32_t> mList;  // slots of the child list, in child order
    // While true the child list is every slot in slot order (no free slot, no fast member) and
    // mList is not kept: the usual shape of a record read from text.
    std::uint32_t mBucketCount = 0;  // beside the flag, so the two share a word
    bool mIdentityList = true;
    mutable KeyList mKeys;
};
