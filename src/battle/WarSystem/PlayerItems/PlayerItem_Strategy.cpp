/*
 * Lets one card create, move and dismiss a single formation at a time. handlingStrategyId ties the
 * card to its formation, and that formation's state decides what a tap means: create when none
 * lives, show messages while it is massing, move otherwise. Taps and dismissals only queue a
 * record; ProcessItemInfos reads it back and DoCMD acts on it, checking again because the
 * formation may have died meanwhile. A creation pays its command points first and gets them back
 * if a later step fails.
 */
#include "battle/WarSystem/PlayerItems/PlayerItem_Strategy.h"

#include <cmath>
#include <utility>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/Strategy/StrategyData.h"
#include "engine/core/Log.h"

PlayerItem_Strategy::PlayerItem_Strategy(PlayerItemManager& manager, std::int32_t itemId, std::string typeId,
                                         std::int32_t playerId)
    : PlayerItem(manager, itemId, std::move(typeId), playerId)
{
}

int PlayerItem_Strategy::MassingPercent(float normalizedLive)
{
    // In float, as the live bar holds it (0.425 shows 42); nearbyint sends halves to the even
    // neighbour in the default rounding mode.
    const float percent = std::nearbyint(normalizedLive * 100.0f);
    // Written as a negated test so that NaN, which fails every comparison, also gives 0 and never
    // reaches the cast to int.
    if (!(percent >= 0.0f)) return 0;
    return percent > 100.0f ? 100 : static_cast<int>(percent);
}

StrategyOrientation PlayerItem_Strategy::SideOrientation() const
{
    return isPlayerSide ? StrategyOrientation::LEFT : StrategyOrientation::RIGHT;
}

bool PlayerItem_Strategy::IsStrategyLiving() const
{
    // The id is kept after the formation dies, so a valid-looking id is not enough and the manager
    // is asked as well.
    return handlingStrategyId >= 0 && Context().Strategies().IsStrategyLiving(handlingStrategyId);
}

void PlayerItem_Strategy::LoadDatas()
{
    const std::string name = TypeNameAfter(PLAYER_ITEM_FORMATION_TYPE_ID_PREF);
    if (const auto type = ParseEnumName<StrategyType>(name)) {
        pendingStrategyType = *type;
    } else {
        engine::Log::Error(Format("PlayerItem_Strategy: item {0}: \"{1}\" is not a formation type", itemId, typeId));
    }
    iconName = std::string(EnumName(pendingStrategyType));
    units = 1;
    handlingStrategyId = -1;
    IStrategyManager& strategies = Context().Strategies();
    if (const StrategyData* data = strategies.GetStrategyDataByType(pendingStrategyType)) {
        // Without data the price stays 0, yet the card is still set up and its type registered.
        originCMDPointCost = data->DeployCost;
    } else {
        engine::Log::Error(Format("PlayerItem_Strategy: item {0}: formation type {1} has no data", itemId, iconName));
        originCMDPointCost = 0;
    }
    cmdPointCost = originCMDPointCost;
    strategies.RegisterStrategyType(pendingStrategyType, playerId);
    if (isControlled) LoadUISource();
}

bool PlayerItem_Strategy::OnInputCell(WarPos cell)
{
    IStrategyManager& strategies = Context().Strategies();
    WarCommandRecord record;
    record.Set(WarCommandRecord::ITEM_KEY_ITEM_ID, itemId);
    if (!IsStrategyLiving()) {
        if (!IsOnBattlefield(cell)) return false;
        pendingRow = cell.Row;
        pendingCol = cell.Col;
        pendingCtrlActionType = PlayerItemCtrlActionType::CREATE_FORMATION;
        pendingOrientation = SideOrientation();
    } else if (strategies.IsStrategyMassing(handlingStrategyId)) {
        const StrategyData* data = strategies.GetStrategyDataByType(pendingStrategyType);
        const std::string name = Translate(data ? data->Name : iconName);
        ShowWarMsg(Format(Translate(MSG_IS_FORMING), name,
                          MassingPercent(strategies.GetStrategyNormalizedLive(handlingStrategyId))));
        const TroopType missing = strategies.DetectMissingFreeTroopsType(handlingStrategyId);
        // DEFAULT stands for no missing type here.
        if (missing != TroopType::DEFAULT) {
            const TroopData* troopData = Context().Troops().GetTroopDataByType(missing);
            const std::string troopName =
                troopData && troopData->Name ? *troopData->Name : std::string(EnumName(missing));
            ShowWarMsg(Format(Translate(MSG_DEPLOY_MORE), Translate(troopName)));
        }
        return false;
    } else {
        // A tapped move comes on the battlefield; a command file's cell is taken as it is.
        pendingRow = cell.Row;
        pendingCol = cell.Col;
        // The manager may refuse the move, and then no record is queued. MoveStrategy itself is
        // called from DoCMD, once the record returns.
        if (!strategies.TryToMoveStrategy(handlingStrategyId, cell.Row, cell.Col)) return false;
        pendingCtrlActionType = PlayerItemCtrlActionType::MOVE_FORMATION;
        ShowInputConfirmedEffect(cell);
    }
    record.Set(WarCommandRecord::ITEM_KEY_ACTION_TYPE, static_cast<std::int32_t>(pendingCtrlActionType));
    record.Set(WarCommandRecord::ITEM_KEY_ROW, cell.Row);
    record.Set(WarCommandRecord::ITEM_KEY_COL, cell.Col);
    QueueCommand(std::move(record));
    return true;
}

