/*
 * Checks how projectile descriptions in JSON become BulletData, first as single entries, then as
 * tables, then through files in an asset folder. The entry tests take a sound JSON object from a
 * helper, change it where needed and send it through ReadEntry. Complaints gather in a DataReport,
 * which the tests search for parts of the message, so rewording a message can break them. The
 * table tests use a JSON object keyed by kind name and check both what was read and what was
 * reported.
 */
#include "battle/WarSystem/Bullets/BulletData.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "battle/WarSystem/DataRecordReader.h"

namespace {

using Json = nlohmann::ordered_json;

// Parsed anew on each call, so a case can spoil its own copy without changing what the next case
// starts from.
Json ArrowEntry()
{
    return Json::parse(R"({"attackStyle": "NORMAL_SINGLE", "attackRadius": 0, "flightSpeed": 3,
        "haveFlyEffect": 1, "allowError": 1, "objType": "OBJ_RENDERER",
        "flyMatType": "BULLET_FLY_SINGLE_GRID_ARROW", "flyMeshType": "PLANE_BULLET_ARROW",
        "scaleX": 0.6, "scaleY": 0.15})");
}

// Leaves out attackRadius and the whole look, and holds an objType that names no object type. It
// still has to read without fault, because haveFlyEffect is 0.
Json MeleeEntry()
{
    return Json::parse(R"({"attackStyle": "SINGLE_GRID", "flightSpeed": 0, "haveFlyEffect": 0, "allowError": 2,
        "objType": "NOT_READ"})");
}

// The kind and the key are fixed whatever the JSON holds, which is why expected messages start
// with NORMAL_SINGLE_ARROW_MAT_BULLET.
std::optional<BulletData> ReadEntry(const Json& json, DataReport& report)
{
    return BulletData::Read(
        BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET,
        DataRecordReader(json, BulletData::BULLET_DATA_PATH, "NORMAL_SINGLE_ARROW_MAT_BULLET", report));
}

TEST(BulletDataTest, ReadsAFlyingKindWithItsLook)
{
    DataReport report;
    const auto data = ReadEntry(ArrowEntry(), report);
    // Stops the test here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(data.has_value()) << report.ToString();
    EXPECT_EQ(data->MType, BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET);
    EXPECT_EQ(data->AttackStyle, AttackStyle::NORMAL_SINGLE);
    EXPECT_EQ(data->FlightSpeed, 3);
    EXPECT_TRUE(data->HaveFlyEffect);
    EXPECT_TRUE(data->AllowError);
    EXPECT_EQ(data->BulletObjType, ObjType::OBJ_RENDERER);
    EXPECT_EQ(data->FlyMatType, WarMatType::BULLET_FLY_SINGLE_GRID_ARROW);
    EXPECT_EQ(data->FlyMeshType, WarMeshType::PLANE_BULLET_ARROW);
    EXPECT_FLOAT_EQ(data->ScaleY, 0.15f);
}

TEST(BulletDataTest, ALookIsNotReadWithoutTheFlyEffectAndFlagsAreTrueOnlyAtOne)
{
    DataReport report;
    const auto data = ReadEntry(MeleeEntry(), report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    EXPECT_EQ(data->AttackStyle, AttackStyle::SINGLE_GRID);
    EXPECT_FALSE(data->HaveFlyEffect);
    // The entry holds 2 here, so a plain nonzero test would wrongly give true.
    EXPECT_FALSE(data->AllowError);
    // Had NOT_READ been looked at, the read would have failed; the field keeps its empty value
    // instead.
    EXPECT_EQ(data->BulletObjType, ObjType::OBJ_EMPTY);
}

TEST(BulletDataTest, BrokenEntriesNameFileKeyAndRule)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* expected;
    };
    // Each case changes one field of a sound entry, so a refusal can come from that field alone.
    // The expected text is a part of the report, not the full message.
    const std::vector<Case> cases = {
        {"style in the wrong case", [](Json& j) { j["attackStyle"] = "normal_single"; },
         "NORMAL_SINGLE_ARROW_MAT_BULLET.attackStyle: must be one of"},
        {"missing style", [](Json& j) { j.erase("attackStyle"); }, "attackStyle"},
        {"negative speed", [](Json& j) { j["flightSpeed"] = -1; }, "flightSpeed: must not be negative, found -1"},
        {"negative radius", [](Json& j) { j["attackRadius"] = -2; }, "attackRadius: must not be negative"},
        {"flying without object", [](Json& j) { j.erase("objType"); }, "objType"},
        {"unknown material", [](Json& j) { j["flyMatType"] = "ARROW"; }, "flyMatType: must be one of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json json = ArrowEntry();
        c.breakIt(json);
        // A report of its own for each case; a shared one could satisfy Contains with a message
        // left by an earlier case.
        DataReport report;
        EXPECT_FALSE(ReadEntry(json, report).has_value());
        EXPECT_TRUE(report.Contains(c.expected)) << report.ToString();
    }
}

