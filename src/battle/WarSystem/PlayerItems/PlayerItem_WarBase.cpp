/*
 * Turns a tap into a move order for the player's commander. OnInputCell queues the cell, and DoCMD
 * later looks up the commander's id afresh and passes the queued position to the war base manager.
 * The same lookup feeds the live bar, so no id is cached that could outlive its commander.
 */
#include "battle/WarSystem/PlayerItems/PlayerItem_WarBase.h"

#include <utility>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"
#include "engine/core/Log.h"

PlayerItem_WarBase::PlayerItem_WarBase(PlayerItemManager& manager, std::int32_t itemId, std::string typeId,
                                       std::int32_t playerId)
    : PlayerItem(manager, itemId, std::move(typeId), playerId)
{
}

void PlayerItem_WarBase::LoadDatas()
{
    // One unit at no cost, the same figures LoadUISource hands to the button.
    units = 1;
    cmdPointCost = 0;
    const std::string name = TypeNameAfter(PLAYER_ITEM_WB_TYPE_ID_PREF);
    if (const auto type = ParseEnumName<TroopType>(name)) {
        pendingWBType = *type;
    } else {
        // The item still loads after this, with pendingWBType unchanged.
        engine::Log::Error(Format("PlayerItem_WarBase: item {0}: \"{1}\" is not a commander type", itemId, typeId));
    }
    iconName = std::string(EnumName(pendingWBType));
    if (isControlled) LoadUISource();
}

void PlayerItem_WarBase::LoadUISource()
{
    itemBtnCtrl = IPlayerItemHud::Instance()->GetItemBtn(IPlayerItemHud::ButtonKind::WAR_BASE, itemId, iconName, 0, 1);
}

std::int32_t PlayerItem_WarBase::MyWarBaseId() const
{
    const auto& players = Context().players;
    // No player manager, no war player and no commander all end in 0, so callers have a single
    // value to test.
    if (!players) return 0;
    const std::shared_ptr<WarPlayer> warPlayer = players->GetWarPlayerByPlayerId(playerId);
    return warPlayer ? warPlayer->MyWarBaseId : 0;
}

bool PlayerItem_WarBase::OnInputCell(WarPos cell)
{
    if (!IsOnBattlefield(cell)) return false;
    QueueCellCommand(cell);
    return true;
}

void PlayerItem_WarBase::DoCMD()
{
    const std::int32_t warBaseId = MyWarBaseId();
    // A commander that is gone or dying ignores the move.
    if (warBaseId != 0) Context().WarBases().SetupWarBaseMoveTarget(warBaseId, {pendingRow, pendingCol});
}

void PlayerItem_WarBase::UpdateUI_PerTick()
{
    if (!itemBtnCtrl) return;
    itemBtnCtrl->UpdateCommandPoint(0);
    UpdateUIEnable(true);
    const std::int32_t warBaseId = MyWarBaseId();
    // Without a commander, or without a live value for it, the bar is not updated.
    if (warBaseId == 0) return;
    if (const auto live = Context().WarBases().GetWarBaseNormalizedLive(warBaseId)) itemBtnCtrl->UpdateLiveBar(*live);
}
