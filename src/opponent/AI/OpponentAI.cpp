/*
 * Ties the behaviour tree to the battle: it supplies the factory that makes an opponent per player
 * id, the check that scripts must pass, and the set-up and ticking of the tree. Update does
 * nothing until PrepareAI has built a tree, and a later PrepareAI replaces the tree along with its
 * providers.
 */
#include "opponent/AI/OpponentAI.h"

#include <utility>

#include "battle/WarSystem/DataReport.h"
#include "opponent/AI/AIActions.h"
#include "opponent/AI/AIScriptBuilder.h"

OpponentAI::OpponentAI(std::int32_t playerId, ActionsFactory actions)
    : mPlayerId(playerId), mActionsFactory(std::move(actions))
{
}

IWarPlayerAI::Factory OpponentAI::Factory(ActionsFactory actions)
{
    // The factory keeps its own copy of actions and hands a copy to each opponent, so it can be
    // called for many players.
    return [actions = std::move(actions)](std::int32_t playerId) {
        return std::make_shared<OpponentAI>(playerId, actions);
    };
}

void OpponentAI::Install(ActionsFactory actions)
{
    IWarPlayerAI::InstallFactory(Factory(std::move(actions)));
    InstallScriptCheck();
}

HeadlessBattle::Opponent OpponentAI::ForHeadlessBattle()
{
    return {Factory(&AIActions::ForRunningBattle), &OpponentAI::CheckScript};
}

void OpponentAI::InstallScriptCheck()
{
    IWarPlayerAI::InstallScriptCheck(&OpponentAI::CheckScript);
}

bool OpponentAI::CheckScript(std::string_view file, const Json* script, bool missing, const WarSceneRecord* scene,
                             DataReport& report)
{
    if (script == nullptr) {
        if (missing) report.Add(std::string(file), "", "is missing; the computer players have no script to play");
        return false;
    }
    // Only problems added by this script count: a report that held 3 before and holds 3 after is a
    // pass, 4 is not.
    const int before = report.Count();
    AIScriptBuilder::Validate(file, *script, scene, report);
    return report.Count() == before;
}

void OpponentAI::PrepareAI(const std::string& scriptName, const Json& script, const WarSceneRecord* scene)
{
    // The old tree goes before its providers.
    mTree.reset();
    mActions = mActionsFactory ? mActionsFactory(mPlayerId, SharedContext()) : nullptr;
    // Catches an empty factory as well as one that returned null, since Build needs an object to
    // refer to.
    if (!mActions) mActions = std::make_unique<BehaviourActions>();
    mContexts = std::make_unique<AIContexts>();
    mParams = std::make_unique<AIParams>();
    DataReport report;
    mTree = AIScriptBuilder::Build(scriptName, script, scene, *mActions, *mContexts, *mParams, report);
    // The battle has checked the script before; anyone else learns here what is wrong with it.
    report.LogErrors();
    if (mTree) mTree->Update();
}

void OpponentAI::Update()
{
    if (mTree) mTree->Update();
}
