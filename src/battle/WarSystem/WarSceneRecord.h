#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/GameUtils/CampaignStarType.h"
#include "battle/TerrainAndEnv/WarTerrainType.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/Strategy/StrategyType.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/WarType.h"
#include "battle/WarSystem/WarUtils.h"

// One battle's scene record ("DB/Scenes/Campaign N"), read and checked once at load. A record that
// Read answers is whole: every required key is present with its type, names are members, sizes are
// positive, the grid is a whole multiple of the area grid, every listed cell lies on the grid and
// "environmentItems" covers it. Set-up code can therefore divide and index by these values.
struct WarSceneRecord {
    // One ban rule of "bannedRules": cell (StartRow + r, StartCol + c) gets the ban where Map is 1.
    struct BanRule {
        std::int32_t Banned = 0;
        // 0 both sides, 1 the player side, 2 the opponent side; other values set nothing.
        std::int32_t Camp = 0;
        std::int32_t StartRow = 0;
        std::int32_t StartCol = 0;
        std::vector<std::vector<std::int32_t>> Map;
    };

    // The four lists "ir", "ic", "or", "oc", applied in that order.
    struct BannedRules {
        std::vector<BanRule> RowIn;
        std::vector<BanRule> ColIn;
        std::vector<BanRule> RowOut;
        std::vector<BanRule> ColOut;
    };

    // "background": the battlefield.
    struct Background {
        static constexpr std::int32_t DEFAULT_OCCUPIED_AREA_ROWS = 3;
        static constexpr std::int32_t DEFAULT_OCCUPIED_AREA_COLS = 4;

        std::int32_t Rows = 0;
        std::int32_t Cols = 0;
        std::int32_t SRectHeight = 0;
        std::int32_t SRectWidth = 0;
        std::int32_t OAreaRows = DEFAULT_OCCUPIED_AREA_ROWS;
        std::int32_t OAreaCols = DEFAULT_OCCUPIED_AREA_COLS;
        // [row][col], Rows rows of Cols values.
        std::vector<std::vector<WarTerrainType>> EnvironmentItems;
        BannedRules Bans;
    };

    // "stageInfos": the opponent's commander and the conditions of stars 2 and 3.
    struct StageInfos {
        TroopType AiWB = TroopType::DEFAULT;
        CampaignStarType S1 = CampaignStarType::V_IN_DAYS;
        std::string S1V;
        CampaignStarType S2 = CampaignStarType::V_IN_DAYS;
        std::string S2V;
    };

    // "pointsInfos": each side's command points at the start.
    struct PointsInfos {
        std::int32_t PlayerStartCommandPoint = 0;
        std::int32_t OpponentStartCommandPoint = 0;
    };

    // One group of "troops": a troop of Type at (StartRow + r, StartCol + c) for every Map value 1,
    // row by row, left to right.
    struct TroopGroup {
        TroopType Type = TroopType::DEFAULT;
        std::int32_t StartRow = 0;
        std::int32_t StartCol = 0;
        std::vector<std::vector<std::int32_t>> Map;
        // Only in the army selection preview.
        bool CohortOnly = false;
        // Only in campaign battles (every battle is one).
        bool CampaignOnly = false;
    };

    // One entry of "formations": shown in the army selection preview only.
    struct FormationPlacement {
        StrategyType Type = StrategyType::NONE;
        std::int32_t Row = 0;
        std::int32_t Col = 0;
    };

    // "wbPosInfos": the commanders' positions.
    struct WarBasePosInfos {
        std::vector<WarUtils::WarPos> PlayerPosList;
        std::vector<WarUtils::WarPos> OpponentPosList;
        std::int32_t PlayerCol = 0;
        std::int32_t OpponentCol = 0;
    };

    // "Campaign 7".
    std::string Name;
    WarType CurWarType = WarType::NORMAL;
    // ASSAULT: the time limit in war days; DEFENCE_WAVES: the number of waves; at least 1 for both.
    std::int32_t WarValue = 0;
    // 1: reinforcement items are enabled.
    std::int32_t Reinforce = 0;
    // The battle space per side.
    std::int32_t MaxTroops = 0;
    Background BG;
    StageInfos Stage;
    PointsInfos Points;
    std::vector<TroopGroup> PlayerTroops;
    std::vector<TroopGroup> OpponentTroops;
    std::vector<FormationPlacement> PlayerFormations;
    std::vector<FormationPlacement> OpponentFormations;
    WarBasePosInfos WBPosInfos;
    // Terrain numbers the campaign map decorates this battle's place with.
    std::vector<std::int32_t> TerrainList;

    bool EnableReinforce() const { return Reinforce == 1; }

    // Checks and reads a parsed record; name is the record's name ("Campaign 7") and file its
    // resource name, used in the problems. None when anything is wrong: every problem is in report.
    static std::optional<WarSceneRecord> Read(const nlohmann::ordered_json& record, std::string_view name,
                                              std::string_view file, DataReport& report);
};
