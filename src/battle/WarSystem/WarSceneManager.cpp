/*
 * Loads the scene records of the campaign battles into one lazily created manager and hands out
 * pointers into its map. LoadDatas has to run before the lookups find a record, unless
 * SetSceneInfos has put one in. The map, scene names and resource paths count battles from 1,
 * while the lookups take a zero-based index and add 1.
 */
#include "battle/WarSystem/WarSceneManager.h"

#include <memory>
#include <utility>

#include "base/CountText.h"
#include "base/Format.h"
#include "battle/WarSystem/DataFile.h"
#include "engine/core/Log.h"

namespace {

// A function-local static is built on the first call, so Instance can be used at any point of
// program start-up.
std::unique_ptr<WarSceneManager>& Slot()
{
    static std::unique_ptr<WarSceneManager> instance;
    return instance;
}

}  // namespace

WarSceneManager& WarSceneManager::Instance()
{
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<WarSceneManager>();
    return *slot;
}

void WarSceneManager::ResetInstance()
{
    // Frees the map too, so references from Instance and record pointers dangle afterwards. The
    // next Instance call starts empty until LoadDatas runs again.
    Slot().reset();
}

std::string WarSceneManager::SceneName(int battleNumber)
{
    return Format("{0}{1}", SYSTEM_SCENE_NAME_PREFIX, battleNumber);
}

std::string WarSceneManager::ResourcePath(int battleNumber)
{
    return Format("{0}{1}", SCENE_DATA_PATH, SceneName(battleNumber));
}

std::optional<WarSceneRecord> WarSceneManager::LoadRecord(int battleNumber, DataReport& report, bool* missing)
{
    const std::string path = ResourcePath(battleNumber);
    const auto json = DataFile::Load(path, report, missing);
    if (!json) return std::nullopt;
    return WarSceneRecord::Read(*json, SceneName(battleNumber), path, report);
}

void WarSceneManager::LoadDatas()
{
    // Without this, a battle whose record fails on a reload would keep its old one.
    campaignSceneInfosDict.clear();
    for (int n = 1; n <= CUR_CAMPAIGN_COUNT; ++n) {
        // A new report for each battle keeps the problem count below to this battle alone.
        DataReport report;
        bool missing = false;
        std::optional<WarSceneRecord> record = LoadRecord(n, report, &missing);
        // Tested before the empty record, because a missing resource also leaves record empty but
        // has no problems to list.
        if (missing) {
            engine::Log::Warning(
                Format("WarSceneManager: \"{0}\" is missing; battle {1} cannot be opened", ResourcePath(n), n));
            continue;
        }
        if (!record) {
            report.LogErrors();
            engine::Log::Error(Format("WarSceneManager: \"{0}\" is refused ({1}); battle {2} cannot be opened",
                                      ResourcePath(n), CountText(report.Count(), "problem"), n));
            continue;
        }
        campaignSceneInfosDict[n] = std::move(*record);
    }
}

const WarSceneRecord* WarSceneManager::GetSceneInfos(int warIndex) const
{
    if (!IsValidWarIndex(warIndex)) {
        engine::Log::Error(
            Format("WarSceneManager: battle index {0} lies outside 0 to {1}", warIndex, CUR_CAMPAIGN_COUNT - 1));
        return nullptr;
    }
    // Index 6 looks up key 7, the record named "Campaign 7".
    const auto it = campaignSceneInfosDict.find(warIndex + 1);
    if (it == campaignSceneInfosDict.end()) {
        engine::Log::Error(Format("WarSceneManager: battle index {0} (\"{1}\") has no valid scene record", warIndex,
                                  SceneName(warIndex + 1)));
        return nullptr;
    }
    return &it->second;
}

bool WarSceneManager::HasSceneInfos(int warIndex) const
{
    return IsValidWarIndex(warIndex) && campaignSceneInfosDict.count(warIndex + 1) != 0;
}

void WarSceneManager::SetSceneInfos(int battleNumber, WarSceneRecord record)
{
    if (battleNumber < 1 || battleNumber > CUR_CAMPAIGN_COUNT) {
        engine::Log::Error(
            Format("WarSceneManager: battle number {0} lies outside 1 to {1}", battleNumber, CUR_CAMPAIGN_COUNT));
        return;
    }
    // Only the number is checked here; the record's contents are stored as given.
    campaignSceneInfosDict[battleNumber] = std::move(record);
}
