#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "opponent/BehaviourTree/BehaviourNode.h"

// Runs "child" again and again, up to "maxLoop" successful runs (0: endless). Before each new run
// it asks "condition" (with "conditionContext" when set, else the received context, and
// "conditionParams"); never while the child is in the middle of a run. Never FAILED.
// - no child → SUCCESS, not counted;
// - the condition FAILED → SUCCESS, counted;
// - the child RUNNING → RUNNING;
// - the child FAILED → SUCCESS, counted;
// - the child SUCCESS → RUNNING until the maxLoop-th success, which answers SUCCESS, counted.
// A loop never drops its child.
class LoopBehaviourNode : public BehaviourNode {
public:
    static constexpr std::string_view CHILD_KEY = "child";
    static constexpr std::string_view CONDITION_KEY = "condition";
    static constexpr std::string_view CONDITION_CONTEXT_KEY = "conditionContext";
    static constexpr std::string_view CONDITION_PARAMS_KEY = "conditionParams";
    static constexpr std::string_view MAX_LOOP_KEY = "maxLoop";

    LoopBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts, BehaviourParams& params,
                      const Json& options);

    bool IsDisabled() const override;
    void Reset() override;
    BehaviourStatus DoAction(BehaviourRecord* context) override;

    BehaviourNode* Child() const { return child.get(); }
    std::int32_t LoopCount() const { return loopCount; }
    std::int32_t MaxLoop() const { return maxLoop; }
    BehaviourRecord* ConditionContext() const { return conditionContext.get(); }
    BehaviourRecord* ConditionParams() const { return conditionParams.get(); }

private:
    std::unique_ptr<BehaviourNode> child;
    BehaviourActionHandler conditionHandler;
    std::unique_ptr<BehaviourRecord> conditionContext;
    std::unique_ptr<BehaviourRecord> conditionParams;
    std::int32_t loopCount = 0;
    std::int32_t maxLoop = 0;
    bool isChildRunning = false;
};
