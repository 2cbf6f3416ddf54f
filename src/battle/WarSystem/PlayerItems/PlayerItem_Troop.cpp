/*
 * Turns a card's type id into a troop type, group size and price, then deploys that group in two
 * stages. LoadDatas fills units and cmdPointCost, which the checks, the payment and the button all
 * read, so it has to run before them. OnInputCell only judges the present state and queues the
 * cell; DoCMD later works from the queued pendingRow and pendingCol and takes the points itself,
 * because they may have been spent in between.
 */
#include "battle/WarSystem/PlayerItems/PlayerItem_Troop.h"

#include <utility>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/Presentation/IWarAudio.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "engine/core/Log.h"

PlayerItem_Troop::PlayerItem_Troop(PlayerItemManager& manager, std::int32_t itemId, std::string typeId,
                                   std::int32_t playerId)
    : PlayerItem(manager, itemId, std::move(typeId), playerId)
{
    audioStereo = isPlayerSide ? 1.0f : -1.0f;
}

void PlayerItem_Troop::LoadDatas()
{
    enableUI = Context().enableReinforce;
    const std::string name = TypeNameAfter(PLAYER_ITEM_TROOP_TYPE_ID_PREF);
    if (const auto type = ParseEnumName<TroopType>(name)) {
        pendingTroopType = *type;
    } else {
        // An unknown name leaves pendingTroopType as it was, DEFAULT on a first load, and the rest
        // of the loading goes on with that type.
        engine::Log::Error(Format("PlayerItem_Troop: item {0}: \"{1}\" is not a troop type", itemId, typeId));
    }
    iconName = std::string(EnumName(pendingTroopType));
    ITroopsManager& troops = Context().Troops();
    if (const TroopData* data = troops.GetTroopDataByType(pendingTroopType)) {
        units = data->Units;
        // The price covers the whole group: 5 units with a Score of 3 cost 15 command points.
        cmdPointCost = data->Units * data->Score;
    } else {
        engine::Log::Error(Format("PlayerItem_Troop: item {0}: troop type {1} has no data", itemId, iconName));
        units = 0;
        cmdPointCost = 0;
    }
    troops.RegisterTroopType(pendingTroopType, isPlayerSide, playerId);
    if (isControlled) {
        // No data file names the order sound; the item that plays it asks for it.
        IWarAudio::Current().RegisterWarEffectSounds(AudioType::ORDER_SUCCESS);
        LoadUISource();
    }
}

void PlayerItem_Troop::LoadUISource()
{
    itemBtnCtrl = IPlayerItemHud::Instance()->GetItemBtn(IPlayerItemHud::ButtonKind::TROOP, itemId, iconName,
                                                         cmdPointCost, units);
}

// False is kept for a cell off the battlefield; a refused tap still returns true after its
// message. The checks run in order and the first to fail picks the one message shown.
bool PlayerItem_Troop::OnInputCell(WarPos cell)
{
    if (!IsOnBattlefield(cell)) return false;
    const auto& scene = Context().scene;
    if (!Context().enableReinforce) {
        ShowWarMsg(Translate(MSG_NO_REINFORCEMENTS));
        return true;
    }
    if (!scene->CheckAreaIsOccupiedByCamp(cell.Row, cell.Col, isPlayerSide)) {
        ShowWarMsg(Translate(WAR_MSG_UNOCCUPIED_FIELD));
        return true;
    }
    if (!Context().Troops().CheckHaveEnoughBattleSpace(isPlayerSide, pendingTroopType, units)) {
        ShowWarMsg(Translate(WAR_MSG_OVER_MAX_BATTLE_SPACE));
        return true;
    }
    // A missing score manager counts as too few points, here and in DoCMD.
    if (const ScoreManager* score = Context().score;
        score == nullptr || !score->CheckCommandPoint(isPlayerSide, cmdPointCost)) {
        ShowWarMsg(Translate(WAR_MSG_NOT_ENOUGH_COMMAND_POINT));
        return true;
    }
    QueueCellCommand(cell);
    return true;
}

void PlayerItem_Troop::DoCMD()
{
    ScoreManager* score = Context().score;
    if (score == nullptr || !score->TryToUseCommandPoint(isPlayerSide, cmdPointCost)) {
        processError = ErrorType::NOT_ENOUGH_CMD_POINT;
        return;
    }
    // The points are already taken here, so each exit below that deploys nothing returns the same
    // cmdPointCost.
    if (!HasWarPlayer()) {
        processError = ErrorType::INVALID_PLAYER;
        score->ReturnCommandPoint(isPlayerSide, cmdPointCost);
        return;
    }
    const int answer =
        Context().Troops().CreateTroop(playerId, isPlayerSide, pendingTroopType, pendingRow, pendingCol, units, false);
    // The answer is cast straight to ErrorType, so the manager's codes have to match that enum; 0
    // means the troops were created.
    processError = static_cast<ErrorType>(answer);
    if (answer != 0) {
        score->ReturnCommandPoint(isPlayerSide, cmdPointCost);
        return;
    }
    if (isControlled) IPlayerItemHud::Instance()->PlayOrderSuccessSound(AUDIO_LEVEL, audioStereo);
}

void PlayerItem_Troop::UpdateUI_PerTick()
{
    if (!itemBtnCtrl) return;
    itemBtnCtrl->UpdateCommandPoint(cmdPointCost);
    const ScoreManager* score = Context().score;
    // The same points and space tests as the tap; the area test is left out because it needs a
    // cell.
    UpdateUIEnable(score != nullptr && score->CheckCommandPoint(isPlayerSide, cmdPointCost) &&
                   Context().Troops().CheckHaveEnoughBattleSpace(isPlayerSide, pendingTroopType, units));
}

void PlayerItem_Troop::OnSelected()
{
    PlayerItem::OnSelected();
    if (const auto& scene = Context().scene) scene->HighlightAllMyOccupiedArea();
}

void PlayerItem_Troop::OnUnselected()
{
    PlayerItem::OnUnselected();
    if (const auto& scene = Context().scene) scene->UnhighlightAllMyOccupiedArea();
}
