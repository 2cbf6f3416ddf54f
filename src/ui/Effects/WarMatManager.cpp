/*
 * Builds shared material sets, keyed by material type and colour id, and hands out their copies.
 * Types and ids are registered first, and ApplyAllWarMat then reads the table and builds their
 * sets. GetMatByWarMatType only finds sets that exist, while GetOrCreateMatByMatType builds a
 * lacking one on demand. mWarMatList owns the sets and mWarMatDict points into them, so both must
 * be filled and emptied together.
 */
#include "ui/Effects/WarMatManager.h"

#include <algorithm>
#include <string>

#include "base/EnumNames.h"
#include "battle/WarSystem/DataReport.h"
#include "engine/core/Log.h"
#include "engine/core/render/Material.h"

WarMatManager::WarMatManager(ColorLookup colors) : mColors(std::move(colors)) {}

WarMatManager::~WarMatManager() = default;

// Forgets registrations, sets and remembered failures, so that failed pairs may be tried and
// reported again. The loaded table is kept.
void WarMatManager::Reset()
{
    mCurWarMatTypeList.clear();
    mCurWarMatTypeRefsPlayerIdDict.clear();
    ReleaseAllWarMat();
    mReported.clear();
    mUnbuildable.clear();
}

void WarMatManager::RegisterCurWarMatType(WarMatType mat, const std::vector<std::int32_t>& colorIds)
{
    if (mat == WarMatType::NONE) return;
    // try_emplace leaves an existing entry alone, so the list names each type once, in order of
    // first registration. Registering {1, 2} and later {2, 101} leaves the ids {1, 2, 101}.
    auto [found, isNew] = mCurWarMatTypeRefsPlayerIdDict.try_emplace(mat);
    if (isNew) mCurWarMatTypeList.push_back(mat);
    std::vector<std::int32_t>& known = found->second;
    for (const std::int32_t id : colorIds) {
        if (std::find(known.begin(), known.end(), id) == known.end()) known.push_back(id);
    }
}

std::vector<std::int32_t> WarMatManager::RegisteredColorIds(WarMatType mat) const
{
    const auto found = mCurWarMatTypeRefsPlayerIdDict.find(mat);
    return found == mCurWarMatTypeRefsPlayerIdDict.end() ? std::vector<std::int32_t>{} : found->second;
}

void WarMatManager::ReadTable()
{
    DataReport report;
    bool missing = false;
    mWarMatInfos = WarMatTable::Load(report, &missing);
    // The table is optional for running: a missing file is logged as an error and the battle goes
    // on.
    if (missing) report.Add(WarMatTable::WAR_MAT_INFOS_PATH, "", "is missing; the battle shows no materials");
    report.LogErrors();
}

void WarMatManager::ApplyAllWarMat()
{
    ReadTable();
    for (const WarMatType mat : mCurWarMatTypeList) {
        for (const std::int32_t id : mCurWarMatTypeRefsPlayerIdDict[mat]) {
            // Pairs already built on demand keep their set, so materials in use are not replaced.
            if (FindSet(mat, id) == nullptr) BuildSet(mat, id);
        }
    }
}

WarMat* WarMatManager::FindSet(WarMatType mat, std::int32_t colorId) const
{
    const auto kind = mWarMatDict.find(mat);
    if (kind == mWarMatDict.end()) return nullptr;
    const auto set = kind->second.find(colorId);
    return set == kind->second.end() ? nullptr : set->second;
}

void WarMatManager::ReportOnce(WarMatType mat, std::int32_t colorId, const std::string& why)
{
    // Only the first reason for a pair is logged; the getters may be called often with the same
    // failing pair.
    if (!mReported.emplace(mat, colorId).second) return;
    engine::Log::Error("WarMatManager: no material " + std::string(EnumName(mat)) + " for colour id " +
                       std::to_string(colorId) + ": " + why);
}

WarMat* WarMatManager::BuildSet(WarMatType mat, std::int32_t colorId)
{
    // A set that could not be built is not tried again in this battle (its loads would log anew).
    if (mUnbuildable.count({mat, colorId}) != 0) return nullptr;
    WarMat* built = TryToBuildSet(mat, colorId);
    if (built == nullptr) mUnbuildable.emplace(mat, colorId);
    return built;
}

