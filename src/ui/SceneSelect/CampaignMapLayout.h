#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

// The campaign map's geometry and rules, free of scene objects so the scene and its tests share
// them: the 20 campaigns on a strip of 11 rows by 220 columns of 1.6-unit cells, alternating between
// row 2 and row 8; the terrain patch around each; the quads of the unlocked campaigns' tiles; the
// camera's limits and start; the names of the campaign buttons. Random draws come from the caller's
// source (the engine's uniform source in the scene), never the battle stream.
class CampaignMapLayout {
public:
    static constexpr int TOTAL_ROWS = 11;
    static constexpr int MARGIN_ROWS = 3;
    static constexpr int ITEM_ZONE_WIDTH = 11;
    static constexpr int ITEM_ZONE_HEIGHT = 4;
    static constexpr int CAMPAIGN_INFOS_ROW = 2;
    static constexpr int CAMPAIGN_COUNT = IWarProfile::CAMPAIGN_COUNT;
    static constexpr int MAP_COLS = CAMPAIGN_COUNT * ITEM_ZONE_WIDTH;
    static constexpr float CELL_SIZE = 1.6f;
    static constexpr float CAMPAIGN_BTN_SIZE = 4.8f;
    static constexpr float ORTHOGRAPHIC_SIZE = 13.6f;
    // Atlas cells of "Materials/SceneResources/CampaignInfos": digits 0-9, won and unwon stars, the
    // two battle kinds, the tile.
    static constexpr int ATLAS_STAR_WON = 10;
    static constexpr int ATLAS_STAR_UNWON = 11;
    static constexpr int ATLAS_KIND_ASSAULT = 12;
    static constexpr int ATLAS_KIND_WAVE = 13;
    static constexpr int ATLAS_TILE = 14;
    // An environment cell: bare, a random terrain, or else a terrain type of a campaign's list.
    static constexpr int EMPTY_CELL = -1;
    static constexpr int RANDOM_TERRAIN_CELL = -2;

    // A uniform value in 0..1.
    using RandomSource = std::function<float()>;
    // [row][col], TOTAL_ROWS rows of MAP_COLS cells.
    using EnvMap = std::vector<std::vector<int>>;

    // One textured quad of the tiles' mesh, centred on center with half size half.
    struct Quad {
        engine::Vector2 center;
        float half = 0.0f;
        int atlasCell = 0;
        engine::Color color;
        float z = 0.0f;
    };

    struct AtlasRect {
        float left = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
    };

    struct CameraLimits {
        float minX = 0.0f;
        float maxX = 0.0f;
        float y = 0.0f;
    };

    // What a campaign's tile shows.
    struct CampaignLook {
        bool isWave = false;
        CampaignStarFlags stars;
    };

    // (2 or 8, i x 11 + 5).
    static WarUtils::WarPos NodeOf(int campaign);
    static engine::Vector3 ConvertWarPosToWorldPos(WarUtils::WarPos pos, float z);
    // The last campaign with a tile and a button: min(current, 19).
    static int LastUnlockedCampaign(int curIndex);
    // Cell k of a 4 x 4 atlas, counted from the top left.
    static AtlasRect AtlasCell(int cell);

    // x from the centre of cell (5, 5) to that of (5, 214), y fixed on row 5.
    static CameraLimits Limits();
    // Over the current campaign, within the limits.
    static engine::Vector3 CameraStart(int curIndex);

    // A quarter of the cells get a random terrain, then every campaign (locked ones too) lays its
    // patch; terrainListOf answers a campaign's "terrainList".
    static EnvMap CreateEnvItemMap(const std::function<std::vector<int>(int)>& terrainListOf,
                                   const RandomSource& random);
    // The patch around node: 4 rows on the node's side, 11 columns; a cell at distance d from the
    // node's column or the map's edge row gets a random entry of the list when v x 3 + 1 > d. An
    // empty list leaves the cells as they are.
    static void SetupCampaignItemBg(EnvMap& map, WarUtils::WarPos node, const std::vector<int>& terrainList,
                                    const RandomSource& random);

    // For each unlocked campaign: its tile (grey for the current one), kind icon, two digits of its
    // number (a leading zero below 10) and three stars.
    static std::vector<Quad> CampaignInfoQuads(int curIndex, const std::function<CampaignLook(int)>& lookOf);

    // The index an object's name gives: a whole decimal number, nothing else; none otherwise.
    static std::optional<int> ParseCampaignIndex(std::string_view name);
    // The campaign a button's object name stands for: a whole decimal number naming an unlocked
    // campaign (0 .. min(current, 19)); none for anything else.
    static std::optional<int> ParseCampaignButtonName(std::string_view name, int curIndex);
};
