#pragma once

#include <memory>

#include "battle/WarSystem/DataRecordReader.h"
#include "opponent/AI/AIParamsRecords.h"
#include "opponent/BehaviourTree/BehaviourParams.h"

// The parameter records of the computer opponent's scripts: "pType" names the kind, the other keys
// fill its fields (AIParamsRecords.h). Whole numbers are 32-bit, "ticks" 64-bit; a flag is true only
// for 1; type names are exact member names and required except "type" of TROOPS_COUNT_FOR_CAMP,
// TROOPS_COUNT_IN_RECT_FOR_CAMP (DEFAULT) and STRATEGY_MASSING (NONE).
class AIParams : public BehaviourParams {
public:
    static constexpr std::string_view PARAMS_TYPE_KEY = "pType";

    // None for options without a known "pType"; a record read with problems keeps the fallbacks of
    // the fields that were wrong. The builder has reported those before any tree is built.
    std::unique_ptr<BehaviourRecord> GetParams(const Json* options) override;

    // Reads a "params" object and reports every problem into the reader's report: a missing or
    // unknown "pType", missing required keys, values of the wrong JSON type or out of range, and
    // keys the kind does not read. None only when the kind is unknown or the value no object.
    static std::unique_ptr<AIParamsRecord> Read(const DataRecordReader& options);
};
