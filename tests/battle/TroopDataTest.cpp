/*
 * Checks how a troop type's data is read, which defaults it takes and which input it refuses. Some
 * tests load the fixture assets by type; others take the swordsman's JSON, change a key or two and
 * read it from memory. Either way the result is an optional that stays empty when the data can't
 * be used, and the report says why. The last test covers a later, partial re-read that works on
 * data already loaded and logs its problems instead.
 */
#include "battle/WarSystem/Troops/TroopData.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "battle/BattleTestJson.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "support/LogCapture.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads from a JSON value instead of the assets, so a test can edit keys first. The type comes
// from the argument and not from the JSON, and problems are reported under that type's resource
// path.
std::optional<TroopData> ReadTroop(TroopType type, const Json& json, DataReport& report)
{
    return TroopData::Read(type, DataRecordReader(json, TroopData::ResourcePath(type), "", report));
}

TEST(TroopDataTest, LoadsTheFixtureSwordsman)
{
    ScopedBattleTestAssets assets;
    DataReport report;
    const auto data = TroopData::Load(TroopType::SWORDSMAN, report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    EXPECT_EQ(data->MType, TroopType::SWORDSMAN);
    EXPECT_EQ(data->Name, std::optional<std::string>("TROOP_SWORDSMAN_NAME"));
    EXPECT_FALSE(data->IsBuilding);
    EXPECT_EQ(data->BType, BulletType::NORMAL_SINGLE_NO_MAT_BULLET);
    EXPECT_EQ(data->IdleMatType, WarMatType::TROOP_SWORDSMAN_NORMAL_MAT);
    EXPECT_EQ(data->TroopMeshType, WarMeshType::PLANE_MESH_ONE_ONE);
    EXPECT_EQ(data->BaseAttr.Live, 100);
    // 480 is 500 less 20 for one cell of range.
    EXPECT_EQ(data->BaseAttr.AttackablePFPoint, 480);
    EXPECT_EQ(data->Score, 10);
    EXPECT_EQ(data->KilledReward, 6);
    EXPECT_EQ(data->Units, 15);
    EXPECT_EQ(data->AttackEffectSound, AudioType::ATTACK_COMMON);
    EXPECT_EQ(data->Desc, "TROOP_SWORDSMAN_DESC");
}

// Holds as long as the archer's fixture leaves these keys out; a key added there would test a read
// value and no longer a default.
TEST(TroopDataTest, AbsentKeysTakeTheirDefaults)
{
    ScopedBattleTestAssets assets;
    DataReport report;
    const auto archer = TroopData::Load(TroopType::ARCHER, report);
    ASSERT_TRUE(archer.has_value()) << report.ToString();
    EXPECT_EQ(archer->BattleSpace, 1);
    // This default is not a constant: without a reward of its own, a type takes its score.
    EXPECT_EQ(archer->KilledReward, archer->Score);
    EXPECT_EQ(archer->Units, TroopData::SOLDIER_UNITS_COUNT);
    EXPECT_EQ(archer->Desc, "");
    EXPECT_FALSE(archer->IsRelateEnv);
}

TEST(TroopDataTest, AMissingFileIsNoProblem)
{
    ScopedBattleTestAssets assets;
    DataReport report;
    // A file that isn't there and a file that is broken both give an empty result. The flag tells
    // them apart, and the clean report shows that a missing file is no error at this level.
    bool missing = false;
    EXPECT_FALSE(TroopData::Load(TroopType::PIKEMAN, report, &missing).has_value());
    EXPECT_TRUE(missing);
    EXPECT_TRUE(report.Empty());
}

TEST(TroopDataTest, WithoutCanMoveATypeIsABuildingOfOneUnit)
{
    Json json = ReadFixtureJson("DB/TroopDatas/SWORDSMAN");
    // Erasing both keys shows how they depend on each other: without canMove the type is a
    // building, and that in turn picks the building default for units where a soldier such as the
    // archer gets SOLDIER_UNITS_COUNT.
    json.erase("canMove");
    json.erase("units");
    DataReport report;
    const auto data = ReadTroop(TroopType::OBSTACLE_DOOR, json, report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    EXPECT_TRUE(data->IsBuilding);
    EXPECT_EQ(data->Units, TroopData::BUILDING_UNITS_COUNT);
}

TEST(TroopDataTest, ATerrainBoundTypeIsABuildingWhateverCanMoveSays)
{
    Json json = ReadFixtureJson("DB/TroopDatas/SWORDSMAN");
    json["isRelateEnv"] = 1;
    // canMove alone would make this a moving troop; isRelateEnv has to win over it.
    json["canMove"] = 1;
    DataReport report;
    const auto data = ReadTroop(TroopType::OBSTACLE_WALL_FLOOR, json, report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    EXPECT_TRUE(data->IsRelateEnv);
    EXPECT_TRUE(data->IsBuilding);
}

TEST(TroopDataTest, LifeLevelsAreQuartersOfTheBaseLife)
{
    Json json = ReadFixtureJson("DB/TroopDatas/SWORDSMAN");
    // 99 does not divide by 4, which shows the rounding. A quarter is 24 in whole numbers and is
    // taken off step by step: 99 - 24 = 75, then 51, then 27. Taking three quarters of 99 directly
    // would give 74.
    json["attrs"]["live"] = 99;
    DataReport report;
    const auto data = ReadTroop(TroopType::SWORDSMAN, json, report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    EXPECT_EQ(data->BaseAttr.LiveLevel, 3);
    EXPECT_EQ(data->LiveLevel1, 75);
    EXPECT_EQ(data->LiveLevel2, 51);
    EXPECT_EQ(data->LiveLevel3, 27);
}

TEST(TroopDataTest, ANameThatIsNotATextIsReported)
{
    Json json = ReadFixtureJson("DB/TroopDatas/SWORDSMAN");
    json["name"] = 5;
    DataReport report;
    // One wrong key refuses the whole record, even an otherwise good one.
    EXPECT_FALSE(ReadTroop(TroopType::SWORDSMAN, json, report).has_value());
    EXPECT_TRUE(report.Contains("DB/TroopDatas/SWORDSMAN: name: must be a text, found 5"));
}

TEST(TroopDataTest, RefusesBrokenFiles)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* expected;
    };
    // Each entry breaks a single thing, so the expected message can have no other cause. A missing
    // life is reported as 0 below the minimum, not as a required key, because absent attributes
    // read as 0. Names of enum values must match exactly, including case, and the message lists
    // the valid ones.
    const std::vector<Case> cases = {
        {"no projectile", [](Json& j) { j.erase("bulletType"); }, "bulletType: is required (a text)"},
        {"unknown projectile", [](Json& j) { j["bulletType"] = "ARROW"; },
         "bulletType: must be one of NORMAL_SINGLE_NO_MAT_BULLET"},
        {"names are case-sensitive", [](Json& j) { j["idleMatType"] = "troop_swordsman_normal_mat"; },
         "idleMatType: must be one of NONE, TROOP_SWORDSMAN_NORMAL_MAT"},
        {"unknown mesh", [](Json& j) { j["meshType"] = "CUBE"; }, "meshType: must be one of PLANE_MESH_ONE_ONE"},
        {"unknown sound", [](Json& j) { j["injuredSound"] = "OUCH"; }, "injuredSound: must be one of NONE, TAP"},
        {"no attrs", [](Json& j) { j.erase("attrs"); }, "attrs: is required (an object)"},
        {"no life", [](Json& j) { j["attrs"].erase("live"); }, "attrs.live: must be at least 1, found 0"},
        {"no attack interval", [](Json& j) { j["attrs"]["attackInterval"] = 0; },
         "attrs.attackInterval: must be at least 1, found 0"},
        {"negative range", [](Json& j) { j["attrs"]["range"] = -1; }, "attrs.range: must not be negative, found -1"},
        {"negative score", [](Json& j) { j["score"] = -10; }, "score: must not be negative, found -10"},
        {"no units", [](Json& j) { j["units"] = 0; }, "units: must be at least 1, found 0"},
        {"more units than a deployment makes", [](Json& j) { j["units"] = 2000000000; },
         "units: must be at most 300, found 2000000000"},
        {"not an object", [](Json& j) { j = Json::array(); }, "DB/TroopDatas/SWORDSMAN: must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one case's damage out of the next.
        Json json = ReadFixtureJson("DB/TroopDatas/SWORDSMAN");
        c.breakIt(json);
        DataReport report;
        EXPECT_FALSE(ReadTroop(TroopType::SWORDSMAN, json, report).has_value());
        // The expected text is a part of the report, so most cases leave out the path in front of
        // the key.
        EXPECT_TRUE(report.Contains(c.expected)) << "expected: " << c.expected << "\nfound:\n" << report.ToString();
    }
}

TEST(TroopDataTest, CreateDatasWithOptionsRereadsOnlyTheLook)
{
    ScopedBattleTestAssets assets;
    DataReport report;
    auto data = TroopData::Load(TroopType::SWORDSMAN, report);
    ASSERT_TRUE(data.has_value());
    // The score of 99 is there to be ignored: the fixture's 10 must still stand after the call.
    data->CreateDatasWithOptions({{"bulletType", "NORMAL_SINGLE_ARROW_MAT_BULLET"},
                                  {"ignoreBG", 1},
                                  {"idleMatType", "BG_TROOP_NORMAL_MAT"},
                                  {"meshType", "PLANE_MESH_ONE_ONE_ROTATE"},
                                  {"scale", 2.5},
                                  {"score", 99}});
    EXPECT_EQ(data->BType, BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET);
    EXPECT_TRUE(data->IgnoreBG);
    EXPECT_EQ(data->IdleMatType, WarMatType::BG_TROOP_NORMAL_MAT);
    EXPECT_EQ(data->TroopMeshType, WarMeshType::PLANE_MESH_ONE_ONE_ROTATE);
    EXPECT_FLOAT_EQ(data->Scale, 2.5f);
    EXPECT_EQ(data->Score, 10);

    // Capturing starts after the first call, so what it finds comes from the second.
    LogCapture log;
    // A name that isn't known keeps the old projectile and logs an error. NONE is a valid material
    // for a full read, but here it leaves the current one in place.
    data->CreateDatasWithOptions(
        {{"bulletType", "LASER"}, {"idleMatType", "NONE"}, {"meshType", "PLANE_MESH_ONE_ONE"}});
    EXPECT_EQ(data->BType, BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET);
    EXPECT_EQ(data->IdleMatType, WarMatType::BG_TROOP_NORMAL_MAT);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "bulletType: must be one of")) << log.Dump();
}

}  // namespace
