#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "battle/Presentation/IWarMatManager.h"
#include "battle/Presentation/WarMatInfo.h"
#include "engine/core/math/Color.h"
#include "ui/Effects/WarMat.h"

// The battle's materials: for each kind and colour id one material set (WarMat), built from the
// material table "DB/WarMat/WarMat" and tinted with the colour id's colour. The data loaders
// register what the battle needs while it is set up; ApplyAllWarMat builds all of it, a set missing
// later is built on first request, the animations step once per frame on battle time in the play,
// going-to-end, quick-tips and result states (they stand still otherwise, pause included), and
// Clear releases everything. It is the first battle manager registered, so its frame update runs
// before the others'.
//
// A kind the table lacks (or whose row was refused), a colour id without a colour, or a lookup of a
// set never built gives no material and is logged once per kind and colour id in a battle.
class WarMatManager : public IWarMatManager {
public:
    // The colour of a colour id; none when the id has no colour.
    using ColorLookup = std::function<std::optional<engine::Color>(std::int32_t colorId)>;

    explicit WarMatManager(ColorLookup colors);
    ~WarMatManager() override;

    void Reset() override;
    void ApplyAllWarMat() override;
    void Clear() override;

    void RegisterCurWarMatType(WarMatType mat, const std::vector<std::int32_t>& colorIds) override;
    std::shared_ptr<engine::Material> GetMatByWarMatType(WarMatType mat, std::int32_t colorId) override;
    std::shared_ptr<engine::Material> GetOrCreateMatByMatType(WarMatType mat, std::int32_t colorId) override;
    // The same, with the set's animation cycle in animTime (+infinity without a material or frames).
    std::shared_ptr<engine::Material> GetOrCreateMatByMatType(WarMatType mat, std::int32_t colorId, float& animTime);

    void UpdateAllWarMat_PerFrame();
    void ReleaseAllWarMat();

    void WarUpdate_Update() override { UpdateAllWarMat_PerFrame(); }
    void WarGoingToEnd_Update() override { UpdateAllWarMat_PerFrame(); }
    void WarQuickTips_B_Update() override { UpdateAllWarMat_PerFrame(); }
    void WarResult_Update() override { UpdateAllWarMat_PerFrame(); }

    // --- what was registered and built, for tests and tools ---
    const std::vector<WarMatType>& RegisteredKinds() const { return mCurWarMatTypeList; }
    std::vector<std::int32_t> RegisteredColorIds(WarMatType mat) const;
    int SetCount() const { return static_cast<int>(mWarMatList.size()); }
    // The built set; null when there is none.
    WarMat* FindSet(WarMatType mat, std::int32_t colorId) const;

private:
    // Builds the set when the kind's row and the colour allow it (logged once otherwise).
    WarMat* BuildSet(WarMatType mat, std::int32_t colorId);
    WarMat* TryToBuildSet(WarMatType mat, std::int32_t colorId);
    std::unique_ptr<WarMat> CreateWarMat(engine::Color color, const WarMatInfo& info) const;
    void ReadTable();
    void ReportOnce(WarMatType mat, std::int32_t colorId, const std::string& why);

    ColorLookup mColors;
    std::vector<WarMatType> mCurWarMatTypeList;
    std::map<WarMatType, std::vector<std::int32_t>> mCurWarMatTypeRefsPlayerIdDict;
    std::vector<std::unique_ptr<WarMat>> mWarMatList;
    std::map<WarMatType, std::map<std::int32_t, WarMat*>> mWarMatDict;
    std::optional<WarMatTable> mWarMatInfos;
    std::set<std::pair<WarMatType, std::int32_t>> mReported;
    std::set<std::pair<WarMatType, std::int32_t>> mUnbuildable;
};
