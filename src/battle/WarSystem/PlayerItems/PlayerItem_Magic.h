#pragma once

#include <any>

#include "battle/WarSystem/MagicType.h"
#include "battle/WarSystem/PlayerItems/PlayerItem.h"

// A spell item: a tap queues a cast on a cell; on the tick the cast makes a magic effect there,
// counts against the side's spell cap and, for a controlled item, asks the magic manager to take
// one from the stock. Spells are controlled only when the battle enables them (beyond the second
// campaign battle); an item that is not controlled has no button and takes no taps.
class PlayerItem_Magic : public PlayerItem {
public:
    static constexpr const char* PLAYER_ITEM_MAGIC_TYPE_ID_PREF = "MAGIC_";
    static constexpr int DEFAULT_COUNT = 4;
    // The spell tips show while the player has cast at most this many spells.
    static constexpr int MAX_MAGIC_ITEM_USAGE__USAGE_TUTORIAL_COUNT = 10;

    PlayerItem_Magic(PlayerItemManager& manager, std::int32_t itemId, std::string typeId, std::int32_t playerId);
    ~PlayerItem_Magic() override;

    MagicType PendingMagicType() const { return pendingMagicType; }
    // The stock as the item knows it: it follows CE_MAGIC_ITEMS_COUNT_UPDATE.
    int Count() const { return count; }
    // The stock the item can still spend: its count less the casts still waiting for the server.
    int AvailableCount() const;

    void LoadDatas() override;
    void LoadUISource() override;
    void DoCMD() override;
    void OnPostDestroy() override;
    void UpdateUI_PerTick() override;
    void OnSelected() override;
    void OnUnselected() override;
    void OnSecondTimeSelected() override;
    bool OnInputCell(WarPos cell) override;

private:
    void OnMagicItemsCountUpdateEventHandler(const std::any& arg);
    void ShowGetMoreWnd();

    MagicType pendingMagicType = MagicType::FIRE;
    int count = 0;
    bool listening = false;
};
