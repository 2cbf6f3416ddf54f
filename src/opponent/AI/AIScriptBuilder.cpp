/*
 * Walks a script's node tree from "behaviours" downwards, gathers problems in one report, and
 * makes a behaviour tree only when the walk adds none. Validate sets up the root reader and the
 * optional scene limits; ScriptWalk then recurses through the nodes, hands each child the context
 * it will receive, and checks each named action against the context and record kind it declares.
 * Build runs Validate first and relies on it, so the tree constructor gets JSON whose shape is
 * already checked. It also wraps the action provider, so that a name without a handler still
 * yields one.
 */
#include "opponent/AI/AIScriptBuilder.h"

#include <optional>
#include <string>
#include <utility>

#include "base/Format.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "engine/core/Log.h"
#include "opponent/AI/AIActionType.h"
#include "opponent/AI/AIContextType.h"
#include "opponent/AI/AIParams.h"
#include "opponent/AI/AIScriptLimits.h"
#include "opponent/AI/AIScriptSceneChecks.h"
#include "opponent/BehaviourTree/BehaviourNodeType.h"
#include "opponent/BehaviourTree/LoopBehaviourNode.h"
#include "opponent/BehaviourTree/SequenceBehaviourNode.h"

namespace {

using Json = AIScriptBuilder::Json;
// The context a node receives; none at the root and below a sequence without one.
using Received = std::optional<AIContextType>;

std::string ContextText(const Received& context)
{
    return context ? std::string(EnumName(*context)) : std::string("none");
}

// Returns the phrase with its article to fit the message in Use, as in "needs a TICK_RECORD
// context from its enclosing sequences, found none". The NONE phrase does not come up there,
// because Satisfies accepts that need with whatever context.
std::string_view NeedText(AIActionContext need)
{
    switch (need) {
        case AIActionContext::NONE:
            return "no";
        case AIActionContext::TICK_RECORD:
            return "a TICK_RECORD";
        case AIActionContext::COUNTER_RECORD:
            return "a COUNTER_RECORD";
        case AIActionContext::STRATEGY_ID:
            return "a STRATEGY_ID";
        case AIActionContext::STRATEGY_IDS_GROUP:
            return "a STRATEGY_IDS_GROUP";
        case AIActionContext::STRATEGY_TARGET:
            return "a STRATEGY_ID or STRATEGY_IDS_GROUP";
    }
    return "no";
}

// An empty context compares unequal to each kind, so a node without one passes only for NONE.
// STRATEGY_TARGET is the one need met by two kinds.
bool Satisfies(AIActionContext need, const Received& context)
{
    switch (need) {
        case AIActionContext::NONE:
            return true;
        case AIActionContext::TICK_RECORD:
            return context == AIContextType::TICK_RECORD;
        case AIActionContext::COUNTER_RECORD:
            return context == AIContextType::COUNTER_RECORD;
        case AIActionContext::STRATEGY_ID:
            return context == AIContextType::STRATEGY_ID;
        case AIActionContext::STRATEGY_IDS_GROUP:
            return context == AIContextType::STRATEGY_IDS_GROUP;
        case AIActionContext::STRATEGY_TARGET:
            return context == AIContextType::STRATEGY_ID || context == AIContextType::STRATEGY_IDS_GROUP;
    }
    return false;
}

// The keys each node kind reads.
bool IsReadBy(BehaviourNodeType type, std::string_view key)
{
    // These two keys are accepted on each kind of node. A key that a node class starts to read has
    // to be added in this function too, or Validate reports it and Build returns null.
    if (key == BehaviourNode::NODE_KEY || key == BehaviourNode::COUNTER_KEY) return true;
    switch (type) {
        case BehaviourNodeType::NORMAL:
            return key == BehaviourNode::ACTION_KEY || key == BehaviourNode::ACTION_PARAMS_KEY;
        case BehaviourNodeType::SEQUENCE:
            return key == BehaviourNode::CHILDREN_KEY || key == BehaviourNode::ACTION_CONTEXT_KEY ||
                   key == SequenceBehaviourNode::USE_PARENT_CONTEXT_KEY;
        case BehaviourNodeType::SELECTION:
        case BehaviourNodeType::PARALLEL:
        case BehaviourNodeType::PRIORITY_SELECTION:
        case BehaviourNodeType::PARALLEL_SELECTION:
            return key == BehaviourNode::CHILDREN_KEY;
        case BehaviourNodeType::LOOP:
            return key == LoopBehaviourNode::CHILD_KEY || key == LoopBehaviourNode::CONDITION_KEY ||
                   key == LoopBehaviourNode::CONDITION_CONTEXT_KEY || key == LoopBehaviourNode::CONDITION_PARAMS_KEY ||
                   key == LoopBehaviourNode::MAX_LOOP_KEY;
    }
    return false;
}

// Depth-first walk over the raw JSON. The context travels down as an argument and is not stored,
// so a sequence affects its own subtree and not its siblings.
class ScriptWalk {
public:
    explicit ScriptWalk(const AIScriptLimits* limits) : mLimits(limits) {}

