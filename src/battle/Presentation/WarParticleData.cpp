/*
 * Reads the effects table into a list of rows, each checked before it is kept. ReadRow splits
 * early into emitters, which need little more than a template path, and quads, which need a
 * material, a mesh and an action with its own settings. Read runs it over both lists and lets each
 * effect type in once.
 */
#include "battle/Presentation/WarParticleData.h"

#include <set>

#include "battle/WarSystem/DataFile.h"
#include "battle/WarSystem/WarMeshTypeNames.h"
#include "battle/WarSystem/WarParticleTypeNames.h"

namespace {

bool Flag(const DataRecordReader& infos, std::string_view key)
{
    // Only exactly 1 sets a flag; 0, 2 or any other number leaves it off.
    return infos.Int(key) == 1;
}

std::optional<WarParticleData> ReadRow(const DataRecordReader& row)
{
    if (!row.RequireObject("an object with \"type\" and \"infos\"")) return std::nullopt;
    const int before = row.ProblemCount();
    const std::optional<WarParticleType> type = row.RequiredEnum<WarParticleType>("type");
    const std::optional<DataRecordReader> infos = row.Object("infos", true);
    // Both members are read before this test, so a row that is wrong in both gets each of them
    // looked at.
    if (!type || !infos) return std::nullopt;

    WarParticleData data;
    data.MType = *type;
    data.IsAutoDestroy = Flag(*infos, "autoDestroy");
    // Without auto destroy "live" is not read, and the 1.0 put here may also become the animation
    // duration below.
    data.Live = data.IsAutoDestroy ? infos->Float("live") : 1.0f;
    data.IsEmitter = Flag(*infos, "isEmitter");
    data.IsUseWarMatSystem = !data.IsEmitter;
    if (data.IsEmitter) {
        data.ParticleActionType = WarParticleActionType::EMITTER;
        if (const std::optional<std::string> path = infos->RequiredString("path")) {
            if (path->empty()) infos->Problem("path", "must name a template under Prefabs/Particles/, found \"\"");
            data.ParticlePrefabPath = WarParticleData::PARTICLES_PREFAB_PATH + *path;
        }
        // An emitter ends here, so quad keys in its row are neither read nor checked.
        return row.ProblemCount() == before ? std::optional(data) : std::nullopt;
    }

    if (const auto mat = infos->RequiredEnum<WarMatType>("mat")) {
        data.MatType = *mat;
        if (*mat == WarMatType::NONE) infos->Problem("mat", "a quad effect needs a material, found \"NONE\"");
    }
    if (const auto mesh = infos->RequiredEnum<WarMeshType>("meshType")) data.MeshType = *mesh;
    data.NeedAdditiveColor = Flag(*infos, "needAdditiveColor");
    // Falls back to the lifetime: an auto destroyed quad with "live" 2.5 and no "animDuration"
    // animates over 2.5 seconds.
    data.AnimDuration = infos->Has("animDuration") ? infos->Float("animDuration") : data.Live;
    if (const auto action = infos->RequiredEnum<WarParticleActionType>("action")) {
        // EMITTER is stored even though it was just refused; the switch then reads nothing for it
        // and the count check at the end drops the row.
        data.ParticleActionType = *action;
        if (*action == WarParticleActionType::EMITTER)
            infos->Problem("action", "a quad effect cannot act as EMITTER; set \"isEmitter\": 1 for an emitter");
    }
    // Only the keys of the chosen action are read, so the settings of the other actions keep their
    // defaults.
    switch (data.ParticleActionType) {
        case WarParticleActionType::FLASH:
            data.FlashSpeed = infos->Float("flashSpeed");
            data.FlashCount = infos->Int("flashCount");
            break;
        case WarParticleActionType::SCALE:
            data.StartScaleX = infos->Float("startX");
            data.StartScaleY = infos->Float("startY");
            data.EndScaleX = infos->Float("endX");
            data.EndScaleY = infos->Float("endY");
            break;
        case WarParticleActionType::SHAKE:
            data.ShakeCount = infos->Int("count");
            data.IsShakeLoop = Flag(*infos, "isLoop");
            data.ShakeInv = infos->Float("interval");
            break;
        case WarParticleActionType::NONE:
        case WarParticleActionType::EMITTER:
            break;
    }
    return row.ProblemCount() == before ? std::optional(data) : std::nullopt;
}

}  // namespace

const WarParticleTable::Row* WarParticleTable::Find(WarParticleType type) const
{
    // A linear search is enough to be exact, as Read keeps at most one row for a type.
    for (const Row& row : rows) {
        if (row.data.MType == type) return &row;
    }
    return nullptr;
}

WarParticleTable WarParticleTable::Read(const DataRecordReader& root)
{
    WarParticleTable table;
    if (!root.RequireObject("an object with \"normal\" and \"special\" lists")) return table;
    std::set<WarParticleType> seen;
    // One set serves both lists and "normal" goes first, so a type given in both keeps its normal
    // row.
    for (const char* list : {"normal", "special"}) {
        const std::optional<DataRecordReader> rows = root.Array(list, false);
        if (!rows) continue;
        for (int i = 0; i < rows->Size(); ++i) {
            const DataRecordReader element = rows->Element(i);
            std::optional<WarParticleData> data = ReadRow(element);
            if (!data) continue;
            // Only a row that passed ReadRow enters the set, so a rejected row does not block a
            // later good one of the same type.
            if (!seen.insert(data->MType).second) {
                element.Problem("type",
                                "names " + std::string(EnumName(data->MType)) + " again; each effect type has one row");
                continue;
            }
            table.rows.push_back({std::move(*data), std::string_view(list) == "special", element.Path()});
        }
    }
    return table;
}

std::optional<WarParticleTable> WarParticleTable::Load(DataReport& report, bool* missing)
{
    const std::optional<DataFile::Json> json = DataFile::Load(PARTICLE_DATA_PATH, report, missing);
    if (!json) return std::nullopt;
    return Read(DataRecordReader(*json, PARTICLE_DATA_PATH, "", report));
}
