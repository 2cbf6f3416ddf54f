// libFuzzer target for the opponent script builder: any text that reads as JSON is checked whole;
// every problem names the script's file and a JSON path under "behaviours", and a script without
// problems builds a tree that runs (its actions have no handlers and fail).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "QuietLogs.h"
#include "base/Debuger.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/WarSceneRecord.h"
#include "engine/core/Log.h"
#include "engine/core/resources/JsonText.h"
#include "opponent/AI/AIContexts.h"
#include "opponent/AI/AIParams.h"
#include "opponent/AI/AIScriptBuilder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Read as the loaders read scripts: nesting is limited before anything walks the tree.
    engine::JsonTextError error;
    const auto parsed = engine::JsonText::Parse<nlohmann::ordered_json>(text, "DB/AI/Fuzz", error);
    if (!parsed) return 0;
    const nlohmann::ordered_json& script = *parsed;
    WarSceneRecord scene;
    scene.BG.Rows = 12;
    scene.BG.Cols = 20;
    scene.BG.SRectHeight = 4;
    scene.BG.SRectWidth = 5;
    DataReport report;
    BehaviourActions actions;
    AIContexts contexts;
    AIParams params;
    const auto tree = AIScriptBuilder::Build("DB/AI/Fuzz", script, &scene, actions, contexts, params, report);
    for (const DataReport::Problem& problem : report.Problems()) {
        if (problem.file != "DB/AI/Fuzz" || problem.message.empty()) std::abort();
        // Only a script that is no object is reported without a path.
        if (problem.key.rfind("behaviours", 0) != 0 && !(problem.key.empty() && !script.is_object())) std::abort();
    }
    if ((tree == nullptr) == report.Empty()) std::abort();
    if (tree) {
        for (int tick = 0; tick < 3; ++tick) tree->Update();
    }
    return 0;
}
