/*
 * Holds one set-up record, built on first request, and fills it before the battle scene loads.
 * Both ways of choosing a battle check the index first, so a refused call returns false with the
 * record unchanged.
 */
#include "battle/WarSystem/WarInfos.h"

#include <utility>

#include "base/Format.h"
#include "base/MyRandom.h"
#include "battle/WarSystem/WarSceneManager.h"
#include "engine/core/Log.h"

namespace {

std::unique_ptr<WarInfos>& Slot()
{
    static std::unique_ptr<WarInfos> instance;
    return instance;
}

bool CheckIndex(int warIndex)
{
    if (WarSceneManager::IsValidWarIndex(warIndex)) return true;
    engine::Log::Error(
        Format("WarInfos: battle index {0} lies outside 0 to {1}", warIndex, WarSceneManager::CUR_CAMPAIGN_COUNT - 1));
    return false;
}

}  // namespace

WarInfos& WarInfos::Instance()
{
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<WarInfos>();
    return *slot;
}

void WarInfos::ResetInstance()
{
    Slot().reset();
}

void WarInfos::Release()
{
    PlayerMgr.reset();
    CurWarIndex = -1;
    WarSceneName.clear();
    SourceSceneName.clear();
    LastWarResultType = WarResultType::NONE;
}

bool WarInfos::OpenCampaignBattle(int warIndex)
{
    if (!CheckIndex(warIndex)) return false;
    MyRandom::UpdateRandomSeeds(MyRandom::CreateRandomSeeds());
    // Must come before the assignments below, which it would wipe. It also drops players left from
    // an earlier battle, so the controller starts with fresh ones.
    Release();
    // Indices count from 0 and scene names from 1: index 4 asks for SceneName(5).
    WarSceneName = WarSceneManager::SceneName(warIndex + 1);
    CurWarIndex = warIndex;
    BType = BattleType::CAMPAIGN;
    SourceSceneName = WAR_SCENE_SELECT_SCENE_NAME;
    return true;
}

bool WarInfos::SetNextBattle(int warIndex, std::shared_ptr<IPlayerManager> playerMgr)
{
    if (!CheckIndex(warIndex)) return false;
    PlayerMgr = std::move(playerMgr);
    CurWarIndex = warIndex;
    WarSceneName = WarSceneManager::SceneName(warIndex + 1);
    return true;
}
