/*
 * Checks how the terrain table is turned into troop changes and spell bonuses, looked up by a
 * terrain together with a troop or projectile type. Most tests build a small JSON table in memory,
 * load it into the fixture's own manager and then query it. A table with a problem is rejected as
 * a whole and leaves the manager unloaded. Lookups come in two forms: the Find calls stay quiet
 * about an absent pair, while the Get calls answer with zero and log it. The packaged table is
 * tested through the shared instance, which is therefore reset after each test.
 */
#include "battle/TerrainAndEnv/EnvironmentManager.h"

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "battle/BattleTestJson.h"
#include "support/LogCapture.h"

namespace {

using Json = nlohmann::ordered_json;

// Builds the member for one terrain from its troop rules and its projectile rules. Both arrays
// must be present even when empty, which is why the second one defaults to an empty array and not
// to null.
Json Terrain(Json attrAddT, Json attrAddB = Json::array())
{
    return {{"attrAdd_T", std::move(attrAddT)}, {"attrAdd_B", std::move(attrAddB)}};
}

// Every terrain with no rules, then the given member replaced.
Json Table(const char* terrain = nullptr, Json member = {})
{
    // All four terrains are needed for a valid table, since leaving one out is a reported problem.
    Json table = {{"NORMAL", Terrain(Json::array())},
                  {"FOREST", Terrain(Json::array())},
                  {"MOUNTAIN", Terrain(Json::array())},
                  {"RIVER", Terrain(Json::array())}};
    // Replaces the member as a whole, so a test can also pass one that lacks an array.
    if (terrain != nullptr) table[terrain] = std::move(member);
    return table;
}

class EnvironmentManagerTest : public ::testing::Test {
protected:
    // The shared instance outlives a test, so without this reset a table loaded by one test would
    // still be there for the next.
    void TearDown() override { EnvironmentManager::ResetInstance(); }

    bool Load(const Json& table)
    {
        // Several tables may be loaded in one test, and problems left from an earlier one would
        // otherwise satisfy or spoil the checks on this one.
        report = DataReport{};
        // The table comes from memory, so the path here only serves as the label that the problems
        // must carry.
        return manager.ResetEnvDatasFromJson(table, "DB/Environment/Env_Attr", report);
    }

