#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "battle/WarSystem/WarMatType.h"
#include "engine/core/render/Material.h"

// The battle materials of drawn objects by kind and colour id. By default a kind's material is the
// file "Materials/Units/" + its name, copied once per colour id with "_Color" set to that id's colour
// (so one white-drawn sprite serves both sides). The battle's material manager can take over by
// installing a source of its own.
class WarObjMaterials {
public:
    static constexpr const char* MATERIALS_PATH = "Materials/Units/";
    using Source = std::function<std::shared_ptr<engine::Material>(WarMatType mat, std::int32_t colorId)>;

    static WarObjMaterials& Instance();

    // Null for NONE; null, logged once per kind and id, for a kind without a file or an id without
    // a colour.
    std::shared_ptr<engine::Material> Get(WarMatType mat, std::int32_t colorId);
    // Empty: back to the files.
    void InstallSource(Source source) { mSource = std::move(source); }
    // Forgets the copies (a new battle, or a test).
    void Clear();

    static std::string PathOf(WarMatType mat);

private:
    // Logs a missing file or colour once per kind and id when report is set.
    std::shared_ptr<engine::Material> FromFile(WarMatType mat, std::int32_t colorId, bool report);

    Source mSource;
    std::map<std::pair<WarMatType, std::int32_t>, std::shared_ptr<engine::Material>> mCopies;
    std::set<std::int32_t> mColours;
    std::set<std::pair<WarMatType, std::int32_t>> mReported;
};
