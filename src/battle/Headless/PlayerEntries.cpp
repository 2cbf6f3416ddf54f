#include "battle/Headless/PlayerEntries.h"

#include <memory>

#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"
#include "battle/WarSystem/TickManager.h"

namespace {

bool TickAtWork()
{
    const std::shared_ptr<TickManager> clock = TickManager::Instance();
    return clock != nullptr && clock->IsCurTickProcessing();
}

}  // namespace

bool PlayerEntries::Apply(const HeadlessCommand& entry)
{
    const std::shared_ptr<IPlayerItemManager> items = IPlayerItemManager::Instance();
    switch (entry.action) {
        case HeadlessCommand::Action::TAP:
            if (items->CurSelectedItemId() != entry.itemId) items->OnSelectedPlayerItem(entry.itemId);
            return items->CurSelectedItemId() == entry.itemId && items->ProcessInputCell(entry.cell);
        case HeadlessCommand::Action::SELECT:
            items->OnSelectedPlayerItem(entry.itemId);
            return items->CurSelectedItemId() == entry.itemId;
        case HeadlessCommand::Action::UNSELECT:
            items->OnUnselectedCurrentPlayerItem();
            return true;
        case HeadlessCommand::Action::DISMISS: {
            // The dismiss button answers nothing; a dismissal it takes queues the formation's record.
            const auto real = std::dynamic_pointer_cast<PlayerItemManager>(items);
            const std::size_t queued = real ? real->PendingNotifications().size() : 0;
            items->OnCtrlStrategyItemByActionDismiss(entry.itemId);
            return items->CurSelectedItemId() == entry.itemId &&
                   (!real || real->PendingNotifications().size() > queued);
        }
    }
    return false;
}

void PlayerEntries::Enter(HeadlessCommand entry)
{
    // Behind earlier waiting entries too, so the order of the taps holds.
    if (TickAtWork() || !mWaiting.empty()) {
        mWaiting.push_back(entry);
        Update();
        return;
    }
    Carry(entry);
}

void PlayerEntries::Update()
{
    if (mWaiting.empty() || TickAtWork()) return;
    std::vector<HeadlessCommand> due;
    due.swap(mWaiting);
    for (const HeadlessCommand& entry : due) Carry(entry);
}

void PlayerEntries::Carry(HeadlessCommand entry)
{
    const std::shared_ptr<TickManager> clock = TickManager::Instance();
    entry.tick = clock != nullptr ? clock->CurTick() : 0;
    const bool taken = Apply(entry);
    if (mObserver) mObserver(entry, taken);
}
