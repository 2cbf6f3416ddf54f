/*
 * Forwards a computer player's set-up and ticks to its behaviour tree.
 */
#include "battle/WarSystem/Players/WarPlayer_AI.h"

#include <utility>

// The base is built first and takes over infos, so the id is read from MyInfos.
WarPlayer_AI::WarPlayer_AI(PlayerInfos infos)
    : WarPlayer(std::move(infos)), behaviourTree(IWarPlayerAI::Create(MyInfos.PlayerId))
{
}

void WarPlayer_AI::PrepareAI(const std::string& scriptName, const nlohmann::ordered_json& script,
                             const WarSceneRecord* scene)
{
    behaviourTree->PrepareAI(scriptName, script, scene);
}

void WarPlayer_AI::UpdateBehaviourTree()
{
    behaviourTree->Update();
}
