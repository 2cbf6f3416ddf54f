#pragma once

#include "opponent/BehaviourTree/SelectionBehaviourNode.h"

// A selection that starts at its first child, and again after every success; after a failure it
// goes on with the next child next tick (not back to the first). Draws nothing.
class PrioritySelectionBehaviourNode : public SelectionBehaviourNode {
public:
    PrioritySelectionBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts, BehaviourParams& params,
                                   const Json& options);

    void Reset() override;
};
