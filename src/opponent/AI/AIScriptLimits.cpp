/*
 * Gathers the grid bounds and unit types that a script is checked against when a battle scene is
 * known. The sizes come from the scene alone, while the two type sets join the unit lists of both
 * sides with the names under the script's "items".
 */
#include "opponent/AI/AIScriptLimits.h"

#include <algorithm>
#include <string>

namespace {

// Passes over what it cannot use without reporting it: a missing or non-array list, entries that
// are not strings and unknown names add nothing. Repeats merge in the set.
template <class E>
void AddNames(std::set<E>& into, const nlohmann::ordered_json& items, const char* key)
{
    const auto list = items.find(key);
    if (list == items.end() || !list->is_array()) return;
    for (const auto& name : *list) {
        if (!name.is_string()) continue;
        if (const auto type = ParseEnumName<E>(name.get<std::string>())) into.insert(*type);
    }
}

}  // namespace

AIScriptLimits AIScriptLimits::From(const WarSceneRecord& scene, const nlohmann::ordered_json& script)
{
    AIScriptLimits limits;
    limits.rows = scene.BG.Rows;
    limits.cols = scene.BG.Cols;
    limits.areaCount = scene.BG.OAreaRows * scene.BG.OAreaCols;
    // As the battlefield divides itself: a last, partial situation cell counts.
    const std::int32_t height = std::max(scene.BG.SRectHeight, 1);
    // Raised to at least 1, like the height, because a size of 0 would divide by zero below.
    const std::int32_t width = std::max(scene.BG.SRectWidth, 1);
    // Rounds up: 50 rows at height 20 give (50 + 19) / 20 = 3, where plain division would give 2.
    limits.situationRows = (scene.BG.Rows + height - 1) / height;
    limits.situationCols = (scene.BG.Cols + width - 1) / width;
    for (const auto* groups : {&scene.PlayerTroops, &scene.OpponentTroops}) {
        for (const WarSceneRecord::TroopGroup& group : *groups) limits.troopTypes.insert(group.Type);
    }
    for (const auto* formations : {&scene.PlayerFormations, &scene.OpponentFormations}) {
        for (const WarSceneRecord::FormationPlacement& formation : *formations) {
            limits.strategyTypes.insert(formation.Type);
        }
    }
    if (script.is_object()) {
        if (const auto items = script.find("items"); items != script.end() && items->is_object()) {
            AddNames(limits.troopTypes, *items, "troops");
            AddNames(limits.strategyTypes, *items, "strategy");
        }
    }
    return limits;
}
