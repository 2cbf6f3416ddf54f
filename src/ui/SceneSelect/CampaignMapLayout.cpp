/*
 * Works out the campaign map as plain data: grid positions, camera range, terrain cells and the
 * quads that show each campaign. NodeOf fixes a campaign's cell, and the camera start, the terrain
 * patches and the quads build on that spacing. Randomness comes in through a function argument, so
 * the same sequence of numbers and the same terrain lists give the same map. Campaign names are
 * parsed here too, against the same unlock limit that decides which campaigns are drawn.
 */
#include "ui/SceneSelect/CampaignMapLayout.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "ui/ColorManager.h"

namespace {

// The clamp covers a source that returns exactly 1: with four entries, 1.0 * 4 gives 4, which
// becomes index 3. The count must be at least 1, or the clamp's bounds would be reversed.
int Pick(std::size_t count, const CampaignMapLayout::RandomSource& random)
{
    const int n = static_cast<int>(count);
    return std::clamp(static_cast<int>(random() * static_cast<float>(n)), 0, n - 1);
}

}  // namespace

// Even campaigns sit on the upper information row and odd ones on its mirror image, in the middle
// column of their own zone.
WarUtils::WarPos CampaignMapLayout::NodeOf(int campaign)
{
    const int row = campaign % 2 == 0 ? CAMPAIGN_INFOS_ROW : TOTAL_ROWS - 1 - CAMPAIGN_INFOS_ROW;
    return {row, campaign * ITEM_ZONE_WIDTH + ITEM_ZONE_WIDTH / 2};
}

engine::Vector3 CampaignMapLayout::ConvertWarPosToWorldPos(WarUtils::WarPos pos, float z)
{
    // Adding 0.5 gives the cell's centre. Rows count downwards while y grows upwards, hence the
    // minus sign: cell (0, 0) lies at half a cell right and half a cell down.
    return {(static_cast<float>(pos.Col) + 0.5f) * CELL_SIZE, -(static_cast<float>(pos.Row) + 0.5f) * CELL_SIZE, z};
}

int CampaignMapLayout::LastUnlockedCampaign(int curIndex)
{
    // A curIndex past the last campaign is held to the last one. A negative one stays negative, so
    // no campaign is drawn and no button name is accepted.
    return std::min(curIndex, CAMPAIGN_COUNT - 1);
}

CampaignMapLayout::AtlasRect CampaignMapLayout::AtlasCell(int cell)
{
    // The atlas has 4 x 4 cells counted from the top left, while v grows upwards, so the row is
    // flipped. Cell 5 is column 1, row 1: u from 0.25 to 0.5, v from 0.5 to 0.75.
    const float col = static_cast<float>(cell % 4);
    const float row = static_cast<float>(cell / 4);
    return {col * 0.25f, (col + 1.0f) * 0.25f, (3.0f - row) * 0.25f, (4.0f - row) * 0.25f};
}

CampaignMapLayout::CameraLimits CampaignMapLayout::Limits()
{
    const int midRow = TOTAL_ROWS / 2;
    return {ConvertWarPosToWorldPos({midRow, ITEM_ZONE_WIDTH / 2}, 0.0f).x,
            ConvertWarPosToWorldPos({midRow, MAP_COLS - 1 - ITEM_ZONE_WIDTH / 2}, 0.0f).x,
            ConvertWarPosToWorldPos({midRow, 0}, 0.0f).y};
}

engine::Vector3 CampaignMapLayout::CameraStart(int curIndex)
{
    const CameraLimits limits = Limits();
    const float x = ConvertWarPosToWorldPos({0, curIndex * ITEM_ZONE_WIDTH + ITEM_ZONE_WIDTH / 2}, 0.0f).x;
    // The clamp keeps the view on the last zone when curIndex is past the final campaign.
    return {std::clamp(x, limits.minX, limits.maxX), limits.y, 0.0f};
}

CampaignMapLayout::EnvMap CampaignMapLayout::CreateEnvItemMap(const std::function<std::vector<int>(int)>& terrainListOf,
                                                              const RandomSource& random)
{
    // The scattered background is laid first because the campaign patches overwrite parts of it.
    // For evenly spread numbers from 0 to 1, about a quarter of the cells become random terrain.
    EnvMap map(TOTAL_ROWS, std::vector<int>(MAP_COLS, EMPTY_CELL));
    for (std::vector<int>& row : map) {
        for (int& cell : row) cell = random() > 0.25f ? EMPTY_CELL : RANDOM_TERRAIN_CELL;
    }
    for (int i = 0; i < CAMPAIGN_COUNT; ++i) SetupCampaignItemBg(map, NodeOf(i), terrainListOf(i), random);
    return map;
}