TEST(BulletDataTest, ATableReadsOnlyTheWantedKindsAndReportsAMissingOne)
{
    Json table = Json::object();
    table["NORMAL_SINGLE_ARROW_MAT_BULLET"] = ArrowEntry();
    // Not wanted, so its broken style is never read.
    table["ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET"] = Json::parse(R"({"attackStyle": "BROKEN"})");
    // The arrow kind is asked for twice and the blow has no entry, so three wishes give one record
    // and one message.
    const std::array<BulletType, 3> wanted = {BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET,
                                              BulletType::NORMAL_SINGLE_NO_MAT_BULLET,
                                              BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET};
    DataReport report;
    const BulletData::Table read =
        BulletData::ReadTable(DataRecordReader(table, BulletData::BULLET_DATA_PATH, "", report), wanted);
    EXPECT_EQ(read.size(), 1u);
    EXPECT_EQ(read.count(BulletType::NORMAL_SINGLE_ARROW_MAT_BULLET), 1u);
    // One message in all: neither the repeated wish nor the broken entry that nobody asked for
    // adds another.
    EXPECT_EQ(report.Count(), 1) << report.ToString();
    EXPECT_TRUE(report.Contains("DB/Bullet/BulletDatas: has no entry for NORMAL_SINGLE_NO_MAT_BULLET"));
}

TEST(BulletDataTest, TheWholeTableReportsKeysThatNameNoKind)
{
    Json table = Json::object();
    table["NORMAL_SINGLE_NO_MAT_BULLET"] = MeleeEntry();
    // The body is sound, so the key alone causes the report, and the good entry beside it is still
    // read.
    table["FIREBALL"] = MeleeEntry();
    DataReport report;
    const BulletData::Table read =
        BulletData::ReadWholeTable(DataRecordReader(table, BulletData::BULLET_DATA_PATH, "", report));
    EXPECT_EQ(read.size(), 1u);
    EXPECT_TRUE(report.Contains("FIREBALL: is not a projectile kind")) << report.ToString();
}

TEST(BulletDataTest, AMissingTableFileIsReported)
{
    ScopedBattleTestAssets assets;  // the fixtures hold no projectile table
    DataReport report;
    const std::array<BulletType, 1> wanted = {BulletType::NORMAL_SINGLE_NO_MAT_BULLET};
    EXPECT_TRUE(BulletData::Load(wanted, report).empty());
    EXPECT_TRUE(report.Contains("DB/Bullet/BulletDatas: is missing")) << report.ToString();
}

TEST(BulletDataTest, TheGameTableHoldsEveryKind)
{
    // The game's assets folder is found three levels above the battle test data folder, so moving
    // either folder breaks this test.
    ScopedBattleTestAssets assets(BattleTestDataFolder().parent_path().parent_path().parent_path() / "assets");
    DataReport report;
    std::vector<BulletType> all;
    // The wanted list comes from the enum's name table, so a kind named there without an entry in
    // the game's table fails the test.
    for (const auto& entry : EnumNameTable<BulletType>::entries) all.push_back(entry.value);
    const BulletData::Table table = BulletData::Load(all, report);
    EXPECT_TRUE(report.Empty()) << report.ToString();
    EXPECT_EQ(table.size(), all.size());
}

}  // namespace
