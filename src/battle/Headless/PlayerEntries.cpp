/*
 * Carries the player's actions to the battle's item manager and controller, at once or after the
 * tick at work has ended. Enter and EnterControl share one waiting list, so item actions and
 * controls keep their order among each other. Update empties that list and has to be called again
 * after the tick, or the entries stay waiting. Carry and CarryControl read the clock and tell the
 * observers; the static Apply and ApplyControl do neither and never wait.
 */
#include "battle/Headless/PlayerEntries.h"

#include <memory>

#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"
#include "battle/WarSystem/TickManager.h"
#include "battle/WarSystem/WarManager.h"

namespace {

using Slot = InterfaceSlot<IPlayerEntries, PlayerEntries>;

bool TickAtWork()
{
    // Without a clock no tick counts as being at work, so entries are carried out at once.
    const std::shared_ptr<TickManager> clock = TickManager::Instance();
    return clock != nullptr && clock->IsCurTickProcessing();
}

std::int64_t ClockTick()
{
    const std::shared_ptr<TickManager> clock = TickManager::Instance();
    return clock != nullptr ? clock->CurTick() : 0;
}

}  // namespace

std::shared_ptr<IPlayerEntries> IPlayerEntries::Instance()
{
    return Slot::Get();
}

void IPlayerEntries::Install(std::shared_ptr<IPlayerEntries> entries)
{
    Slot::Install(std::move(entries));
}

bool PlayerEntries::Apply(const HeadlessCommand& entry)
{
    const std::shared_ptr<IPlayerItemManager> items = IPlayerItemManager::Instance();
    switch (entry.action) {
        case HeadlessCommand::Action::TAP:
            if (items->CurSelectedItemId() != entry.itemId) items->OnSelectedPlayerItem(entry.itemId);
            // The selection is checked again first: if the item refused it, the tap must not reach
            // whatever other item is still selected.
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
            // The only sign of a dismissal is a longer queue: 2 pending before and 3 after means
            // it was taken. With another kind of item manager the queue cannot be read, and the
            // selection alone decides.
            const std::size_t queued = real ? real->PendingNotifications().size() : 0;
            items->OnCtrlStrategyItemByActionDismiss(entry.itemId);
            return items->CurSelectedItemId() == entry.itemId &&
                   (!real || real->PendingNotifications().size() > queued);
        }
    }
    return false;
}

bool PlayerEntries::ApplyControl(Control control)
{
    // True from here on means that the controller was there to be called, not that the call
    // changed anything.
    WarManager* controller = WarManager::Instance();
    if (controller == nullptr) return false;
    switch (control) {
        case Control::PAUSE:
            controller->Pause();
            return true;
        case Control::RESUME:
            controller->Resume();
            return true;
        case Control::QUIT:
            controller->QuitWar();
            return true;
        case Control::RESTART:
            controller->Restart();
            return true;
        case Control::NEXT:
            controller->TryToGoToNextBattle();
            return true;
    }
    return false;
}

bool PlayerEntries::MustWait() const
{
    return TickAtWork() || !mWaiting.empty();
}

std::optional<bool> PlayerEntries::Enter(HeadlessCommand entry)
{
    // An empty answer below means the outcome is not handed back; only the observer hears it.
    if (!MustWait()) return Carry(entry);
    mWaiting.emplace_back(entry);
    // When older entries wait but their tick is already over, this carries out the whole list now,
    // ending with the new entry.
    Update();
    return std::nullopt;
}

void PlayerEntries::EnterControl(Control control)
{
    if (!MustWait()) {
        CarryControl(control);
        return;
    }
    mWaiting.emplace_back(control);
    Update();
}

void PlayerEntries::Update()
{
    if (mWaiting.empty() || TickAtWork()) return;
    std::vector<Waiting> due;
    // Swapping first leaves the member list empty, so an observer that enters something new cannot
    // grow the vector this loop is walking.
    due.swap(mWaiting);
    for (const Waiting& waiting : due) {
        if (const auto* entry = std::get_if<HeadlessCommand>(&waiting))
            Carry(*entry);
        else
            CarryControl(std::get<Control>(waiting));
    }
}

bool PlayerEntries::Carry(HeadlessCommand entry)
{
    // Whatever tick the caller set is replaced, so the observer sees when the entry was really
    // carried out.
    entry.tick = ClockTick();
    const bool taken = Apply(entry);
    // Refused entries are reported as well, with taken set to false.
    if (mObserver) mObserver(entry, taken);
    return taken;
}

void PlayerEntries::CarryControl(Control control)
{
    // Seen before it is carried out: a quit or restart ends the play at this tick.
    if (mControlObserver) mControlObserver(control, ClockTick());
    ApplyControl(control);
}
