#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "opponent/AI/AIContextRecords.h"
#include "opponent/BehaviourTree/BehaviourContexts.h"

// Makes the computer opponent's context records by AIContextType member name.
class AIContexts : public BehaviourContexts {
public:
    std::unique_ptr<BehaviourRecord> GetContext(std::string_view name) override;

    static std::unique_ptr<AIContextRecord> Create(AIContextType type);
};