    void Node(const DataRecordReader& node, const Received& received)
    {
        if (!node.RequireObject("a node object")) return;
        const std::optional<BehaviourNodeType> type = node.RequiredEnum<BehaviourNodeType>(BehaviourNode::NODE_KEY);
        // Without a kind there is no key list to check against and no telling where the children
        // are, so the whole subtree is left unvisited.
        if (!type) return;
        const std::string kind(EnumName(*type));
        for (const auto& [key, value] : node.Value().items()) {
            if (IsReadBy(*type, key)) continue;
            node.Problem(key, "is not read by a " + kind + " node; remove it");
        }
        // IsReadBy accepts these keys for a loop because it sees one key at a time; whether they
        // are of use depends on "condition" being there too, which takes this second pass.
        if (*type == BehaviourNodeType::LOOP && !node.Has(LoopBehaviourNode::CONDITION_KEY)) {
            for (const std::string_view key :
                 {LoopBehaviourNode::CONDITION_CONTEXT_KEY, LoopBehaviourNode::CONDITION_PARAMS_KEY}) {
                if (node.Has(key)) node.Problem(key, "is read only with \"condition\"; remove it");
            }
        }
        (void)node.Int(BehaviourNode::COUNTER_KEY);

        if (*type == BehaviourNodeType::NORMAL) {
            if (node.Has(BehaviourNode::ACTION_KEY)) {
                Use(node, BehaviourNode::ACTION_KEY, BehaviourNode::ACTION_PARAMS_KEY, received);
            } else if (node.Has(BehaviourNode::ACTION_PARAMS_KEY)) {
                node.Problem(BehaviourNode::ACTION_PARAMS_KEY, "is read only with \"action\"; remove it");
            }
            return;
        }
        if (*type == BehaviourNodeType::LOOP) {
            Loop(node, received);
            return;
        }
        Received handed = received;
        if (*type == BehaviourNodeType::SEQUENCE) {
            const bool useParent = node.Int(SequenceBehaviourNode::USE_PARENT_CONTEXT_KEY) == 1;
            Received own;
            // The name is checked even when the parent's context wins below, so a bad one is
            // reported either way.
            if (node.Has(BehaviourNode::ACTION_CONTEXT_KEY)) {
                own = node.RequiredEnum<AIContextType>(BehaviourNode::ACTION_CONTEXT_KEY);
            }
            // A sequence starts afresh unless the flag is 1, so one without "context" cuts off the
            // outer context. Inside a STRATEGY_ID sequence, a plain inner sequence hands its
            // children none; with the flag at 1 it hands them STRATEGY_ID. The other composites
            // pass on what they received.
            if (!useParent) handed = own;
        }
        if (const auto children = node.Array(BehaviourNode::CHILDREN_KEY, true)) {
            for (int i = 0; i < children->Size(); ++i) Node(children->Element(i), handed);
        }
    }

private:
    void Loop(const DataRecordReader& node, const Received& received)
    {
        (void)node.Int(LoopBehaviourNode::MAX_LOOP_KEY);
        if (node.Has(LoopBehaviourNode::CONDITION_KEY)) {
            // The condition runs with the loop's received context unless "conditionContext"
            // replaces it. The replacement ends with the condition: the child below still gets the
            // received one.
            Received conditionContext = received;
            if (node.Has(LoopBehaviourNode::CONDITION_CONTEXT_KEY)) {
                conditionContext = node.RequiredEnum<AIContextType>(LoopBehaviourNode::CONDITION_CONTEXT_KEY);
            }
            Use(node, LoopBehaviourNode::CONDITION_KEY, LoopBehaviourNode::CONDITION_PARAMS_KEY, conditionContext);
        }
        if (const auto child = node.Object(LoopBehaviourNode::CHILD_KEY, true)) Node(*child, received);
    }

