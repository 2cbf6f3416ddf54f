/*
 * Models one cell's entries as a list of optional slots and answers which has the largest absolute
 * value. Removing leaves a hole that the next add fills, so slot order depends on the whole call
 * history. The dominant entry is cached, and a rescan waits until Cur is called.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "battle/PotencialField/PotencialGrid.h"

// The rules of an influence cell written as plainly as possible: slots as optionals, a stack of
// vacated slots, the cached dominant entry with its dirty mark.
class ReferenceCell {
public:
    // The base entry has Id 0, so adding id 0 is ignored as a duplicate while it stands.
    ReferenceCell() { slots.push_back(PotencialItem{0, 0, -2000}); }

    void Add(std::int32_t id, std::int32_t point)
    {
        for (const auto& slot : slots)
            if (slot && slot->Id == id) return;
        const PotencialItem item{id, std::abs(point), point};
        if (!vacated.empty()) {
            // Last vacated, first refilled: after removing slots 1 then 2, the next add lands in
            // 2.
            slots[vacated.back()] = item;
            vacated.pop_back();
        } else {
            slots.push_back(item);
        }
        // A tie keeps the cached entry, while a rescan picks the lowest slot.
        if (!dirty && item.AbsValue > cur.AbsValue) cur = item;
    }
    void Remove(std::int32_t id)
    {
        // Set even when the id is not found.
        dirty = true;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i] && slots[i]->Id == id) {
                slots[i].reset();
                vacated.push_back(i);
                return;
            }
        }
    }
    PotencialItem Cur()
    {
        if (dirty) {
            cur = PotencialItem{0, 0, -2000};
            for (const auto& slot : slots)
                if (slot && slot->AbsValue > cur.AbsValue) cur = *slot;
            dirty = false;
        }
        return cur;
    }
    std::vector<int> IdsAtLeast(std::int32_t point) const
    {
        std::vector<int> ids;
        for (const auto& slot : slots)
            if (slot && slot->Id != 0 && slot->AbsValue >= point) ids.push_back(slot->Id);
        return ids;
    }
    // The entries in slot order.
    std::vector<PotencialItem> Items() const
    {
        std::vector<PotencialItem> items;
        for (const auto& slot : slots)
            if (slot) items.push_back(*slot);
        return items;
    }
    bool Dirty() const { return dirty; }

private:
    std::vector<std::optional<PotencialItem>> slots;
    std::vector<std::size_t> vacated;
    PotencialItem cur{0, 0, -2000};
    bool dirty = false;
};
