/*
 * Turns a tap on a spell card into a queued cast and carries it out when the record comes back.
 * OnInputCell tests the stock and the spell cap before queuing, and DoCMD tests both again, since
 * either can change while the record waits. DoCMD asks the magic manager to lower the stock and
 * leaves count alone; count follows the update event, which LoadDatas registers for and
 * OnPostDestroy gives up.
 */
#include "battle/WarSystem/PlayerItems/PlayerItem_Magic.h"

#include <utility>

#include "base/ClientEventManager.h"
#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/WarSystem/Interfaces/IMagicManager.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/Magic/MagicManager.h"
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"
#include "engine/core/Log.h"

PlayerItem_Magic::PlayerItem_Magic(PlayerItemManager& manager, std::int32_t itemId, std::string typeId,
                                   std::int32_t playerId)
    : PlayerItem(manager, itemId, std::move(typeId), playerId)
{
}

PlayerItem_Magic::~PlayerItem_Magic()
{
    // The registered handler holds a raw this, so the item must not die while listening. The
    // listening flag makes a repeated call do nothing.
    OnPostDestroy();
}

int PlayerItem_Magic::AvailableCount() const
{
    // An uncontrolled item's count is not lowered by casts, so only the cap limits it. A
    // controlled item with 3 in stock and 1 cast pending can spend 2.
    if (!isControlled) return count;
    return count - Context().Magic().PendingCastCount(pendingMagicType);
}

void PlayerItem_Magic::LoadDatas()
{
    const std::string name = TypeNameAfter(PLAYER_ITEM_MAGIC_TYPE_ID_PREF);
    if (const auto type = ParseEnumName<MagicType>(name)) {
        pendingMagicType = *type;
    } else {
        engine::Log::Error(Format("PlayerItem_Magic: item {0}: \"{1}\" is not a magic type", itemId, typeId));
    }
    iconName = std::string(EnumName(pendingMagicType));
    units = 1;
    cmdPointCost = 0;
    enableUI = Context().enableReinforce;
    const bool hasData = Context().Magic().HasMagicData(pendingMagicType);
    if (!hasData) {
        engine::Log::Error(
            Format("PlayerItem_Magic: item {0}: spell {1} has no data and is disabled", itemId, iconName));
    }
    // Control can only be taken away here, never granted. It is settled before the stock is read,
    // so an uncontrolled item gets no button and no event handler.
    isControlled = isControlled && Context().magicSystemEnabled && hasData;
    if (!isControlled) {
        count = DEFAULT_COUNT;
        return;
    }
    count = IWarProfile::Instance()->GetMagicItemsCountByType(pendingMagicType);
    LoadUISource();
    ClientEventManager::Instance().Register(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE,
                                            {this, &PlayerItem_Magic::OnMagicItemsCountUpdateEventHandler});
    listening = true;
}

void PlayerItem_Magic::LoadUISource()
{
    itemBtnCtrl = IPlayerItemHud::Instance()->GetItemBtn(IPlayerItemHud::ButtonKind::MAGIC, itemId, iconName, 0, count);
}

void PlayerItem_Magic::OnMagicItemsCountUpdateEventHandler(const std::any& arg)
{
    // The pointer form of any_cast gives null for a payload of another type instead of throwing.
    // Every spell item receives the event, so other spells' counts are dropped.
    const auto* infos = std::any_cast<MagicManager::MagicCountInfos>(&arg);
    if (!infos || infos->MType != pendingMagicType) return;
    count = infos->Count;
    if (itemBtnCtrl) itemBtnCtrl->UpdateCount(count);
}

void PlayerItem_Magic::OnPostDestroy()
{
    if (!listening) return;
    listening = false;
    ClientEventManager::Instance().Unregister(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE,
                                              {this, &PlayerItem_Magic::OnMagicItemsCountUpdateEventHandler});
}

void PlayerItem_Magic::OnSelected()
{
    PlayerItem::OnSelected();
    if (AvailableCount() <= 0) {
        ShowGetMoreWnd();
    } else if (IWarProfile::Instance()->GetMagicItemsUsageTutorialCount() <=
                   MAX_MAGIC_ITEM_USAGE__USAGE_TUTORIAL_COUNT &&
               !itemManager.CheckIsTouchMagicItemsUsageLimitation(isPlayerSide)) {
        if (itemBtnCtrl) itemBtnCtrl->ShowTips();
    }
}

void PlayerItem_Magic::OnUnselected()
{
    PlayerItem::OnUnselected();
    if (itemBtnCtrl) itemBtnCtrl->HideTips();
}

void PlayerItem_Magic::OnSecondTimeSelected()
{
    if (AvailableCount() <= 0) ShowGetMoreWnd();
}

void PlayerItem_Magic::ShowGetMoreWnd()
{
    if (!IPlayerItemHud::Instance()->ShowGetMoreMagicItemsWnd(pendingMagicType)) return;
    // The battle pauses only when the HUD answers that the window was shown.
    if (IWarControl* control = Context().control) control->Pause();
}

// True for any cell on the battlefield, even when the tap only opens the window or shows the cap
// message and no cast is queued.
bool PlayerItem_Magic::OnInputCell(WarPos cell)
{
    if (!IsOnBattlefield(cell)) return false;
    if (itemBtnCtrl) itemBtnCtrl->HideTips();
    if (AvailableCount() <= 0) {
        ShowGetMoreWnd();
        return true;
    }
    if (itemManager.CheckIsTouchMagicItemsUsageLimitation(isPlayerSide)) {
        ShowTouchMagicItemsUsageLimitationErrorMsg();
        return true;
    }
    QueueCellCommand(cell);
    return true;
}

void PlayerItem_Magic::DoCMD()
{
    IMagicManager& magic = Context().Magic();
    if (AvailableCount() <= 0 || !magic.HasMagicData(pendingMagicType)) {
        processError = ErrorType::NO_MAGIC;
        return;
    }
    if (itemManager.CheckIsTouchMagicItemsUsageLimitation(isPlayerSide)) {
        processError = ErrorType::TOUCH_MAGIC_ITEMS_USAGE_LIMITATION;
        return;
    }
    magic.CreateMagic(pendingMagicType, {pendingRow, pendingCol}, playerId);
    itemManager.IncrMagicItemsUsage(isPlayerSide);
    // The cap counts casts of every item, but only a controlled one draws on the profile's stock.
    if (isControlled) {
        magic.UpdateMagicItemCountByType(pendingMagicType, -1);
        IWarProfile::Instance()->IncrMagicItemsUsageTutorialCount();
    }
}

void PlayerItem_Magic::UpdateUI_PerTick()
{
    if (!itemBtnCtrl) return;
    itemBtnCtrl->UpdateCommandPoint(0);
    // Only the cap is tested. An empty stock does not disable the button, because a tap on it
    // offers more.
    UpdateUIEnable(!itemManager.CheckIsTouchMagicItemsUsageLimitation(isPlayerSide));
}