    // An action named under actionKey, its record under paramsKey, called with context.
    void Use(const DataRecordReader& node, std::string_view actionKey, std::string_view paramsKey,
             const Received& context)
    {
        const std::optional<AIActionType> action = node.RequiredEnum<AIActionType>(actionKey);
        if (!action) return;
        const AIActionInputs& inputs = InputsOf(*action);
        const std::string name(EnumName(*action));
        // No return after this problem: a wrong context says nothing about the params, so both are
        // checked in one pass.
        if (!Satisfies(inputs.context, context)) {
            node.Problem(actionKey, name + " needs " + std::string(NeedText(inputs.context)) +
                                        " context from its enclosing sequences, found " + ContextText(context));
        }
        if (!inputs.record) {
            if (node.Has(paramsKey)) node.Problem(paramsKey, "is not read by " + name + "; remove it");
            return;
        }
        const std::string kindName(EnumName(*inputs.record));
        // Tested before the object is read, so that the message can name the action and the record
        // kind it expects.
        if (!node.Has(paramsKey)) {
            node.Problem(paramsKey, "is missing; " + name + " reads a " + kindName + " record");
            return;
        }
        const std::optional<DataRecordReader> params = node.Object(paramsKey, true);
        if (!params) return;
        // Only problems that this Read adds hold back the scene check; those found earlier do not.
        const int before = params->ProblemCount();
        const std::unique_ptr<AIParamsRecord> record = AIParams::Read(*params);
        if (!record) return;
        // Stops a well-formed record of another kind, so that the scene check gets the kind the
        // action declares.
        if (record->Type() != *inputs.record) {
            params->Problem(AIParams::PARAMS_TYPE_KEY, "must be " + kindName + " for " + name + ", found \"" +
                                                           std::string(EnumName(record->Type())) + "\"");
            return;
        }
        // A record read with problems has fallbacks in it; checking those would only repeat them.
        if (mLimits && params->ProblemCount() == before) CheckRecordAgainstScene(*action, *record, *params, *mLimits);
    }

    // Borrowed, so it must outlive the walk; null when there is no scene, which skips the scene
    // checks.
    const AIScriptLimits* mLimits;
};

// Resolves every name once; a name the provider cannot serve yet fails with one warning.
class CheckedActions : public BehaviourActions {
public:
    explicit CheckedActions(BehaviourActions& inner) : mInner(inner) {}

    BehaviourActionHandler GetActionHandler(std::string_view name) override
    {
        if (BehaviourActionHandler handler = mInner.GetActionHandler(name)) return handler;
        // The closure copies the name, since the view may point to storage that is gone when the
        // handler runs, and holds nothing of this wrapper, which is a local of Build. The flag
        // lives in the closure, hence mutable: the warning comes with the first call, not with the
        // lookup.
        return [name = std::string(name), warned = false](BehaviourRecord*, BehaviourRecord*) mutable {
            if (!warned) {
                engine::Log::Warning(Format("Opponent: action {0} has no handler; it fails", name));
                warned = true;
            }
            return BehaviourStatus::FAILED;
        };
    }

private:
    BehaviourActions& mInner;
};

}  // namespace

void AIScriptBuilder::Validate(std::string_view file, const Json& script, const WarSceneRecord* scene,
                               DataReport& report)
{
    const DataRecordReader root(script, std::string(file), "", report);
    if (!root.RequireObject()) return;
    const std::optional<DataRecordReader> behaviours = root.Object(BEHAVIOURS_KEY, true);
    if (!behaviours) return;
    // Declared outside the if because the walk keeps a pointer into it.
    std::optional<AIScriptLimits> limits;
    if (scene) limits = AIScriptLimits::From(*scene, script);
    // The root receives no context, so an action that needs one must sit below a sequence that
    // supplies it or be a loop condition with its own "conditionContext".
    ScriptWalk(limits ? &*limits : nullptr).Node(*behaviours, std::nullopt);
}

std::unique_ptr<BehaviourTree> AIScriptBuilder::Build(std::string_view file, const Json& script,
                                                      const WarSceneRecord* scene, BehaviourActions& actions,
                                                      BehaviourContexts& contexts, BehaviourParams& params,
                                                      DataReport& report)
{
    // The report may already hold problems from elsewhere, so its growth decides and not its
    // total: with 3 before and 3 after, the tree is built; with 4 after, it is not.
    const int before = report.Count();
    Validate(file, script, scene, report);
    if (report.Count() != before) return nullptr;
    // This wrapper dies when the function returns, so the tree has to resolve its action names
    // while it is being constructed.
    CheckedActions checked(actions);
    // at() throws on a missing key; the validation above has already turned such a script away.
    return std::make_unique<BehaviourTree>(checked, contexts, params, script.at(std::string(BEHAVIOURS_KEY)));
}
