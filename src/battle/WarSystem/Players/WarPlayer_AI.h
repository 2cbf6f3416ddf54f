#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/Interfaces/IWarPlayerAI.h"
#include "battle/WarSystem/Players/WarPlayer.h"

struct WarSceneRecord;

// The war player of a computer-played player: it holds that player's behaviour tree (the empty
// one until the computer opponent's library installs its own) and runs it.
class WarPlayer_AI : public WarPlayer {
public:
    // The tree comes from IWarPlayerAI::Create for the player's id.
    explicit WarPlayer_AI(PlayerInfos infos);

    bool IsAIPlayer() const override { return true; }

    // Builds the tree from the script (its resource name, the whole script, the battle's record or
    // null) and runs one step at once.
    void PrepareAI(const std::string& scriptName, const nlohmann::ordered_json& script, const WarSceneRecord* scene);
    // One step of the tree.
    void UpdateBehaviourTree();

    const std::shared_ptr<IWarPlayerAI>& BehaviourTree() const { return behaviourTree; }

private:
    std::shared_ptr<IWarPlayerAI> behaviourTree;
};
