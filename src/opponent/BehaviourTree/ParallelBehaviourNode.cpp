/*
 * Ticks the whole child list in one pass and folds the answers into one. The pass goes by index
 * and reads ChildCount again each round, because a successful child may leave the list on the way.
 */
#include "opponent/BehaviourTree/ParallelBehaviourNode.h"

ParallelBehaviourNode::ParallelBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts,
                                             BehaviourParams& params, const Json& options)
    : CompositeBehaviourNode(actions, contexts, params, options)
{
}

BehaviourStatus ParallelBehaviourNode::DoAction(BehaviourRecord* context)
{
    if (childrenNodes.empty()) return BehaviourStatus::SUCCESS;
    bool anyRunning = false;
    int index = 0;
    // If the child at index 1 of three is dropped, index stays 1 and the former third child runs
    // before the loop ends.
    while (index < ChildCount()) {
        switch (childrenNodes[static_cast<std::size_t>(index)]->DoAction(context)) {
            case BehaviourStatus::RUNNING:
                anyRunning = true;
                ++index;
                break;
            case BehaviourStatus::SUCCESS:
                // The child that moves into a dropped child's place runs next.
                if (!DropIfDisabled(index)) ++index;
                break;
            case BehaviourStatus::FAILED:
                ++index;
                break;
        }
    }
    if (anyRunning) return BehaviourStatus::RUNNING;
    // Drops may have emptied the list by now; the pass still counts.
    ++counter;
    return BehaviourStatus::SUCCESS;
}