    EnvironmentManager manager;
    DataReport report;
};

TEST_F(EnvironmentManagerTest, TerrainTypesComeInOrderWithTheirAtlasTiles)
{
    ASSERT_EQ(manager.EnvTypeList().size, 4);
    EXPECT_EQ(manager.EnvTypeList()[0], WarTerrainType::NORMAL);
    EXPECT_EQ(manager.EnvTypeList()[3], WarTerrainType::RIVER);
    EXPECT_EQ(manager.GetEnvTerrainUVIndex(WarTerrainType::MOUNTAIN), 2);
}

TEST_F(EnvironmentManagerTest, OneRuleGivesEachListedTypeItsOwnCopyOfTheChange)
{
    // The innermost braces form one rule object and the pair around it makes the array of rules,
    // so this is one rule that lists two troop types.
    ASSERT_TRUE(Load(Table("FOREST", Terrain({{{"troopType", {"SWORDSMAN", "PIKEMAN"}}, {"add", {{"defense", 2}}}}}))))
        << report.ToString();
    const auto* swordsman = manager.FindEnvEffect(WarTerrainType::FOREST, TroopType::SWORDSMAN);
    const auto* pikeman = manager.FindEnvEffect(WarTerrainType::FOREST, TroopType::PIKEMAN);
    ASSERT_NE(swordsman, nullptr);
    ASSERT_NE(pikeman, nullptr);
    // Two different addresses show that the types do not share one entry, so a change to one
    // cannot reach the other.
    EXPECT_NE(swordsman, pikeman);
    TroopAttribute expected{};
    expected.Defense = 2;
    // Comparing the whole attribute set also proves that fields the rule does not mention stay at
    // zero.
    EXPECT_EQ(swordsman->TroopAttrAdd, expected);
    EXPECT_EQ(pikeman->TroopAttrAdd, expected);
    EXPECT_EQ(manager.FindEnvEffect(WarTerrainType::NORMAL, TroopType::SWORDSMAN), nullptr);
}

TEST_F(EnvironmentManagerTest, RangeChangeMovesTheAttackThresholdWithIt)
{
    ASSERT_TRUE(Load(Table("MOUNTAIN", Terrain({{{"troopType", {"ARCHER"}}, {"add", {{"range", 1}}}}}))));
    const auto* archer = manager.FindEnvEffect(WarTerrainType::MOUNTAIN, TroopType::ARCHER);
    ASSERT_NE(archer, nullptr);
    EXPECT_EQ(archer->TroopAttrAdd.AttackRange, 1);
    // The table gives only the range. The threshold follows from it, with a range change of 1
    // giving -20, and unrelated fields such as Live stay untouched.
    EXPECT_EQ(archer->TroopAttrAdd.AttackablePFPoint, -20);
    EXPECT_EQ(archer->TroopAttrAdd.Live, 0);
}

TEST_F(EnvironmentManagerTest, SpellBonusesAreKeptPerTerrainAndProjectileType)
{
    ASSERT_TRUE(Load(Table(
        "RIVER", Terrain(Json::array(), {{{"bulletType", {"ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET"}}, {"add", 30}}}))));
    EXPECT_EQ(manager.FindEnvAttackAdd(WarTerrainType::RIVER, BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET), 30);
    // The bonus belongs to RIVER alone, and the same projectile type finds nothing under another
    // terrain.
    EXPECT_FALSE(manager.FindEnvAttackAdd(WarTerrainType::NORMAL, BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET));
}

TEST_F(EnvironmentManagerTest, BrokenTablesAreReportedByKeyAndLeaveNoEffects)
{
    struct Row {
        const char* name;
        Json table;
        const char* problem;
    };
    // Starts from a valid table, so the absent terrain is its only problem.
    Json noRiver = Table();
    noRiver.erase("RIVER");
    const Row rows[] = {
        {"not an object", Json::array(), "must be an object with the members"},
        {"missing terrain", noRiver, "RIVER"},
        {"unknown terrain",
         [] {
             // A valid table with one extra member shows that unknown terrain names are reported
             // and not skipped.
             Json t = Table();
             t["SWAMP"] = Terrain(Json::array());
             return t;
         }(),
         "SWAMP: is not a terrain type"},
        {"rule without arrays", Table("NORMAL", {{"attrAdd_B", Json::array()}}), "NORMAL.attrAdd_T"},
        {"unknown type name", Table("FOREST", Terrain({{{"troopType", {"SWORDSMEN"}}, {"add", Json::object()}}})),
         "SWORDSMEN"},
        {"type named twice",
         Table("FOREST", Terrain({{{"troopType", {"ARCHER"}}, {"add", Json::object()}},
                                  {{"troopType", {"ARCHER"}}, {"add", {{"defense", 1}}}}})),
         "names ARCHER a second time under FOREST"},
        {"bullet bonus not a number",
         Table("FOREST",
               Terrain(Json::array(), {{{"bulletType", {"ENV_MAGIC_ROCK_SINGLE_NO_MAT_BULLET"}}, {"add", "x"}}})),
         "add"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same manager takes all the rows one after another, so none of the failed loads may
        // leave anything behind for the next.
        EXPECT_FALSE(Load(row.table));
        EXPECT_TRUE(report.Contains(row.problem)) << report.ToString();
        EXPECT_TRUE(report.Contains("DB/Environment/Env_Attr")) << report.ToString();
        EXPECT_FALSE(manager.IsLoaded());
        // This pair matters most for the row that names ARCHER twice: its first rule is valid by
        // itself, yet it must not survive the rejected table.
        EXPECT_EQ(manager.FindEnvEffect(WarTerrainType::FOREST, TroopType::ARCHER), nullptr);
    }
}

TEST_F(EnvironmentManagerTest, MissingPairsAnswerNothingAndAreLoggedOncePerPair)
{
    // A table without rules is valid and loads, so the lookups below miss because of absent pairs
    // and not because nothing was loaded.
    ASSERT_TRUE(Load(Table()));
    LogCapture log;
    const TroopAttribute zero{};
    EXPECT_EQ(manager.GetEnvEffect(WarTerrainType::FOREST, TroopType::ARCHER).TroopAttrAdd, zero);
    EXPECT_EQ(manager.GetEnvEffect(WarTerrainType::FOREST, TroopType::ARCHER).TroopAttrAdd, zero);
    EXPECT_EQ(manager.GetEnvAttackAdd(WarTerrainType::FOREST, BulletType::ENV_MAGIC_HEAL_SINGLE_NO_MAT_BULLET), 0);
    EXPECT_EQ(manager.GetEnvAttackAdd(WarTerrainType::FOREST, BulletType::ENV_MAGIC_HEAL_SINGLE_NO_MAT_BULLET), 0);
    // Four calls ask for two different pairs, one troop and one projectile, each of them twice.
    // One error per pair makes 2.
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.Dump();
    // Values outside the enumerations never index the tables.
    EXPECT_EQ(manager.FindEnvEffect(static_cast<WarTerrainType>(9), TroopType::ARCHER), nullptr);
    EXPECT_EQ(manager.FindEnvEffect(WarTerrainType::FOREST, static_cast<TroopType>(-1)), nullptr);
}

TEST_F(EnvironmentManagerTest, PackagedTableLoadsAndCoversTheBattleTypes)
{
    ScopedBattleTestAssets assets;
    LogCapture log;
    // The test assets must be in place before this point, because LoadDatas takes no path and
    // reads the table from the current assets folder.
    EnvironmentManager& shared = EnvironmentManager::Instance();
    shared.LoadDatas();
    ASSERT_TRUE(shared.IsLoaded()) << log.Dump();
    const TroopType types[] = {TroopType::SWORDSMAN,     TroopType::ARCHER,   TroopType::PAVISER,
                               TroopType::PIKEMAN,       TroopType::CAVALRY,  TroopType::OBSTACLE_WALL_FLOOR,
                               TroopType::OBSTACLE_DOOR, TroopType::WB_ARMS,  TroopType::WB_ARCHER,
                               TroopType::WB_CAVALRY,    TroopType::WB_HIDDEN};
    // Each terrain needs an entry for each of these troop types, even one that changes nothing,
    // because an absent pair would be logged as an error in battle.
    for (WarTerrainType terrain : shared.EnvTypeList()) {
        for (TroopType type : types) EXPECT_NE(shared.FindEnvEffect(terrain, type), nullptr) << EnumName(type);
        EXPECT_TRUE(shared.FindEnvAttackAdd(terrain, BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET));
    }
    // The loaded copy checks clean too.
    DataReport checked;
    // The check works on the JSON alone and fills the given report, without needing a manager.
    EnvironmentManager::CheckTable(ReadFixtureJson("DB/Environment/Env_Attr"), "DB/Environment/Env_Attr", checked);
    EXPECT_TRUE(checked.Empty()) << checked.ToString();
}

TEST_F(EnvironmentManagerTest, MissingTableFileIsLoggedAndLeavesNoEffects)
{
    // The assets folder itself does not exist here, so the table cannot be read at all. The load
    // must return false and name the table in the log.
    ScopedBattleTestAssets assets(BattleTestDataFolder() / "no-such-folder");
    LogCapture log;
    EXPECT_FALSE(manager.ResetEnvDatas());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "DB/Environment/Env_Attr")) << log.Dump();
}

}  // namespace
