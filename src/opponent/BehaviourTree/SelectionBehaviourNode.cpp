/*
 * Ticks one child per call and keeps its index in curNodeIndex between calls. The public
 * constructor and Reset choose that index by a draw, and the protected constructor can leave the
 * draw out. DoAction calls the virtual Reset after a success, so a subclass decides where the next
 * start lies.
 */
#include "opponent/BehaviourTree/SelectionBehaviourNode.h"

#include "base/MyRandom.h"

SelectionBehaviourNode::SelectionBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts,
                                               BehaviourParams& params, const Json& options)
    : SelectionBehaviourNode(actions, contexts, params, options, true)
{
}

SelectionBehaviourNode::SelectionBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts,
                                               BehaviourParams& params, const Json& options, bool randomStart)
    : CompositeBehaviourNode(actions, contexts, params, options)
{
    // The start is drawn once every child is built, so the draws follow the script's order.
    if (randomStart) ResetNodeIndexAndOffset();
}

void SelectionBehaviourNode::Reset()
{
    ResetNodeIndexAndOffset();
}

void SelectionBehaviourNode::ResetNodeIndexAndOffset()
{
    curNodeIndex = MyRandom::Range(0, ChildCount() - 1);
}

BehaviourStatus SelectionBehaviourNode::DoAction(BehaviourRecord* context)
{
    if (childrenNodes.empty()) return BehaviourStatus::SUCCESS;
    // A drop at the end of the list may have left the index past it.
    if (curNodeIndex >= ChildCount()) curNodeIndex = 0;
    switch (childrenNodes[static_cast<std::size_t>(curNodeIndex)]->DoAction(context)) {
        case BehaviourStatus::RUNNING:
            return BehaviourStatus::RUNNING;
        case BehaviourStatus::SUCCESS:
            DropIfDisabled(curNodeIndex);
            // This follows the drop so that the draw covers the children that remain: three
            // children with one dropped give the range 0 to 1.
            Reset();
            ++counter;
            return BehaviourStatus::SUCCESS;
        case BehaviourStatus::FAILED:
            ++curNodeIndex;
            // With three children, a failure at index 2 wraps to 0, so a full round of failures
            // simply begins another.
            if (curNodeIndex >= ChildCount()) curNodeIndex = 0;
            return BehaviourStatus::RUNNING;
    }
    return BehaviourStatus::RUNNING;
}
