/*
 * Stores members in a vector of slots and refers to them by slot number, so growth of the vector
 * breaks no link. Lookups scan the slots or follow bucket chains, and the child list is a separate
 * order over the same slots. AddSlot and FreeSlot take and give back single slots, keeping the
 * chains, free list and cached names in step. While the identity flag is set the child list is
 * implied by slot order, so a change that would part the two must call MaterializeList first.
 */
#include "record/DPropertyKeyedCollection.h"

#include <algorithm>

namespace {

// Holds the slot to 24 bytes: a 16-byte DataRef, 4 for the hash and flag, 4 for next.
static_assert(sizeof(DataRef) + 8 == DPropertyKeyedCollection::kSlotBytes);

}  // namespace

std::uint32_t DPropertyKeyedCollection::Hash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    // FNV-1a over the bytes; unsigned char keeps bytes above 127 from being sign-extended.
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    // The top bit goes because the slot's hash field has 31 bits; a full 32-bit value could fail
    // to match its stored copy.
    return hash & 0x7FFFFFFFu;
}

std::int32_t DPropertyKeyedCollection::Find(std::string_view name, std::uint32_t hash) const
{
    if (mBucketCount == 0) {
        const auto count = static_cast<std::int32_t>(mSlots.size());
        for (std::int32_t i = 0; i < count; ++i) {
            const Slot& slot = mSlots[static_cast<std::size_t>(i)];
            // The member test matters: a free slot still carries its old hash.
            if (slot.hash == hash && slot.member && Member(slot)->Name() == name) return i;
        }
        return -1;
    }
    // The bucket count is a power of two, so the mask picks the bucket: with 64 buckets, hash 130
    // lands in bucket 2. Free slots are not chained, so this path needs no member test.
    std::int32_t at = mBuckets[hash & (mBucketCount - 1)];
    while (at >= 0) {
        const Slot& slot = mSlots[static_cast<std::size_t>(at)];
        if (slot.hash == hash && Member(slot)->Name() == name) return at;
        at = slot.next;
    }
    return -1;
}

DProperty* DPropertyKeyedCollection::TryGetValue(std::string_view name) const
{
    const std::int32_t at = Find(name, Hash(name));
    return at >= 0 ? Member(mSlots[static_cast<std::size_t>(at)]) : nullptr;
}

void DPropertyKeyedCollection::LinkBucket(std::int32_t slot)
{
    Slot& entry = mSlots[static_cast<std::size_t>(slot)];
    std::int32_t& head = mBuckets[entry.hash & (mBucketCount - 1)];
    entry.next = head;
    head = slot;
}

void DPropertyKeyedCollection::UnlinkBucket(std::int32_t slot)
{
    Slot& entry = mSlots[static_cast<std::size_t>(slot)];
    // Follows the address of each link rather than the slot number, so the chain's head and its
    // middle are cut the same way.
    std::int32_t* link = &mBuckets[entry.hash & (mBucketCount - 1)];
    while (*link >= 0 && *link != slot) link = &mSlots[static_cast<std::size_t>(*link)].next;
    if (*link == slot) *link = entry.next;
}

void DPropertyKeyedCollection::Rehash()
{
    // Keeps at least two buckets per member: 17 members need 34, so 16 doubles to 64.
    std::size_t size = 16;
    while (size < static_cast<std::size_t>(Length()) * 2) size *= 2;
    mBuckets = std::make_unique<std::int32_t[]>(size);
    mBucketCount = static_cast<std::uint32_t>(size);
    std::fill_n(mBuckets.get(), size, -1);
    const auto count = static_cast<std::int32_t>(mSlots.size());
    for (std::int32_t i = 0; i < count; ++i) {
        // Free slots are passed over because their next belongs to the free list.
        if (mSlots[static_cast<std::size_t>(i)].member) LinkBucket(i);
    }
}

void DPropertyKeyedCollection::MaterializeList()
{
    if (!mIdentityList) return;
    mList.resize(mSlots.size());
    // With no free slots, list position and slot number are equal, so the list starts as 0, 1, 2
    // and so on.
    for (std::size_t i = 0; i < mList.size(); ++i) mList[i] = static_cast<std::int32_t>(i);
    mIdentityList = false;
}

std::int32_t DPropertyKeyedCollection::AddSlot(DataRef member, std::uint32_t hash)
{
    std::int32_t slot;
    if (mFreeList >= 0) {
        // The most recently freed slot first, so the new member takes that place in the order.
        slot = mFreeList;
        // The free list's next link must be read before the slot is reset below.
        mFreeList = mSlots[static_cast<std::size_t>(slot)].next;
        --mFreeCount;
    } else {
        slot = static_cast<std::int32_t>(mSlots.size());
        if (mSlots.capacity() == 0) mSlots.reserve(4);
        mSlots.emplace_back();
    }
    Slot& entry = mSlots[static_cast<std::size_t>(slot)];
    entry.member = std::move(member);
    entry.hash = hash;
    entry.next = -1;
    entry.inList = false;
    // The member is already in place here, since Rehash links just the slots that hold one. Length
    // also counts it: 64 buckets serve 32 members, and the 33rd brings a rehash.
    if (mBucketCount != 0) {
        if (static_cast<std::size_t>(Length()) * 2 > mBucketCount)
            Rehash();
        else
            LinkBucket(slot);
    } else if (Length() > kScanLimit) {
        Rehash();
    }
    mKeys.reset();
    return slot;
}

