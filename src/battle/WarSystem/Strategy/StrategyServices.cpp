#include "battle/WarSystem/Strategy/StrategyServices.h"

#include "battle/Presentation/IWarAudio.h"
#include "battle/Presentation/IWarMatManager.h"

StrategyServices StrategyServices::FromRunningBattle()
{
    StrategyServices services;
    // Looked up at each call: the game installs its material manager and audio after the battle
    // managers.
    services.registerMat = [](WarMatType mat, const std::vector<std::int32_t>& colorIds) {
        IWarMatManager::Instance()->RegisterCurWarMatType(mat, colorIds);
    };
    services.setObjMat = [](engine::GameObject* obj, WarMatType mat, std::int32_t colorId) {
        IWarMatManager::SetObjMat(obj, mat, colorId);
    };
    services.playSound = [](AudioType sound, int level, float stereo) {
        IWarAudio::Current().Play_WarEffectSound(sound, level, stereo);
    };
    services.registerSound = [](AudioType sound) { IWarAudio::Current().RegisterWarEffectSounds(sound); };
    return services;
}
