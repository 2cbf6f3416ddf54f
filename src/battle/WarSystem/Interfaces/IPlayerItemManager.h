#pragma once

#include <cstdint>
#include <memory>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/Interfaces/WarCommandRecord.h"
#include "battle/WarSystem/WarItem.h"
#include "battle/WarSystem/WarUtils.h"

// The command items' manager (the local player's orders) as the battle controller and the tick
// pipeline reach it. A registered battle manager (its playing-phase update runs the items' frame
// work).
class IPlayerItemManager : public WarItem {
public:
    // Item type ids: a kind prefix and a member name ("TROOP_CAVALRY", "FORMATION_SQUARE_CLOSE_PIKEMAN").
    static constexpr const char* PLAYER_ITEM_TROOP_TYPE_ID_PREF = "TROOP_";
    static constexpr const char* PLAYER_ITEM_FORMATION_TYPE_ID_PREF = "FORMATION_";

    static std::shared_ptr<IPlayerItemManager> Instance();
    static void Install(std::shared_ptr<IPlayerItemManager> manager);

    virtual void Reset() = 0;
    virtual void ApplyWarDatas() = 0;
    virtual void Clear() = 0;

    // The queued records in queue order; the queue is emptied.
    virtual WarCommandRecordList GetItemNotificationsByTick() = 0;
    // Each record goes to the item its "i" names; a record naming no item is skipped.
    virtual void ProcessItems(const WarCommandRecordList& records) = 0;
    virtual void UpdatePlayerItems_OnTick(std::int64_t tick) = 0;
    virtual void UpdatePlayerItemsUI_PerTick() = 0;
    // Unselects the selected item (a formation under the player's control ended).
    virtual void OnUnselectedCurrentPlayerItem() {}

    // --- the HUD and the headless runner (null bodies: no items) ---
    // Selects the item (its button pressed); the selected one again runs its second-press action.
    virtual void OnSelectedPlayerItem(std::int32_t /*itemId*/) {}
    virtual void UnselectedAllPlayerItems() {}
    virtual std::int32_t CurSelectedItemId() const { return -1; }
    // A tap on the battlefield cell, handed to the selected item; false when not consumed.
    virtual bool ProcessInputCell(WarUtils::WarPos /*cell*/) { return false; }
    // The dismiss zone of the selected formation card.
    virtual void OnCtrlStrategyItemByActionDismiss(std::int32_t /*itemId*/) {}
    // Spells cast per side against the battle's cap.
    virtual int GetRemainedMagicItemsUsage(bool /*isPlayer*/) const { return 0; }
    virtual bool CheckIsTouchMagicItemsUsageLimitation(bool /*isPlayer*/) const { return true; }
    virtual int CurMaxMagicItemUsage() const { return 0; }
};

// No items: the queue is always empty.
class NullPlayerItemManager : public IPlayerItemManager {
public:
    void Reset() override {}
    void ApplyWarDatas() override {}
    void Clear() override {}

    WarCommandRecordList GetItemNotificationsByTick() override { return {}; }
    void ProcessItems(const WarCommandRecordList&) override {}
    void UpdatePlayerItems_OnTick(std::int64_t) override {}
    void UpdatePlayerItemsUI_PerTick() override {}
};

inline std::shared_ptr<IPlayerItemManager> IPlayerItemManager::Instance()
{
    return InterfaceSlot<IPlayerItemManager, NullPlayerItemManager>::Get();
}

inline void IPlayerItemManager::Install(std::shared_ptr<IPlayerItemManager> manager)
{
    InterfaceSlot<IPlayerItemManager, NullPlayerItemManager>::Install(std::move(manager));
}
