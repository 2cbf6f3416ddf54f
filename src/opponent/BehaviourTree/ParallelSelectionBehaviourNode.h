#pragma once

#include "opponent/BehaviourTree/CompositeBehaviourNode.h"

// Children in order until the first success, every tick from the first child.
// - no children → SUCCESS, not counted;
// - a child SUCCESS → SUCCESS at once, counted; later children are not ticked;
// - no success, some child RUNNING → RUNNING;
// - every child FAILED → FAILED.
class ParallelSelectionBehaviourNode : public CompositeBehaviourNode {
public:
    ParallelSelectionBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts, BehaviourParams& params,
                                   const Json& options);

    BehaviourStatus DoAction(BehaviourRecord* context) override;
};
