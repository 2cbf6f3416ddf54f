/*
 * Stores the entries of one influence cell in a vector of slots and answers which entry dominates.
 * Vacated slots form a stack through nextFree with mFreeHead as its top, and lookups pass over a
 * slot whose nextFree is not kUsed. Adding can raise the cached dominant entry at once, while
 * removing only sets mIsDirty, so the next GetCurItem does one scan of the slots.
 */
#include "battle/PotencialField/PotencialGrid.h"

#include "base/Format.h"
#include "engine/core/Log.h"

PotencialGrid::PotencialGrid(std::pmr::memory_resource* memory, std::size_t entries) : mSlots(memory)
{
    mSlots.reserve(entries);
    // The default entry is held under id 0, so AddItemById refuses id 0 until that entry has been
    // removed.
    mSlots.push_back(Slot{DEFAULT_PF_ITEM, kUsed});
    mCount = 1;
}

int PotencialGrid::FindSlot(std::int32_t id) const
{
    if (id == kReservedId) return -1;
    const std::size_t n = mSlots.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (mSlots[i].nextFree == kUsed && mSlots[i].item.Id == id) return static_cast<int>(i);
    }
    return -1;
}

void PotencialGrid::Reserve(std::size_t entries)
{
    mSlots.reserve(entries);
}

bool PotencialGrid::AddItemById(std::int32_t id, std::int32_t point)
{
    if (id == kReservedId || FindSlot(id) >= 0) {
        engine::Log::Error(Format("PotencialGrid: id {0} already stamped in this cell or reserved, ignored", id));
        return false;
    }
    AddNew(id, Weigh(point));
    return true;
}

int PotencialGrid::AddNew(std::int32_t id, Weighed value)
{
    const PotencialItem item{id, value.weight, value.point};
    int index = mFreeHead;
    if (index != kNoSlot) {
        Slot& slot = mSlots[static_cast<std::size_t>(index)];
        // Popped before the overwrite below, which replaces nextFree, the only link to the rest of
        // the stack.
        mFreeHead = slot.nextFree;
        slot = Slot{item, kUsed};
    } else {
        index = static_cast<int>(mSlots.size());
        mSlots.push_back(Slot{item, kUsed});
    }
    ++mCount;
    // Weight 0 does not beat the default's weight 0, so a cell stamped only with 0 still reads
    // MIN_PF_POINT.
    if (!mIsDirty && item.AbsValue > mCurItem.AbsValue) mCurItem = item;
    return index;
}

bool PotencialGrid::RemoveItemById(std::int32_t id)
{
    mIsDirty = true;
    const int index = FindSlot(id);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}

void PotencialGrid::RemoveAt(int index)
{
    Slot& slot = mSlots[static_cast<std::size_t>(index)];
    slot.item = PotencialItem{};
    slot.nextFree = mFreeHead;
    mFreeHead = index;
    --mCount;
    mIsDirty = true;
}

void PotencialGrid::UpdateCurIndex()
{
    RefreshCurItem();
}

void PotencialGrid::RefreshCurItem() const
{
    PotencialItem best = DEFAULT_PF_ITEM;
    for (const Slot& slot : mSlots) {
        // The strict comparison keeps the first of equal weights: 5 in slot 1 and -5 in slot 2
        // give the entry in slot 1.
        if (slot.nextFree == kUsed && slot.item.AbsValue > best.AbsValue) best = slot.item;
    }
    mCurItem = best;
    mIsDirty = false;
}

PotencialItem PotencialGrid::GetCurItem() const
{
    if (mIsDirty) RefreshCurItem();
    return mCurItem;
}

MFList<std::int32_t> PotencialGrid::GetItemIdsByPoint(std::int32_t point) const
{
    MFList<std::int32_t> ids;
    for (const Slot& slot : mSlots) {
        if (slot.nextFree == kUsed && slot.item.Id != 0 && slot.item.AbsValue >= point) ids.Add(slot.item.Id);
    }
    return ids;
}

PotencialGrid PotencialGrid::CopyFrom(const PotencialGrid& targetGrid)
{
    return targetGrid;
}

std::vector<PotencialItem> PotencialGrid::Items() const
{
    std::vector<PotencialItem> items;
    items.reserve(static_cast<std::size_t>(mCount));
    for (const Slot& slot : mSlots) {
        if (slot.nextFree == kUsed) items.push_back(slot.item);
    }
    return items;
}
