/*
 * Checks the campaign map's layout by numbers alone, with no scene or frames: the quads drawn for
 * each campaign, the camera's limits, the ground patches, the button names and the atlas cells.
 * Two helpers replace what would vary: one derives a campaign's kind and stars from its index, the
 * other is a random source that returns one fixed value. Campaign indices count from 0, while the
 * numbers shown on the tiles count from 1.
 */
#include "ui/SceneSelect/CampaignMapLayout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/ColorManager.h"

namespace {

using Layout = CampaignMapLayout;

// Odd campaigns fight waves; campaign i has won its first i % 4 stars.
Layout::CampaignLook LookOf(int i)
{
    Layout::CampaignLook look;
    look.isWave = i % 2 == 1;
    // Index 6 is even with 6 % 4 = 2: a timed battle with two stars. Index 19 is odd with 19 % 4 =
    // 3: a wave battle with all three.
    const int won = i % 4;
    look.stars = {won >= 1, won >= 2, won >= 3};
    return look;
}

Layout::RandomSource Constant(float value)
{
    return [value] { return value; };
}

TEST(CampaignMapLayoutTest, TilesExistForUnlockedCampaignsOnlyWithTheCurrentOneGrey)
{
    struct Case {
        const char* name;
        int curIndex;
        // One more than curIndex, up to the map's 20 campaigns: index 1 gives 2 tiles, and 25
        // still gives 20.
        int tiles;
    };
    const Case cases[] = {
        {"the first battle", 0, 1}, {"the second", 1, 2}, {"the last", 19, 20}, {"past the last", 25, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Layout::Quad> quads = Layout::CampaignInfoQuads(c.curIndex, LookOf);
        // A tile, a kind icon, two digits and three stars each.
        ASSERT_EQ(quads.size(), static_cast<std::size_t>(c.tiles * 7));
        // The tile is the first quad of each group of seven. At index 25 every campaign is behind
        // the player, so none is grey.
        int grey = 0;
        for (std::size_t t = 0; t < quads.size(); t += 7)
            grey += quads[t].color == ColorManager::WarSceneSelectColor_Current;
        EXPECT_EQ(grey, c.curIndex <= 19 ? 1 : 0) << "only the current campaign is grey";
    }
}

TEST(CampaignMapLayoutTest, ATileShowsItsNumberKindAndStars)
{
    // Index 19 unlocks the whole map, so campaign 7 has the colour of its kind and campaign 20 the
    // grey of the current one. The quads lie in campaign order, seven each, so index 6 starts at
    // quad 42.
    const std::vector<Layout::Quad> quads = Layout::CampaignInfoQuads(19, LookOf);
    // Campaign 7 (index 6): digits 0 and 7 above the node, a timed battle in dark red, two stars won.
    const Layout::Quad* tile = &quads[6 * 7];
    // Row 2, column 71. The nodes are eleven columns apart and start at column 5, so index 6 gives
    // 5 + 6 * 11 = 71.
    const engine::Vector3 node = Layout::ConvertWarPosToWorldPos({2, 71}, 0.0f);
    EXPECT_FLOAT_EQ(tile[0].center.x, node.x);
    EXPECT_FLOAT_EQ(tile[0].half, 2.4f);
    EXPECT_EQ(tile[0].atlasCell, Layout::ATLAS_TILE);
    EXPECT_EQ(tile[0].color, ColorManager::WarSceneSelectColor_Assault);
    EXPECT_EQ(tile[1].atlasCell, Layout::ATLAS_KIND_ASSAULT);
    EXPECT_EQ(tile[2].atlasCell, 0);
    EXPECT_EQ(tile[3].atlasCell, 7);
    EXPECT_FLOAT_EQ(tile[2].center.x, node.x - 0.6f);
    EXPECT_FLOAT_EQ(tile[3].center.y, node.y + 1.6f);
    EXPECT_EQ(tile[4].atlasCell, Layout::ATLAS_STAR_WON);
    EXPECT_EQ(tile[5].atlasCell, Layout::ATLAS_STAR_WON);
    EXPECT_EQ(tile[6].atlasCell, Layout::ATLAS_STAR_UNWON);
    EXPECT_FLOAT_EQ(tile[6].center.y, Layout::ConvertWarPosToWorldPos({3, 72}, 0.0f).y) << "stars sit a row below";
    // Campaign 20 (index 19): a wave battle in the lower row, number 20.
    const Layout::Quad* last = &quads[19 * 7];
    EXPECT_EQ(last[1].atlasCell, Layout::ATLAS_KIND_WAVE);
    // Being current greys the tile only; the kind icon keeps its own colour.
    EXPECT_EQ(last[1].color, ColorManager::WarSceneSelectColor_Wave);
    EXPECT_EQ(last[0].color, ColorManager::WarSceneSelectColor_Current);
    EXPECT_EQ(last[2].atlasCell, 2);
    EXPECT_EQ(last[3].atlasCell, 0);
    EXPECT_FLOAT_EQ(last[0].center.y, Layout::ConvertWarPosToWorldPos({8, 0}, 0.0f).y);
}

TEST(CampaignMapLayoutTest, TheCameraRunsAlongTheMiddleRowAndStartsOverTheCurrentCampaign)
{
    const Layout::CameraLimits limits = Layout::Limits();
    EXPECT_FLOAT_EQ(limits.minX, 8.8f);
    EXPECT_FLOAT_EQ(limits.maxX, 343.2f);
    EXPECT_FLOAT_EQ(limits.y, -8.8f);
    EXPECT_FLOAT_EQ(Layout::CameraStart(0).x, 8.8f);
    // The middle of column 16, where the second node stands, with cells 1.6 wide: 16.5 * 1.6 =
    // 26.4. The limits follow in the same way from the first and last nodes: 5.5 * 1.6 = 8.8 and
    // 214.5 * 1.6 = 343.2.
    EXPECT_FLOAT_EQ(Layout::CameraStart(1).x, 16.5f * 1.6f);
    EXPECT_FLOAT_EQ(Layout::CameraStart(19).x, 343.2f);
    EXPECT_FLOAT_EQ(Layout::CameraStart(30).x, 343.2f) << "clamped";
    EXPECT_FLOAT_EQ(Layout::CameraStart(7).y, -8.8f) << "never off the middle row";
}

TEST(CampaignMapLayoutTest, APatchFillsByDistanceAndAnEmptyListLeavesTheCells)
{
    const auto patch = [](float v, const std::vector<int>& list) {
        // The map starts out empty everywhere, so a cell that the patch leaves alone can be told
        // from one it fills. The lists used below have at most one entry, so a filled cell has
        // only one possible value.
        Layout::EnvMap map(Layout::TOTAL_ROWS, std::vector<int>(Layout::MAP_COLS, Layout::EMPTY_CELL));
        Layout::SetupCampaignItemBg(map, Layout::NodeOf(0), list, Constant(v));
        return map;
    };
    // v = 0: only distance 0 (the node's column) is filled, and row 0 lies at distance 1 from the edge.
    const Layout::EnvMap low = patch(0.0f, {3});
    EXPECT_EQ(low[2][5], 3);
    EXPECT_EQ(low[3][5], 3);
    EXPECT_EQ(low[2][6], Layout::EMPTY_CELL);
    EXPECT_EQ(low[0][9], Layout::EMPTY_CELL);
    // v close to 1: distances up to 3 are filled, 4 and more never.
    const Layout::EnvMap high = patch(0.99f, {1});
    EXPECT_EQ(high[3][2], 1) << "distance 3";
    EXPECT_EQ(high[3][0], Layout::EMPTY_CELL) << "distance 4";
    EXPECT_EQ(high[0][10], 1) << "the edge row is always near";
    EXPECT_EQ(high[4][5], Layout::EMPTY_CELL) << "outside the patch's rows";

    const Layout::EnvMap none = patch(0.0f, {});
    for (const auto& row : none) {
        // Stops at the first wrong cell instead of reporting each one in the map.
        for (int cell : row) ASSERT_EQ(cell, Layout::EMPTY_CELL);
    }
    // The lower row's patch covers rows 7 to 10.
    Layout::EnvMap lower(Layout::TOTAL_ROWS, std::vector<int>(Layout::MAP_COLS, Layout::EMPTY_CELL));
    Layout::SetupCampaignItemBg(lower, Layout::NodeOf(1), {2}, Constant(0.0f));
    EXPECT_EQ(lower[7][16], 2);
    EXPECT_EQ(lower[10][16], 2);
    EXPECT_EQ(lower[6][16], Layout::EMPTY_CELL);
}

TEST(CampaignMapLayoutTest, AButtonNameIsAWholeNumberOfAnUnlockedCampaign)
{
    struct Case {
        const char* name;
        int curIndex;
        std::optional<int> campaign;
    };
    // Only plain digits count, and the number must be at most curIndex and below 20: "19" passes
    // at 25, but "20" does not. A number too large for an int gives no campaign, as a sign, a
    // space or a trailing letter does.
    const Case cases[] = {
        {"0", 0, 0},
        {"1", 0, std::nullopt},
        {"2", 2, 2},
        {"19", 25, 19},
        {"20", 25, std::nullopt},
        {"", 5, std::nullopt},
        {"-1", 5, std::nullopt},
        {"+1", 5, std::nullopt},
        {" 1", 5, std::nullopt},
        {"1a", 5, std::nullopt},
        {"1.0", 5, std::nullopt},
        {"99999999999", 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.name + "\" at " + std::to_string(c.curIndex));
        EXPECT_EQ(Layout::ParseCampaignButtonName(c.name, c.curIndex), c.campaign);
    }
}

TEST(CampaignMapLayoutTest, AtlasCellsCountFromTheTopLeft)
{
    const Layout::AtlasRect first = Layout::AtlasCell(0);
    EXPECT_FLOAT_EQ(first.left, 0.0f);
    EXPECT_FLOAT_EQ(first.top, 1.0f);
    // The atlas is four cells by four, so 14 = 3 * 4 + 2 is the third cell of the bottom row: left
    // is 2 / 4 = 0.5. Heights count upward from the bottom edge, so top is 1 - 3 / 4 = 0.25.
    const Layout::AtlasRect tile = Layout::AtlasCell(14);
    EXPECT_FLOAT_EQ(tile.left, 0.5f);
    EXPECT_FLOAT_EQ(tile.right, 0.75f);
    EXPECT_FLOAT_EQ(tile.bottom, 0.0f);
    EXPECT_FLOAT_EQ(tile.top, 0.25f);
}

}  // namespace
