#pragma once

#include "battle/GameUtils/GameTexts.h"
#include "battle/WarSystem/PlayerItems/PlayerItem.h"
#include "battle/WarSystem/Strategy/StrategyOrientation.h"
#include "battle/WarSystem/Strategy/StrategyType.h"

// A formation card: deploys one formation, then moves or dismisses it while it lives. Formations
// are named by id (handlingStrategyId); the card asks the formation manager about them.
class PlayerItem_Strategy : public PlayerItem {
public:
    static constexpr const char* PLAYER_ITEM_FORMATION_TYPE_ID_PREF = "FORMATION_";
    static constexpr const char* MSG_IS_FORMING = GameTexts::WAR_MSG_IS_FORMING;
    static constexpr const char* MSG_DEPLOY_MORE = GameTexts::WAR_MSG_DEPLOY_MORE;

    PlayerItem_Strategy(PlayerItemManager& manager, std::int32_t itemId, std::string typeId, std::int32_t playerId);

    StrategyType PendingStrategyType() const { return pendingStrategyType; }
    PlayerItemCtrlActionType PendingCtrlActionType() const { return pendingCtrlActionType; }
    StrategyOrientation PendingOrientation() const { return pendingOrientation; }
    std::int32_t HandlingStartegyId() const { return handlingStrategyId; }
    int OriginCMDPointCost() const { return originCMDPointCost; }
    // The card's formation exists and has not ended.
    bool IsStrategyLiving() const;

    // The HUD's dismiss zone: queues a dismissal when selected, waiting, living and allowed.
    void OnCtrlByActionDismiss();

    void LoadDatas() override;
    void ProcessItemInfos(const WarCommandRecord& record) override;
    void DoCMD() override;
    void UpdateUI_PerTick() override;
    void OnSelected() override;
    void OnUnselected() override;
    bool OnInputCell(WarPos cell) override;

    // The whole percentage shown while massing: halves go to the even neighbour.
    static int MassingPercent(float normalizedLive);

private:
    StrategyOrientation SideOrientation() const;

    StrategyType pendingStrategyType = StrategyType::NONE;
    PlayerItemCtrlActionType pendingCtrlActionType = PlayerItemCtrlActionType::CREATE_FORMATION;
    std::int32_t handlingStrategyId = -1;
    int originCMDPointCost = 0;
    StrategyOrientation pendingOrientation = StrategyOrientation::LEFT;
};
