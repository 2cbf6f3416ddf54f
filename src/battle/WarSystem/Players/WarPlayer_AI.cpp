#include "battle/WarSystem/Players/WarPlayer_AI.h"

#include <utility>

WarPlayer_AI::WarPlayer_AI(PlayerInfos infos)
    : WarPlayer(std::move(infos)), behaviourTree(IWarPlayerAI::Create(MyInfos.PlayerId))
{
}

void WarPlayer_AI::PrepareAI(const nlohmann::ordered_json& behaviours)
{
    behaviourTree->PrepareAI(behaviours);
}

void WarPlayer_AI::UpdateBehaviourTree()
{
    behaviourTree->Update();
}
