#pragma once

#include <memory>
#include <string>

#include "battle/WarSystem/BattleType.h"
#include "battle/WarSystem/WarResultType.h"

class IPlayerManager;

// The battle set-up record that survives scene loads: which campaign battle the battle scene plays,
// and the players kept for a restart. Created on first use with CurWarIndex -1; lives for the run.
class WarInfos {
public:
    static constexpr const char* WAR_SCENE_SELECT_SCENE_NAME = "WarSceneSelect";

    static WarInfos& Instance();
    static void ResetInstance();

    // Forgets the battle: no players, index -1, empty names, LastWarResultType NONE. BType stays.
    void Release();

    // Opens campaign battle warIndex (0 .. 19) from the campaign map or the loader: new values for
    // the battle random stream, Release, then the scene name, index, CAMPAIGN and the source scene.
    // An index out of range is logged and changes nothing.
    bool OpenCampaignBattle(int warIndex);
    // The step to the next battle: only the index, the scene name and the players change.
    bool SetNextBattle(int warIndex, std::shared_ptr<IPlayerManager> playerMgr);

    // "Campaign 1" for index 0.
    std::string WarSceneName;
    // Kept for a restart; none for a fresh battle.
    std::shared_ptr<IPlayerManager> PlayerMgr;
    // Zero-based campaign battle index; -1 when released.
    int CurWarIndex = -1;
    BattleType BType = BattleType::CAMPAIGN;
    // Nothing in the battle reads it.
    std::string SourceSceneName;
    // Nothing sets another value.
    WarResultType LastWarResultType = WarResultType::NONE;
};
