#include "battle/WarSystem/Strategy/StrategyServices.h"

#include "battle/Presentation/IWarMatManager.h"

StrategyServices StrategyServices::FromRunningBattle()
{
    StrategyServices services;
    // Looked up at each call: the game installs its material manager after the battle managers.
    services.registerMat = [](WarMatType mat, const std::vector<std::int32_t>& colorIds) {
        IWarMatManager::Instance()->RegisterCurWarMatType(mat, colorIds);
    };
    services.setObjMat = [](engine::GameObject* obj, WarMatType mat, std::int32_t colorId) {
        IWarMatManager::SetObjMat(obj, mat, colorId);
    };
    return services;
}
