#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/WarSceneRecord.h"
#include "opponent/BehaviourTree/BehaviourTree.h"

// Checks a whole opponent script before any node is built, and builds its tree only when nothing is
// wrong. Each problem is one line of the report with the file, the JSON path, the rule and what was
// found. The rules:
// - every node is an object with a "node" kind; composites have a "children" list, a loop a "child";
// - "action" and "condition" name an action, "context" and "conditionContext" a context kind;
// - numbers are 32-bit whole numbers (64-bit "ticks"), flags whole numbers;
// - keys nothing reads are reported: unknown ones, and those the node's kind ignores ("action" on a
//   composite, "context" off a sequence, "conditionParams" without "condition", ...);
// - each action's "params" has the record kind it reads, with its required keys, and an action that
//   reads none has no "params";
// - each action gets the context it needs from its enclosing sequences;
// - with a scene: fixed cells, areas and situation cells lie in their grids, and named unit types
//   are registered by the script's "items" or the scene's unit lists (AIScriptSceneChecks.h).
// A leaf without "action" is legal: it succeeds once and is dropped.
class AIScriptBuilder {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view BEHAVIOURS_KEY = "behaviours";

    AIScriptBuilder() = delete;

    // Checks the script's "behaviours" (the whole script object, file its resource name). scene:
    // the battle's record, or null to leave out the checks that need it.
    static void Validate(std::string_view file, const Json& script, const WarSceneRecord* scene, DataReport& report);

    // Validate, then the tree from the providers when the report gained nothing; null otherwise.
    // An action the provider has no handler for runs as FAILED, with one warning.
    static std::unique_ptr<BehaviourTree> Build(std::string_view file, const Json& script, const WarSceneRecord* scene,
                                                BehaviourActions& actions, BehaviourContexts& contexts,
                                                BehaviourParams& params, DataReport& report);
};
