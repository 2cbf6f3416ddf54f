#pragma once

#include <memory>
#include <string_view>

#include "opponent/BehaviourTree/BehaviourRecord.h"

// Makes a fresh context record per "context" or "conditionContext" option; none for a name it
// does not know.
class BehaviourContexts {
public:
    BehaviourContexts() = default;
    BehaviourContexts(const BehaviourContexts&) = delete;
    BehaviourContexts& operator=(const BehaviourContexts&) = delete;
    virtual ~BehaviourContexts() = default;

    virtual std::unique_ptr<BehaviourRecord> GetContext(std::string_view name);
};
