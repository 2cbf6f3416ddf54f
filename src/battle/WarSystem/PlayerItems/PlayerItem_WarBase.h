#pragma once

#include "battle/WarSystem/PlayerItems/PlayerItem.h"
#include "battle/WarSystem/TroopType.h"

// The commander item: a tap anywhere on the battlefield moves the player's commander there on the
// next tick (nothing when the commander is gone or dying). Never an error, never a cost.
class PlayerItem_WarBase : public PlayerItem {
public:
    static constexpr const char* PLAYER_ITEM_WB_TYPE_ID_PREF = "WB_";

    PlayerItem_WarBase(PlayerItemManager& manager, std::int32_t itemId, std::string typeId, std::int32_t playerId);

    TroopType PendingWBType() const { return pendingWBType; }

    void LoadDatas() override;
    void LoadUISource() override;
    void DoCMD() override;
    void UpdateUI_PerTick() override;
    bool OnInputCell(WarPos cell) override;

private:
    // The player's commander id, 0 when it has none.
    std::int32_t MyWarBaseId() const;

    TroopType pendingWBType = TroopType::DEFAULT;
};
