#pragma once

#include <climits>
#include <cstdint>
#include <memory_resource>
#include <vector>

#include "base/MFList.h"

// One entry of an influence cell: the stamping unit's id, the weight and the signed value.
struct PotencialItem {
    std::int32_t Id = 0;
    std::int32_t AbsValue = 0;
    std::int32_t Point = 0;

    friend bool operator==(const PotencialItem&, const PotencialItem&) = default;
};

// One cell of an influence map: at most one entry per unit id, kept in slots. An added entry
// takes the slot vacated last (a stack of free slots threaded through the vacated slots), else a
// new slot at the end; entries are visited in slot order. The dominant entry is the first, in slot
// order, of those with the largest weight; it is cached and recomputed lazily after a removal.
//
// The slots live in one vector per cell that only grows to the largest number of entries the cell
// has ever held, in the memory its map hands in (the heap without one). A copy takes its slots
// from the heap.
class PotencialGrid {
public:
    static constexpr std::int32_t MIN_PF_POINT = -2000;
    // What an empty cell reads.
    static constexpr PotencialItem DEFAULT_PF_ITEM{0, 0, MIN_PF_POINT};

    // Holds exactly the default entry under id 0.
    PotencialGrid() : PotencialGrid(std::pmr::get_default_resource()) {}
    // With room for that many entries from the start.
    explicit PotencialGrid(std::pmr::memory_resource* memory, std::size_t entries = 1);

    // Adds {id, |point|, point}. A cell that already holds id keeps its entry; the repeat is
    // logged and answers false, as does the reserved id INT32_MIN. While the cell is clean, a
    // strictly heavier entry becomes the dominant one at once; a tie keeps the old one.
    bool AddItemById(std::int32_t id, std::int32_t point);
    // Removes id's entry when present (answers whether it was); always marks the cell dirty.
    bool RemoveItemById(std::int32_t id);
    // Recomputes the dominant entry from the default entry over all entries in slot order.
    void UpdateCurIndex();
    // Room for that many entries, so stamping up to it allocates nothing.
    void Reserve(std::size_t entries);

    PotencialItem GetCurItem() const;
    std::int32_t GetCurPoint() const { return GetCurItem().Point; }
    // The ids (never 0) of the entries whose weight is at least point, in slot order; a new list.
    MFList<std::int32_t> GetItemIdsByPoint(std::int32_t point) const;

    // A copy holding the same entries in the same slots, dominant entry and dirty mark included.
    static PotencialGrid CopyFrom(const PotencialGrid& targetGrid);

    bool HasItem(std::int32_t id) const { return FindSlot(id) >= 0; }
    // The entries in slot order (the default entry included while it is held).
    std::vector<PotencialItem> Items() const;
    int ItemCount() const { return mCount; }
    bool IsDirty() const { return mIsDirty; }

private:
    friend class PotencialMap;
    static constexpr std::int32_t kUsed = -2;
    static constexpr std::int32_t kNoSlot = -1;
    static constexpr std::int32_t kReservedId = INT32_MIN;

    struct Slot {
        PotencialItem item;
        // kUsed for a held entry; else the next vacated slot (kNoSlot ends the stack).
        std::int32_t nextFree = kUsed;
    };

    int FindSlot(std::int32_t id) const;
    void RefreshCurItem() const;
    // |INT32_MIN| does not fit: the heaviest representable weight stands in for it.
    static constexpr std::int32_t Weight(std::int32_t point)
    {
        if (point == INT32_MIN) return INT32_MAX;
        return point < 0 ? -point : point;
    }

    // A point with its weight, as a stamp's pattern holds them ready.
    struct Weighed {
        std::int32_t weight = 0;
        std::int32_t point = 0;
    };
    static constexpr Weighed Weigh(std::int32_t point) { return {Weight(point), point}; }

    // The map's stamping, which knows where each id's entry lies. AddNew is AddItemById for an id
    // the cell does not hold and answers its slot; RemoveAt is RemoveItemById of the entry in that
    // slot; RewriteAt is that removal followed at once by the add of the same id, which takes the
    // slot just vacated.
    int AddNew(std::int32_t id, Weighed value);
    void RemoveAt(int slot);
    void RewriteAt(int slot, Weighed value)
    {
        Slot& held = mSlots[static_cast<std::size_t>(slot)];
        held.item.AbsValue = value.weight;
        held.item.Point = value.point;
        mIsDirty = true;
    }

    std::pmr::vector<Slot> mSlots;
    std::int32_t mFreeHead = kNoSlot;
    int mCount = 0;
    // The dominant entry is a cache over the slots, refreshed on read.
    mutable PotencialItem mCurItem = DEFAULT_PF_ITEM;
    mutable bool mIsDirty = false;
};
