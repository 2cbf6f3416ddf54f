#pragma once

#include <functional>
#include <string_view>

#include "opponent/BehaviourTree/BehaviourRecord.h"
#include "opponent/BehaviourTree/BehaviourStatus.h"

// A leaf's action: called with the context the leaf received (none at the root) and the leaf's
// parameter record (none without "params"). A handler holds what it acts on itself.
using BehaviourActionHandler = std::function<BehaviourStatus(BehaviourRecord* context, BehaviourRecord* params)>;

// Names actions for the tree: asked once per "action" or "condition" while a tree is built.
// An empty handler makes a leaf that succeeds once and is dropped.
class BehaviourActions {
public:
    using BehaviourActionHandler = ::BehaviourActionHandler;

    BehaviourActions() = default;
    BehaviourActions(const BehaviourActions&) = delete;
    BehaviourActions& operator=(const BehaviourActions&) = delete;
    virtual ~BehaviourActions() = default;

    virtual BehaviourActionHandler GetActionHandler(std::string_view name);
};
