#include "battle/PotencialField/PotencialGrid.h"

#include <cstdlib>
#include <limits>

#include "base/Format.h"
#include "engine/core/Log.h"

PotencialGrid::PotencialGrid()
{
    mSlots.push_back(Slot{DEFAULT_PF_ITEM, kUsed});
    mIds.push_back(DEFAULT_PF_ITEM.Id);
    mCount = 1;
}

std::int32_t PotencialGrid::Weight(std::int32_t point)
{
    // |INT32_MIN| does not fit: the heaviest representable weight stands in for it.
    if (point == std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::max();
    return point < 0 ? -point : point;
}

int PotencialGrid::FindSlot(std::int32_t id) const
{
    if (id == kVacantId) return -1;
    const std::int32_t* ids = mIds.data();
    const std::size_t n = mIds.size();
    std::size_t i = 0;
    // Every stamp and unstamp searches its cell: blocks of eight are compared without branches,
    // which the compiler turns into vector compares, and only the block that matched is walked.
    for (; i + 8 <= n; i += 8) {
        bool found = false;
        for (std::size_t k = 0; k < 8; ++k) found |= ids[i + k] == id;
        if (found) break;
    }
    for (; i < n; ++i) {
        if (ids[i] == id) return static_cast<int>(i);
    }
    return -1;
}

void PotencialGrid::Reserve(std::size_t entries)
{
    mSlots.reserve(entries);
    mIds.reserve(entries);
}

bool PotencialGrid::AddItemById(std::int32_t id, std::int32_t point)
{
    if (id == kVacantId || FindSlot(id) >= 0) {
        engine::Log::Error(Format("PotencialGrid: id {0} already stamped in this cell or reserved, ignored", id));
        return false;
    }
    const PotencialItem item{id, Weight(point), point};
    if (mFreeHead != kNoSlot) {
        const auto index = static_cast<std::size_t>(mFreeHead);
        Slot& slot = mSlots[index];
        mFreeHead = slot.nextFree;
        slot = Slot{item, kUsed};
        mIds[index] = id;
    } else {
        mSlots.push_back(Slot{item, kUsed});
        mIds.push_back(id);
    }
    ++mCount;
    if (!mIsDirty && item.AbsValue > mCurItem.AbsValue) mCurItem = item;
    return true;
}

bool PotencialGrid::RemoveItemById(std::int32_t id)
{
    mIsDirty = true;
    const int index = FindSlot(id);
    if (index < 0) return false;
    Slot& slot = mSlots[static_cast<std::size_t>(index)];
    slot.item = PotencialItem{};
    slot.nextFree = mFreeHead;
    mIds[static_cast<std::size_t>(index)] = kVacantId;
    mFreeHead = index;
    --mCount;
    return true;
}

void PotencialGrid::UpdateCurIndex()
{
    RefreshCurItem();
}

void PotencialGrid::RefreshCurItem() const
{
    PotencialItem best = DEFAULT_PF_ITEM;
    for (const Slot& slot : mSlots) {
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
