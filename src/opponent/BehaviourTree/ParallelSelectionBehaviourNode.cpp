/*
 * Asks the children from the front and stops at the first success; without one, a flag decides
 * between RUNNING and FAILED. No position is kept between ticks, so a running child does not keep
 * earlier ones from being asked again.
 */
#include "opponent/BehaviourTree/ParallelSelectionBehaviourNode.h"

ParallelSelectionBehaviourNode::ParallelSelectionBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts,
                                                               BehaviourParams& params, const Json& options)
    : CompositeBehaviourNode(actions, contexts, params, options)
{
}

BehaviourStatus ParallelSelectionBehaviourNode::DoAction(BehaviourRecord* context)
{
    if (childrenNodes.empty()) return BehaviourStatus::SUCCESS;
    bool anyRunning = false;
    for (int index = 0; index < ChildCount(); ++index) {
        switch (childrenNodes[static_cast<std::size_t>(index)]->DoAction(context)) {
            case BehaviourStatus::RUNNING:
                anyRunning = true;
                break;
            case BehaviourStatus::FAILED:
                break;
            case BehaviourStatus::SUCCESS:
                // The index needs no correction after a drop, since the method returns here.
                DropIfDisabled(index);
                ++counter;
                return BehaviourStatus::SUCCESS;
        }
    }
    return anyRunning ? BehaviourStatus::RUNNING : BehaviourStatus::FAILED;
}