WarMat* WarMatManager::TryToBuildSet(WarMatType mat, std::int32_t colorId)
{
    // Covers a set requested before ApplyAllWarMat has read the table. Reading may still leave no
    // table, hence the second test below.
    if (!mWarMatInfos) ReadTable();
    const WarMatInfo* info = mWarMatInfos ? mWarMatInfos->Find(mat) : nullptr;
    if (info == nullptr) {
        ReportOnce(mat, colorId, std::string("\"") + WarMatTable::WAR_MAT_INFOS_PATH + "\" has no usable row for it");
        return nullptr;
    }
    engine::Color color = engine::Color::white();
    // A row marked origin keeps the source material's own colours, so the lookup is skipped and
    // even an id without a colour gets a set.
    if (!info->origin) {
        const std::optional<engine::Color> found = mColors ? mColors(colorId) : std::nullopt;
        if (!found) {
            ReportOnce(mat, colorId, "the colour id has no colour");
            return nullptr;
        }
        color = *found;
    }
    std::unique_ptr<WarMat> set = CreateWarMat(color, *info);
    if (!set) {
        ReportOnce(mat, colorId,
                   "\"" + std::string(WarMatTable::MAT_SOURCE_PATH) + info->path + "\" is not a material");
        return nullptr;
    }
    // The plain pointer is taken before ownership moves into the list. It stays valid when the
    // vector grows, since only the unique_ptr is moved and not the set.
    WarMat* built = set.get();
    mWarMatDict[mat][colorId] = built;
    mWarMatList.push_back(std::move(set));
    return built;
}

std::unique_ptr<WarMat> WarMatManager::CreateWarMat(engine::Color color, const WarMatInfo& info) const
{
    const std::shared_ptr<engine::Material> source = engine::Material::Load(WarMatTable::MAT_SOURCE_PATH + info.path);
    if (!source) return nullptr;
    WarMat::Copies copies;
    // Tints and frames are written to copies, which leaves the loaded source unchanged for other
    // sets.
    for (int i = 0; i < info.count; ++i) copies.push_back(engine::Material::Copy(*source));
    // The order of these tests matters: origin wins over any frame count, and zero frames must
    // leave before the animated classes, which divide by the number of copies left after cutting
    // them to the frame count.
    if (info.origin) return std::make_unique<WarMat>(std::move(copies));
    if (info.frames == 0) return std::make_unique<WarMat_Color>(std::move(copies), color);
    const float warTime = Context().WarTime();
    if (info.frames == 1) return std::make_unique<WarMat_OneFrames>(std::move(copies), color, info, warTime);
    return std::make_unique<WarMat_ServalFrames>(std::move(copies), color, info, warTime);
}

// Never builds: a pair without a set is reported once and gives null.
std::shared_ptr<engine::Material> WarMatManager::GetMatByWarMatType(WarMatType mat, std::int32_t colorId)
{
    if (mat == WarMatType::NONE) return nullptr;
    WarMat* set = FindSet(mat, colorId);
    if (set == nullptr) {
        ReportOnce(mat, colorId, "it was never registered for the battle");
        return nullptr;
    }
    return set->GetMat();
}

std::shared_ptr<engine::Material> WarMatManager::GetOrCreateMatByMatType(WarMatType mat, std::int32_t colorId)
{
    float animTime = 0.0f;
    return GetOrCreateMatByMatType(mat, colorId, animTime);
}

std::shared_ptr<engine::Material> WarMatManager::GetOrCreateMatByMatType(WarMatType mat, std::int32_t colorId,
                                                                         float& animTime)
{
    // Set before the early returns, so a failed request leaves infinity here and not the caller's
    // old value.
    animTime = std::numeric_limits<float>::infinity();
    if (mat == WarMatType::NONE) return nullptr;
    WarMat* set = FindSet(mat, colorId);
    if (set == nullptr) set = BuildSet(mat, colorId);
    if (set == nullptr) return nullptr;
    animTime = set->AnimTime();
    return set->GetMat();
}

void WarMatManager::UpdateAllWarMat_PerFrame()
{
    // The time is read once, so all sets advance to the same moment.
    const float warTime = Context().WarTime();
    for (const auto& set : mWarMatList) set->Update_PerFrame(warTime);
}

void WarMatManager::ReleaseAllWarMat()
{
    while (!mWarMatList.empty()) mWarMatList.pop_back();
    // These pointers dangle once the list is empty, so they must go before the next FindSet.
    // Materials that users still hold live on through their shared references.
    mWarMatDict.clear();
}

// Unlike Reset, this also drops the table, which is read again when next needed, but keeps the
// remembered failures.
void WarMatManager::Clear()
{
    ReleaseAllWarMat();
    mCurWarMatTypeList.clear();
    mCurWarMatTypeRefsPlayerIdDict.clear();
    mWarMatInfos.reset();
}