void PlayerItem_Strategy::OnCtrlByActionDismiss()
{
    // Needs the card selected, a free command slot and a living formation that the manager agrees
    // to dismiss; otherwise nothing is queued.
    if (!isSelected || !CanQueueCommand()) return;
    if (!IsStrategyLiving() || !Context().Strategies().TryToDismissStrategy(handlingStrategyId)) return;
    pendingCtrlActionType = PlayerItemCtrlActionType::DISMISS_FORMATION;
    WarCommandRecord record;
    record.Set(WarCommandRecord::ITEM_KEY_ITEM_ID, itemId);
    record.Set(WarCommandRecord::ITEM_KEY_ACTION_TYPE, static_cast<std::int32_t>(pendingCtrlActionType));
    QueueCommand(std::move(record));
}

void PlayerItem_Strategy::ProcessItemInfos(const WarCommandRecord& record)
{
    PlayerItem::ProcessItemInfos(record);
    // The integer is cast without a range check; a value outside the three actions ends in DoCMD's
    // default branch, which does nothing.
    pendingCtrlActionType = static_cast<PlayerItemCtrlActionType>(record.Get(WarCommandRecord::ITEM_KEY_ACTION_TYPE));
    // The record carries no orientation, so it is worked out again from the side: left for the
    // player's side, right for the other.
    if (pendingCtrlActionType == PlayerItemCtrlActionType::CREATE_FORMATION) pendingOrientation = SideOrientation();
}

void PlayerItem_Strategy::DoCMD()
{
    IStrategyManager& strategies = Context().Strategies();
    switch (pendingCtrlActionType) {
        case PlayerItemCtrlActionType::DISMISS_FORMATION:
            // The formation may have died since the tap; the command is then dropped without an
            // error.
            if (IsStrategyLiving()) strategies.DismissStrategy(handlingStrategyId);
            return;
        case PlayerItemCtrlActionType::MOVE_FORMATION:
            if (IsStrategyLiving()) strategies.MoveStrategy(handlingStrategyId, pendingRow, pendingCol);
            return;
        case PlayerItemCtrlActionType::CREATE_FORMATION:
            break;
        default:
            return;
    }
    // Tested before any payment, so a second creation queued ahead of the first one's tick fails
    // without costing points.
    if (IsStrategyLiving()) {
        processError = ErrorType::FORMATION_EXITS;
        return;
    }
    ScoreManager* score = Context().score;
    // The points are taken by this call, not just checked. Every failure after it has to return
    // them.
    if (score == nullptr || !score->TryToUseCommandPoint(isPlayerSide, cmdPointCost)) {
        processError = ErrorType::NOT_ENOUGH_CMD_POINT;
        return;
    }
    if (!HasWarPlayer()) {
        processError = ErrorType::INVALID_PLAYER;
        score->ReturnCommandPoint(isPlayerSide, cmdPointCost);
        return;
    }
    std::int32_t strategyId = -1;
    const int answer = strategies.CreateStrategy(playerId, isPlayerSide, pendingStrategyType, pendingRow, pendingCol,
                                                 pendingOrientation, strategyId);
    // 0 means success; any other answer is cast straight to ErrorType, so the manager's codes must
    // match that enum's numbers.
    processError = static_cast<ErrorType>(answer);
    if (answer != 0) {
        score->ReturnCommandPoint(isPlayerSide, cmdPointCost);
        return;
    }
    handlingStrategyId = strategyId;
    // If the card was selected before its formation existed, OnSelected had nothing to mark, so
    // control starts here.
    if (isSelected) strategies.StartStrategyBeControlledByPlayer(handlingStrategyId);
}

void PlayerItem_Strategy::UpdateUI_PerTick()
{
    const bool living = IsStrategyLiving();
    // Moving a living formation costs nothing, so the price falls to 0 and returns from
    // originCMDPointCost once the formation is gone. It is set before the base update runs.
    cmdPointCost = living ? 0 : originCMDPointCost;
    PlayerItem::UpdateUI_PerTick();
    if (itemBtnCtrl) {
        IStrategyManager& strategies = Context().Strategies();
        // The manager is asked about massing and live only for a living formation, since the
        // stored id may be -1 or stale.
        itemBtnCtrl->UpdateStrategyState(living, living && strategies.IsStrategyMassing(handlingStrategyId));
        itemBtnCtrl->UpdateLiveBar(living ? strategies.GetStrategyNormalizedLive(handlingStrategyId) : 0.0f);
    }
}

void PlayerItem_Strategy::OnSelected()
{
    PlayerItem::OnSelected();
    if (IsStrategyLiving()) Context().Strategies().StartStrategyBeControlledByPlayer(handlingStrategyId);
}

void PlayerItem_Strategy::OnUnselected()
{
    PlayerItem::OnUnselected();
    // Ends the control begun in OnSelected or, for a formation made while the card was selected,
    // in DoCMD.
    if (IsStrategyLiving()) Context().Strategies().EndStrategyBeControlledByPlayer(handlingStrategyId);
}
