#pragma once

#include "opponent/BehaviourTree/CompositeBehaviourNode.h"

// Every child every tick, in order. Never FAILED; children that finished are ticked again while
// another one runs.
// - no children → SUCCESS, not counted;
// - some child RUNNING → RUNNING;
// - otherwise (every child SUCCESS or FAILED) → SUCCESS, counted; failed children stay.
class ParallelBehaviourNode : public CompositeBehaviourNode {
public:
    ParallelBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts, BehaviourParams& params,
                          const Json& options);

    BehaviourStatus DoAction(BehaviourRecord* context) override;
};
