#pragma once

#include <cstdint>
#include <string_view>

#include "opponent/BehaviourTree/CompositeBehaviourNode.h"

// Children one after another within a tick, with the sequence's own context ("context"), or the
// received one with "useParentContext": 1.
// - no children → SUCCESS, not counted;
// - a child RUNNING → RUNNING; the next tick resumes at that child;
// - a child FAILED → FAILED, and the next tick starts again at the first child;
// - every child SUCCESS → SUCCESS (counted), and the next tick starts again at the first child.
class SequenceBehaviourNode : public CompositeBehaviourNode {
public:
    static constexpr std::string_view USE_PARENT_CONTEXT_KEY = "useParentContext";

    SequenceBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts, BehaviourParams& params,
                          const Json& options);

    void Reset() override;
    BehaviourStatus DoAction(BehaviourRecord* context) override;

    std::int32_t CurNodeIndex() const { return curNodeIndex; }
    bool UseParentContext() const { return useParentContext; }

private:
    std::int32_t curNodeIndex = 0;
    bool useParentContext = false;
};
