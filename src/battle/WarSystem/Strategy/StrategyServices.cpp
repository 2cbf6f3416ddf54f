#include "battle/WarSystem/Strategy/StrategyServices.h"

#include "base/FSMState.h"
#include "battle/ObjManager/ObjManager.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/TickManager.h"
#include "battle/WarSystem/WarManager.h"

StrategyServices StrategyServices::FromRunningBattle()
{
    StrategyServices services;
    const WarManager* war = WarManager::Instance();
    services.scene = war != nullptr ? war->CurWarScene().get() : nullptr;
    services.troops = ITroopsManager::Instance();
    services.players = war != nullptr ? war->PlayerMgr() : nullptr;
    services.playerItems = IPlayerItemManager::Instance();
    services.score = &ScoreManager::Instance();
    services.objs = &ObjManager::Instance();
    services.curTick = [] { return TickManager::Instance()->CurTick(); };
    services.scaledDeltaTime = &MoveController::BattleScaledDeltaTime;
    services.isSelectingCohorts = [] {
        const WarManager* manager = WarManager::Instance();
        return manager != nullptr && manager->State() == FSMState::WAR_SELECT_COHORTS;
    };
    return services;
}
