#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "opponent/BehaviourTree/BehaviourActions.h"
#include "opponent/BehaviourTree/BehaviourContexts.h"
#include "opponent/BehaviourTree/BehaviourParams.h"
#include "opponent/BehaviourTree/BehaviourRecord.h"
#include "opponent/BehaviourTree/BehaviourStatus.h"

// The leaf, and the base of every node kind. Built from one node object of a script; the providers
// are asked for its handler, context and parameter record once, here. The options are trusted:
// the script builder has checked them, and a value of the wrong type reads as absent.
// - no handler → SUCCESS, not counted (the parent then drops it);
// - otherwise the handler's answer; a SUCCESS counts one completion.
// A node with "counter": N is disabled after N completions; a parent asks only right after a
// SUCCESS and drops a disabled child for good.
class BehaviourNode {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view ACTION_KEY = "action";
    static constexpr std::string_view ACTION_CONTEXT_KEY = "context";
    static constexpr std::string_view ACTION_PARAMS_KEY = "params";
    static constexpr std::string_view CHILDREN_KEY = "children";
    static constexpr std::string_view COUNTER_KEY = "counter";
    static constexpr std::string_view NODE_KEY = "node";

    BehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts, BehaviourParams& params, const Json& options);
    BehaviourNode(const BehaviourNode&) = delete;
    BehaviourNode& operator=(const BehaviourNode&) = delete;
    virtual ~BehaviourNode() = default;

    // The kind "node" names; a name that is no kind (or NORMAL) makes a leaf.
    static std::unique_ptr<BehaviourNode> GetNodeByOptions(BehaviourActions& actions, BehaviourContexts& contexts,
                                                           BehaviourParams& params, const Json& options);

    virtual bool IsDisabled() const;
    // Back to the start of the node's own progress; children keep theirs.
    virtual void Reset();
    // One tick of the node with the context it receives from its parent.
    virtual BehaviourStatus DoAction(BehaviourRecord* context);

    std::int32_t Counter() const { return counter; }
    std::int32_t MaxCounter() const { return maxCounter; }
    BehaviourRecord* ActionContext() const { return actionContext.get(); }
    BehaviourRecord* ActionParams() const { return actionParams.get(); }

    // An option's whole number as 32 bits; absent or not a whole number reads as 0.
    static std::int32_t OptionInt(const Json& options, std::string_view key);

protected:
    // The completion limit is set and reached.
    bool IsCounterSpent() const { return maxCounter != 0 && counter >= maxCounter; }

    BehaviourActionHandler actionHandler;
    std::unique_ptr<BehaviourRecord> actionContext;
    std::unique_ptr<BehaviourRecord> actionParams;
    std::int32_t counter = 0;
    std::int32_t maxCounter = 0;
};
