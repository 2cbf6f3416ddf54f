#pragma once

#include <memory>
#include <vector>

#include "opponent/BehaviourTree/BehaviourNode.h"

// What the five composite kinds share: their children, built depth-first in script order from
// "children". Disabled without children, or once its completion limit is reached.
class CompositeBehaviourNode : public BehaviourNode {
public:
    CompositeBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts, BehaviourParams& params,
                           const Json& options);

    bool IsDisabled() const override;

    int ChildCount() const { return static_cast<int>(childrenNodes.size()); }
    BehaviourNode& Child(int index) const { return *childrenNodes[static_cast<std::size_t>(index)]; }

protected:
    // After the child at index answered SUCCESS: drops it when it is disabled (the later children
    // move up one place) and tells whether it did.
    bool DropIfDisabled(int index);

    std::vector<std::unique_ptr<BehaviourNode>> childrenNodes;
};
