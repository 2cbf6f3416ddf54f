/*
 * Loads the attack map through the test assets and feeds broken JSON straight to its reader; a
 * refusal must give both an empty result and a report entry that names the map's path.
 */
#include "battle/WarSystem/Troops/TroopAttackMap.h"

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "support/TempFolder.h"

namespace {

// The distance is the larger of the row and column differences. From the centre (5, 5), cell (2,
// 5) is 3 away and has 500 - 3 x 20 = 440; the corner (0, 10) is 5 away and has 400, where a sum
// of both axes would give 300.
TEST(TroopAttackMapTest, TheFixtureTemplateFallsBy20PerCellOfDistance)
{
    ScopedBattleTestAssets assets;
    DataReport report;
    const auto map = TroopAttackMap::Load(report);
    ASSERT_TRUE(map.has_value()) << report.ToString();
    EXPECT_EQ(map->Rows(), 11);
    EXPECT_EQ(map->Cols(), 11);
    EXPECT_EQ(map->GetCurItem(5, 5).Point, 500);
    EXPECT_EQ(map->GetCurItem(5, 5).Id, TroopAttackMap::TEMPLATE_ITEM_ID);
    EXPECT_EQ(map->GetCurItem(2, 5).Point, 440);
    EXPECT_EQ(map->GetCurItem(0, 10).Point, 400);
}

TEST(TroopAttackMapTest, AMissingTemplateIsAProblem)
{
    TempFolder folder;
    // The assets now point at an empty folder, so the load finds no template.
    ScopedBattleTestAssets assets(folder.path());
    DataReport report;
    EXPECT_FALSE(TroopAttackMap::Load(report).has_value());
    EXPECT_TRUE(report.Contains("DB/TroopDatas/AttackMap: is missing")) << report.ToString();
}

TEST(TroopAttackMapTest, RefusesMalformedTemplates)
{
    using Json = nlohmann::ordered_json;
    struct Case {
        const char* name;
        Json json;
    };
    // Zero rows are refused even though the empty data agrees with them; the other cases promise
    // more rows, columns or data than they hold.
    const Case cases[] = {
        {"zero rows", {{"rows", 0}, {"cols", 1}, {"data", Json::array()}}},
        {"too few rows", {{"rows", 2}, {"cols", 1}, {"data", Json::array({Json::array({1})})}}},
        {"a short row", {{"rows", 1}, {"cols", 2}, {"data", Json::array({Json::array({1})})}}},
        {"no data", {{"rows", 1}, {"cols", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataReport report;
        EXPECT_FALSE(TroopAttackMap::Read(c.json, TroopAttackMap::ATTACK_MAP_PATH, report).has_value());
        EXPECT_FALSE(report.Empty());
        EXPECT_TRUE(report.Contains(TroopAttackMap::ATTACK_MAP_PATH));
    }
}

}  // namespace
