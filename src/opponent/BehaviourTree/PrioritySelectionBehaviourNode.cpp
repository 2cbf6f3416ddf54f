/*
 * Fixes the start at index 0: false skips the constructor's draw, and the inherited DoAction calls
 * this Reset after a success.
 */
#include "opponent/BehaviourTree/PrioritySelectionBehaviourNode.h"

PrioritySelectionBehaviourNode::PrioritySelectionBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts,
                                                               BehaviourParams& params, const Json& options)
    : SelectionBehaviourNode(actions, contexts, params, options, false)
{
}

void PrioritySelectionBehaviourNode::Reset()
{
    curNodeIndex = 0;
}
