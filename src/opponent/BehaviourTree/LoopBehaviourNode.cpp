/*
 * The constructor turns the options into a child, an optional condition and a run limit, and
 * DoAction then ticks the child at most once per call. isChildRunning and loopCount carry the
 * state of the loop from one tick to the next, and Reset clears both when the loop ends.
 */
#include "opponent/BehaviourTree/LoopBehaviourNode.h"

#include <string>

LoopBehaviourNode::LoopBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts, BehaviourParams& params,
                                     const Json& options)
    : BehaviourNode(actions, contexts, params, options)
{
    if (!options.is_object()) return;
    if (const auto condition = options.find(CONDITION_KEY); condition != options.end() && condition->is_string()) {
        conditionHandler = actions.GetActionHandler(condition->get_ref<const std::string&>());
        // The condition's context and record only come with a condition.
        if (const auto found = options.find(CONDITION_CONTEXT_KEY); found != options.end() && found->is_string()) {
            conditionContext = contexts.GetContext(found->get_ref<const std::string&>());
        }
        if (const auto found = options.find(CONDITION_PARAMS_KEY); found != options.end()) {
            // A value that is present but not an object still asks GetParams, with a null pointer.
            conditionParams = params.GetParams(found->is_object() ? &*found : nullptr);
        }
    }
    if (const auto found = options.find(CHILD_KEY); found != options.end() && found->is_object()) {
        child = GetNodeByOptions(actions, contexts, params, *found);
    }
    maxLoop = OptionInt(options, MAX_LOOP_KEY);
}

bool LoopBehaviourNode::IsDisabled() const
{
    return !child || IsCounterSpent();
}

void LoopBehaviourNode::Reset()
{
    // Only the progress of the current loop is cleared; counter keeps its value, since IsDisabled
    // depends on it.
    loopCount = 0;
    isChildRunning = false;
}

BehaviourStatus LoopBehaviourNode::DoAction(BehaviourRecord* context)
{
    if (!child) return BehaviourStatus::SUCCESS;
    if (!isChildRunning && conditionHandler) {
        // The separate context serves the condition alone; the child is handed the received one.
        BehaviourRecord* asked = conditionContext ? conditionContext.get() : context;
        // Only FAILED stops the loop here, so a condition that answers RUNNING lets the child run
        // as SUCCESS does.
        if (conditionHandler(asked, conditionParams.get()) == BehaviourStatus::FAILED) {
            Reset();
            ++counter;
            return BehaviourStatus::SUCCESS;
        }
    }
    switch (child->DoAction(context)) {
        case BehaviourStatus::RUNNING:
            isChildRunning = true;
            return BehaviourStatus::RUNNING;
        case BehaviourStatus::FAILED:
            Reset();
            ++counter;
            return BehaviourStatus::SUCCESS;
        case BehaviourStatus::SUCCESS:
            isChildRunning = false;
            ++loopCount;
            // With maxLoop 2, the first success gives 1 < 2 and RUNNING, the second gives 2 and
            // ends the loop. A negative limit ends it at the first success.
            if (maxLoop == 0 || loopCount < maxLoop) return BehaviourStatus::RUNNING;
            Reset();
            ++counter;
            return BehaviourStatus::SUCCESS;
    }
    return BehaviourStatus::RUNNING;
}
