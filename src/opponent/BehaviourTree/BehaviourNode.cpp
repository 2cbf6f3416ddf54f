/*
 * Turns script options into nodes and runs the leaf. GetNodeByOptions picks the class, and the
 * base constructor asks the providers for what the node needs and reads its completion limit. From
 * then on DoAction counts successes, and IsDisabled compares that count with the limit.
 */
#include "opponent/BehaviourTree/BehaviourNode.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "opponent/BehaviourTree/BehaviourNodeType.h"
#include "opponent/BehaviourTree/LoopBehaviourNode.h"
#include "opponent/BehaviourTree/ParallelBehaviourNode.h"
#include "opponent/BehaviourTree/ParallelSelectionBehaviourNode.h"
#include "opponent/BehaviourTree/PrioritySelectionBehaviourNode.h"
#include "opponent/BehaviourTree/SelectionBehaviourNode.h"
#include "opponent/BehaviourTree/SequenceBehaviourNode.h"

namespace {

// Null both for options that are no object and for an absent key, so callers need a single test.
// The result points into options and is valid only as long as they are.
const BehaviourNode::Json* Find(const BehaviourNode::Json& options, std::string_view key)
{
    if (!options.is_object()) return nullptr;
    const auto found = options.find(key);
    return found == options.end() ? nullptr : &*found;
}

}  // namespace

BehaviourNode::BehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts, BehaviourParams& params,
                             const Json& options)
{
    if (const Json* action = Find(options, ACTION_KEY); action && action->is_string()) {
        actionHandler = actions.GetActionHandler(action->get_ref<const std::string&>());
    }
    if (const Json* context = Find(options, ACTION_CONTEXT_KEY); context && context->is_string()) {
        actionContext = contexts.GetContext(context->get_ref<const std::string&>());
    }
    // Unlike a wrong "action" or "context", a "params" value that is no object still reaches the
    // provider, as null, and the provider decides what to make of it.
    if (const Json* record = Find(options, ACTION_PARAMS_KEY)) {
        actionParams = params.GetParams(record->is_object() ? record : nullptr);
    }
    maxCounter = OptionInt(options, COUNTER_KEY);
}

// Composites call this again for each child, so one call on the root options builds everything
// below it.
std::unique_ptr<BehaviourNode> BehaviourNode::GetNodeByOptions(BehaviourActions& actions, BehaviourContexts& contexts,
                                                               BehaviourParams& params, const Json& options)
{
    std::optional<BehaviourNodeType> type;
    if (const Json* node = Find(options, NODE_KEY); node && node->is_string()) {
        type = ParseEnumName<BehaviourNodeType>(node->get_ref<const std::string&>());
    }
    switch (type.value_or(BehaviourNodeType::NORMAL)) {
        case BehaviourNodeType::SEQUENCE:
            return std::make_unique<SequenceBehaviourNode>(actions, contexts, params, options);
        case BehaviourNodeType::SELECTION:
            return std::make_unique<SelectionBehaviourNode>(actions, contexts, params, options);
        case BehaviourNodeType::PARALLEL:
            return std::make_unique<ParallelBehaviourNode>(actions, contexts, params, options);
        case BehaviourNodeType::LOOP:
            return std::make_unique<LoopBehaviourNode>(actions, contexts, params, options);
        case BehaviourNodeType::PRIORITY_SELECTION:
            return std::make_unique<PrioritySelectionBehaviourNode>(actions, contexts, params, options);
        case BehaviourNodeType::PARALLEL_SELECTION:
            return std::make_unique<ParallelSelectionBehaviourNode>(actions, contexts, params, options);
        case BehaviourNodeType::NORMAL:
            break;
    }
    return std::make_unique<BehaviourNode>(actions, contexts, params, options);
}

bool BehaviourNode::IsDisabled() const
{
    // A leaf without a handler is disabled from the start, which lets its parent drop it after the
    // first SUCCESS.
    return !actionHandler || IsCounterSpent();
}

void BehaviourNode::Reset() {}

BehaviourStatus BehaviourNode::DoAction(BehaviourRecord* context)
{
    // Calling an empty std::function would throw.
    if (!actionHandler) return BehaviourStatus::SUCCESS;
    const BehaviourStatus status = actionHandler(context, actionParams.get());
    // RUNNING and FAILED leave the count as it is, so a limit of 2 is reached at the second
    // SUCCESS, however many ticks lie between.
    if (status == BehaviourStatus::SUCCESS) ++counter;
    return status;
}

std::int32_t BehaviourNode::OptionInt(const Json& options, std::string_view key)
{
    const Json* value = Find(options, key);
    if (!value || !value->is_number()) return 0;
    // As the script builder reads numbers: whole values of 32 bits, "3.0" included.
    const double number = value->get<double>();
    // The range is tested on the double because casting a value that does not fit 32 bits is
    // undefined. 3.0 gives 3, while 2.5 and 3000000000 give 0, which as a "counter" means no
    // limit.
    if (std::trunc(number) != number || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(number);
}