DataRef DPropertyKeyedCollection::FreeSlot(std::int32_t slot)
{
    // Order matters: the list is written out before a gap appears, and the bucket chain is cut
    // before next is reused for the free list.
    MaterializeList();
    if (mBucketCount != 0) UnlinkBucket(slot);
    Slot& entry = mSlots[static_cast<std::size_t>(slot)];
    if (entry.inList) std::erase(mList, slot);
    DataRef member = std::move(entry.member);
    entry.member.reset();
    entry.inList = false;
    entry.next = mFreeList;
    mFreeList = slot;
    ++mFreeCount;
    mKeys.reset();
    return member;
}

void DPropertyKeyedCollection::AddToTable(std::shared_ptr<DProperty> member)
{
    // A member added here is not a child, so the list can no longer be implied by the slots.
    MaterializeList();
    const std::uint32_t hash = Hash(member->Name());
    AddSlot(std::move(member), hash);
}

std::shared_ptr<DProperty> DPropertyKeyedCollection::RemoveFromTable(std::string_view name)
{
    const std::int32_t slot = Find(name, Hash(name));
    if (slot < 0) return nullptr;
    return FreeSlot(slot).As<DProperty>();
}

void DPropertyKeyedCollection::ReplaceInTable(std::shared_ptr<DProperty> replacement)
{
    const std::int32_t slot = Find(replacement->Name(), Hash(replacement->Name()));
    if (slot < 0) {
        AddToTable(std::move(replacement));
        return;
    }
    // The name is the same, so hash, chain, list flag and cached names all stay valid.
    mSlots[static_cast<std::size_t>(slot)].member = std::move(replacement);
}

DPropertyKeyedCollection::KeyList DPropertyKeyedCollection::Keys() const
{
    if (mKeys) return mKeys;
    auto keys = std::make_shared<std::vector<std::string>>();
    keys->reserve(static_cast<std::size_t>(Length()));
    for (const Slot& slot : mSlots) {
        if (slot.member) keys->emplace_back(Member(slot)->Name());
    }
    // The order is fixed when the list is built; after a change of enableSort, clearSort makes the
    // next call build it anew.
    if (DataBase::enableSort) std::sort(keys->begin(), keys->end());
    mKeys = std::move(keys);
    return mKeys;
}

std::int32_t DPropertyKeyedCollection::IndexOfReference(const DProperty* member) const
{
    if (member == nullptr) return -1;
    const std::int32_t count = ListCount();
    for (std::int32_t i = 0; i < count; ++i) {
        if (ListAt(i).get() == member) return i;
    }
    return -1;
}

void DPropertyKeyedCollection::ListInsert(std::int32_t index, DataRef member)
{
    MaterializeList();
    const auto* property = static_cast<const DProperty*>(member.get());
    const std::uint32_t hash = Hash(property->Name());
    std::int32_t slot = Find(property->Name(), hash);
    if (slot >= 0) {
        // A same-named child leaves its old position before the index is clamped. Inserting slot 0
        // at 3 into the list 0, 1, 2 first gives 1, 2, then clamps to 2 and ends as 1, 2, 0.
        if (mSlots[static_cast<std::size_t>(slot)].inList) std::erase(mList, slot);
        mSlots[static_cast<std::size_t>(slot)].member = std::move(member);
    } else {
        slot = AddSlot(std::move(member), hash);
    }
    mSlots[static_cast<std::size_t>(slot)].inList = true;
    // A negative index turns into a huge unsigned one and so appends.
    const auto at = std::min(static_cast<std::size_t>(index), mList.size());
    mList.insert(mList.begin() + static_cast<std::ptrdiff_t>(at), slot);
}

void DPropertyKeyedCollection::ListAppendNew(std::shared_ptr<DProperty> member)
{
    const std::uint32_t hash = Hash(member->Name());
    // Without free slots the new slot comes last in both orders, so the list can stay implied.
    const bool identity = mIdentityList && mFreeList < 0;
    if (!identity) MaterializeList();
    const std::int32_t slot = AddSlot(std::move(member), hash);
    mSlots[static_cast<std::size_t>(slot)].inList = true;
    if (!identity) mList.push_back(slot);
}

void DPropertyKeyedCollection::ListRemoveAt(std::int32_t index)
{
    MaterializeList();
    FreeSlot(mList[static_cast<std::size_t>(index)]);
}

void DPropertyKeyedCollection::ListReplace(std::int32_t index, DataRef member)
{
    MaterializeList();
    const std::int32_t slot = mList[static_cast<std::size_t>(index)];
    Slot& entry = mSlots[static_cast<std::size_t>(slot)];
    const auto* property = static_cast<const DProperty*>(member.get());
    if (Member(entry)->Name() == property->Name()) {
        entry.member = std::move(member);
        return;
    }
    // A member of another name: the old one leaves, the new one takes the list position.
    FreeSlot(slot);
    // Reuses the slot just freed, so the newcomer keeps the table position too. No lookup is made,
    // so its name must be new to the table.
    const std::int32_t added = AddSlot(std::move(member), Hash(property->Name()));
    mSlots[static_cast<std::size_t>(added)].inList = true;
    mList.insert(mList.begin() + index, added);
}

void DPropertyKeyedCollection::Clear()
{
    mSlots.clear();
    mBuckets.reset();
    mBucketCount = 0;
    mFreeList = -1;
    mFreeCount = 0;
    mList.clear();
    // An empty list matches an empty table, so the implied form holds again.
    mIdentityList = true;
    mKeys.reset();
}
