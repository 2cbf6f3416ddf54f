#include "battle/WarSystem/WarItemList.h"

#include <utility>

namespace {

// Clear alone would keep the managers alive in the stale slots.
void Empty(WarItemList::ItemList& list)
{
    while (list.size > 0) list.Pop();
    list.Clear();
}

}  // namespace

void WarItemList::RegistWarItem(std::shared_ptr<WarItem> item)
{
    if (!item) return;
    mWillBeAddedWarItemList.Add(std::move(item));
}

void WarItemList::UnregistWarItem(std::shared_ptr<WarItem> item)
{
    if (!item) return;
    mWillBeRemovedWarItemList.Add(std::move(item));
}

void WarItemList::Broadcast(WarItem::Hook hook)
{
    FlushAdditions();
    if (hook != nullptr) {
        // A hook may clear the lists (a quit from inside a hook); the size is read at every step.
        for (int i = 0; i < mWarItemList.size; ++i) {
            const std::shared_ptr<WarItem> item = mWarItemList[i];
            if (item) ((*item).*hook)();
        }
    }
    FlushRemovals();
}

void WarItemList::Clear()
{
    Empty(mWarItemList);
    Empty(mWillBeAddedWarItemList);
    Empty(mWillBeRemovedWarItemList);
}

void WarItemList::ClearRegistered()
{
    Empty(mWarItemList);
}

void WarItemList::FlushAdditions()
{
    for (int i = 0; i < mWillBeAddedWarItemList.size; ++i) mWarItemList.Add(mWillBeAddedWarItemList[i]);
    Empty(mWillBeAddedWarItemList);
}

void WarItemList::FlushRemovals()
{
    for (int i = 0; i < mWillBeRemovedWarItemList.size; ++i) mWarItemList.Remove(mWillBeRemovedWarItemList[i]);
    Empty(mWillBeRemovedWarItemList);
}
