#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "opponent/BehaviourTree/BehaviourRecord.h"

// Makes a fresh parameter record per "params" or "conditionParams" option; options is null when
// the value is not an object. None for options it cannot read.
class BehaviourParams {
public:
    using Json = nlohmann::ordered_json;

    BehaviourParams() = default;
    BehaviourParams(const BehaviourParams&) = delete;
    BehaviourParams& operator=(const BehaviourParams&) = delete;
    virtual ~BehaviourParams() = default;

    virtual std::unique_ptr<BehaviourRecord> GetParams(const Json* options);
};
