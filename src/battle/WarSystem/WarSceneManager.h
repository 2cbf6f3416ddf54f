#pragma once

#include <map>
#include <optional>
#include <string>

#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/WarSceneRecord.h"

// Keeps the 20 campaign battles' scene records, read once at load and never changed. A record that
// is missing is logged and skipped; one that fails its checks is refused with its problems logged,
// so that battle can never be opened. Main thread only.
class WarSceneManager {
public:
    static constexpr int CUR_CAMPAIGN_COUNT = 20;
    static constexpr const char* SCENE_DATA_PATH = "DB/Scenes/";
    static constexpr const char* SYSTEM_SCENE_NAME_PREFIX = "Campaign ";

    // Created on first use; ResetInstance drops it (tests, a new run).
    static WarSceneManager& Instance();
    static void ResetInstance();

    // Reads "DB/Scenes/Campaign 1" .. "Campaign 20" through the packaged resources.
    void LoadDatas();

    // The record of battle warIndex + 1 (warIndex is zero-based), or null, logged, when the index
    // lies outside 0 .. 19 or that battle has no valid record. The record lives until the next
    // LoadDatas, SetSceneInfos or ResetInstance.
    const WarSceneRecord* GetSceneInfos(int warIndex) const;
    bool HasSceneInfos(int warIndex) const;
    int LoadedCount() const { return static_cast<int>(campaignSceneInfosDict.size()); }

    // Puts a record in place of battle number battleNumber (1 .. 20); for tests and tools.
    void SetSceneInfos(int battleNumber, WarSceneRecord record);

    // "Campaign 7" and "DB/Scenes/Campaign 7" for battle number 7.
    static std::string SceneName(int battleNumber);
    static std::string ResourcePath(int battleNumber);
    static bool IsValidWarIndex(int warIndex) { return warIndex >= 0 && warIndex < CUR_CAMPAIGN_COUNT; }

    // Reads and checks one record from the resources. None when it is missing (missing set, no
    // problem) or invalid (its problems in report).
    static std::optional<WarSceneRecord> LoadRecord(int battleNumber, DataReport& report, bool* missing = nullptr);

private:
    // Battle number (1 .. 20) -> its record.
    std::map<int, WarSceneRecord> campaignSceneInfosDict;
};
