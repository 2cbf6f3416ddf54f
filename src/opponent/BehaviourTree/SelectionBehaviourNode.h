#pragma once

#include <cstdint>

#include "opponent/BehaviourTree/CompositeBehaviourNode.h"

// One child per tick, starting at a random child (one draw from the battle stream per start, none
// with fewer than two children). Never FAILED.
// - no children → SUCCESS, not counted;
// - the child RUNNING → RUNNING, the same child next tick;
// - the child SUCCESS → SUCCESS (counted), and a new start (Reset);
// - the child FAILED → RUNNING; the next child, cyclically, next tick.
class SelectionBehaviourNode : public CompositeBehaviourNode {
public:
    SelectionBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts, BehaviourParams& params,
                           const Json& options);

    void Reset() override;
    BehaviourStatus DoAction(BehaviourRecord* context) override;

    std::int32_t CurNodeIndex() const { return curNodeIndex; }

protected:
    // A priority selection starts at its first child without drawing.
    SelectionBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts, BehaviourParams& params,
                           const Json& options, bool randomStart);

    // A random start among the children: MyRandom.Range(0, count - 1).
    void ResetNodeIndexAndOffset();

    std::int32_t curNodeIndex = 0;
};
