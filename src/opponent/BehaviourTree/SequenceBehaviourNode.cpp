/*
 * Passes through as many children as it can in one tick, with curNodeIndex as the only progress
 * kept between ticks. RUNNING leaves the index in place, while failure and completion rewind it
 * through Reset.
 */
#include "opponent/BehaviourTree/SequenceBehaviourNode.h"

SequenceBehaviourNode::SequenceBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts,
                                             BehaviourParams& params, const Json& options)
    : CompositeBehaviourNode(actions, contexts, params, options),
      useParentContext(OptionInt(options, USE_PARENT_CONTEXT_KEY) == 1)
{
}

void SequenceBehaviourNode::Reset()
{
    curNodeIndex = 0;
}

BehaviourStatus SequenceBehaviourNode::DoAction(BehaviourRecord* context)
{
    if (childrenNodes.empty()) return BehaviourStatus::SUCCESS;
    // Only the value 1 turns the option on; otherwise the received context is ignored.
    BehaviourRecord* handed = useParentContext ? context : actionContext.get();
    while (curNodeIndex < ChildCount()) {
        switch (childrenNodes[static_cast<std::size_t>(curNodeIndex)]->DoAction(handed)) {
            case BehaviourStatus::RUNNING:
                return BehaviourStatus::RUNNING;
            case BehaviourStatus::FAILED:
                Reset();
                return BehaviourStatus::FAILED;
            case BehaviourStatus::SUCCESS:
                // A dropped child's place is taken by the next one.
                if (!DropIfDisabled(curNodeIndex)) ++curNodeIndex;
                break;
        }
    }
    // A drop can end the loop too: with two children, dropping the second leaves a count of 1 at
    // index 1.
    ++counter;
    Reset();
    return BehaviourStatus::SUCCESS;
}