void CampaignMapLayout::SetupCampaignItemBg(EnvMap& map, WarUtils::WarPos node, const std::vector<int>& terrainList,
                                            const RandomSource& random)
{
    // No list, no patch: the cells keep what the map building gave them.
    if (terrainList.empty()) return;
    const bool upper = node.Row < TOTAL_ROWS / 2;
    const int firstRow = upper ? 0 : TOTAL_ROWS - ITEM_ZONE_HEIGHT;
    // The reference row lies just outside the map, so the outermost row of either half has
    // distance 1 from it.
    const int referenceRow = upper ? -1 : TOTAL_ROWS;
    const int half = ITEM_ZONE_WIDTH / 2;
    for (int row = firstRow; row < firstRow + ITEM_ZONE_HEIGHT; ++row) {
        for (int col = node.Col - half; col <= node.Col + half; ++col) {
            if (col < 0 || col >= MAP_COLS) continue;
            // The smaller distance counts, so terrain gathers along the map's edge and around the
            // node's column.
            const int d = std::min(std::abs(row - referenceRow), std::abs(col - node.Col));
            const float v = random();
            // For v from 0 up to 1 the left side runs from 1 to just under 4. Distance 0 is always
            // painted, distance 2 needs v above 1/3, distance 3 above 2/3, and distance 4 or more
            // is left alone. A second number is drawn only for painted cells.
            if (v * 3.0f + 1.0f > static_cast<float>(d))
                map[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] =
                    terrainList[static_cast<std::size_t>(Pick(terrainList.size(), random))];
        }
    }
}

std::vector<CampaignMapLayout::Quad> CampaignMapLayout::CampaignInfoQuads(
    int curIndex, const std::function<CampaignLook(int)>& lookOf)
{
    std::vector<Quad> quads;
    for (int i = 0; i <= LastUnlockedCampaign(curIndex); ++i) {
        const CampaignLook look = lookOf(i);
        const engine::Color kind =
            look.isWave ? ColorManager::WarSceneSelectColor_Wave : ColorManager::WarSceneSelectColor_Assault;
        const WarUtils::WarPos node = NodeOf(i);
        const engine::Vector3 at = ConvertWarPosToWorldPos(node, 0.0f);
        const engine::Vector2 centre(at.x, at.y);
        const engine::Color gold = ColorManager::BG_TROOP_SELECTED_COLOR;
        // Only the tile takes the current campaign's colour; the symbol on top of it keeps the
        // colour of its kind.
        quads.push_back(
            {centre, 2.4f, ATLAS_TILE, i == curIndex ? ColorManager::WarSceneSelectColor_Current : kind, 0.1f});
        quads.push_back({centre, 1.0f, look.isWave ? ATLAS_KIND_WAVE : ATLAS_KIND_ASSAULT, kind, 0.0f});
        // Atlas cells 0 to 9 serve as the digits, so the quotient and remainder are used directly
        // as cells. Index 11 shows 12 with cells 1 and 2; index 4 shows 05.
        quads.push_back({{at.x - 0.6f, at.y + 1.6f}, 0.68f, (i + 1) / 10, gold, 0.0f});
        quads.push_back({{at.x + 0.6f, at.y + 1.6f}, 0.68f, (i + 1) % 10, gold, 0.0f});
        const bool won[] = {look.stars.Star_1, look.stars.Star_2, look.stars.Star_3};
        for (int s = 0; s < 3; ++s) {
            // The three stars take the cells one row below the node, from one column left of it to
            // one column right.
            const engine::Vector3 cell = ConvertWarPosToWorldPos({node.Row + 1, node.Col - 1 + s}, 0.0f);
            quads.push_back({{cell.x, cell.y}, 0.68f, won[s] ? ATLAS_STAR_WON : ATLAS_STAR_UNWON, gold, 0.0f});
        }
    }
    return quads;
}

std::optional<int> CampaignMapLayout::ParseCampaignIndex(std::string_view name)
{
    // The digit test also rejects a minus sign, which from_chars would accept.
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // A number too large for int sets the error and gives no index. Leading zeros are accepted, so
    // "07" is 7.
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return index;
}

std::optional<int> CampaignMapLayout::ParseCampaignButtonName(std::string_view name, int curIndex)
{
    const std::optional<int> index = ParseCampaignIndex(name);
    // The limit is inclusive: with curIndex 2, "2" is accepted and "3" is not.
    if (!index || *index < 0 || *index > LastUnlockedCampaign(curIndex)) return std::nullopt;
    return index;
}
