#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "battle/Headless/HeadlessBattle.h"
#include "battle/WarSystem/Interfaces/IWarPlayerAI.h"
#include "opponent/AI/AIContexts.h"
#include "opponent/AI/AIParams.h"
#include "opponent/BehaviourTree/BehaviourActions.h"
#include "opponent/BehaviourTree/BehaviourTree.h"

// The computer opponent of one computer-played player: its tree, built from the map's script by
// AIScriptBuilder with fresh providers at every set-up, ticked once per battle tick. Without a
// tree (a script that cannot be built) it does nothing.
//
//     OpponentAI::Install(actionsFactory);   // every computer player from now on, and the check
class OpponentAI : public IWarPlayerAI {
public:
    // The actions provider for one player, made at each set-up (the player's commander is in place
    // by then, except in the army-selection preview), in the battle's context as the player manager
    // handed it to the tree (none outside a battle). Empty: every action fails, with one warning.
    using ActionsFactory = std::function<std::unique_ptr<BehaviourActions>(
        std::int32_t playerId, const std::shared_ptr<const WarContext>& context)>;

    OpponentAI(std::int32_t playerId, ActionsFactory actions);

    // Installs this opponent through IWarPlayerAI's factory, and AIScriptBuilder's checks as the
    // script check the battle asks before it builds any tree.
    static void Install(ActionsFactory actions = {});
    // The factory Install puts in place.
    static IWarPlayerAI::Factory Factory(ActionsFactory actions);
    // The opponent of a headless battle: this one on the running battle's actions.
    static HeadlessBattle::Opponent ForHeadlessBattle();
    // The check alone (what validate-data needs): a missing script cannot be played, a script that
    // could not be read is already reported, any other script must pass AIScriptBuilder::Validate.
    static void InstallScriptCheck();
    static bool CheckScript(std::string_view file, const Json* script, bool missing, const WarSceneRecord* scene,
                            DataReport& report);

    void PrepareAI(const std::string& scriptName, const Json& script, const WarSceneRecord* scene) override;
    void Update() override;

    std::int32_t PlayerId() const { return mPlayerId; }
    // Null until PrepareAI built one.
    const BehaviourTree* Tree() const { return mTree.get(); }

private:
    std::int32_t mPlayerId;
    ActionsFactory mActionsFactory;
    // The tree borrows its providers; they are replaced together at each set-up.
    std::unique_ptr<BehaviourActions> mActions;
    std::unique_ptr<AIContexts> mContexts;
    std::unique_ptr<AIParams> mParams;
    std::unique_ptr<BehaviourTree> mTree;
};
