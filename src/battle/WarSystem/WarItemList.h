#pragma once

#include <memory>

#include "base/MFList.h"
#include "battle/WarSystem/WarItem.h"

// The battle controller's registered managers and the hook broadcast over them.
//
// Registration and removal never change the list during a broadcast: a registration waits in the
// pending-add list and joins at the start of the next broadcast (before its hook runs); a removal
// waits in the pending-remove list and takes effect after the current broadcast, so a manager
// removed by a hook still receives that hook. Main thread only.
class WarItemList {
public:
    using ItemList = MFList<std::shared_ptr<WarItem>>;

    // A null item is ignored.
    void RegistWarItem(std::shared_ptr<WarItem> item);
    void UnregistWarItem(std::shared_ptr<WarItem> item);

    // Pending additions in, the hook on every manager from first to last, pending removals out.
    void Broadcast(WarItem::Hook hook);

    // Empties the three lists (battle set-up and teardown); no hook reaches anyone until the next
    // registration.
    void Clear();
    // Empties only the registered list; pending entries stay.
    void ClearRegistered();

    const ItemList& Items() const { return mWarItemList; }
    const ItemList& WillBeAdded() const { return mWillBeAddedWarItemList; }
    const ItemList& WillBeRemoved() const { return mWillBeRemovedWarItemList; }

private:
    void FlushAdditions();
    void FlushRemovals();

    ItemList mWarItemList;
    ItemList mWillBeAddedWarItemList;
    ItemList mWillBeRemovedWarItemList;
};
