/*
 * Gives the provider bases their default answers, an empty handler and null records, which stand
 * wherever a derived provider overrides nothing.
 */
#include "opponent/BehaviourTree/BehaviourActions.h"
#include "opponent/BehaviourTree/BehaviourContexts.h"
#include "opponent/BehaviourTree/BehaviourParams.h"

BehaviourActionHandler BehaviourActions::GetActionHandler(std::string_view)
{
    return {};
}

std::unique_ptr<BehaviourRecord> BehaviourContexts::GetContext(std::string_view)
{
    return nullptr;
}

std::unique_ptr<BehaviourRecord> BehaviourParams::GetParams(const Json*)
{
    return nullptr;
}
