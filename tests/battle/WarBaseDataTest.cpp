/*
 * Checks how commander records become WarBaseData, both from fixture files on disk and from JSON
 * altered in memory. Load takes the whole path through the test assets, while the ReadWarBase
 * helper goes straight to the parsing step, so a test can read the WB_ARMS fixture, change a key
 * and look at the outcome. Each result comes in two parts: an optional record, and a DataReport
 * that collects the problems found. One test also checks which materials a loaded record
 * registers.
 */
#include "battle/WarSystem/WarBase/WarBaseData.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "battle/BattleTestJson.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"
#include "support/RecordingPresentation.h"

namespace {

using Json = nlohmann::ordered_json;

// Uses the type's resource path as the reader's file name, so a problem in the WB_ARMS record
// starts with "DB/WarBase/Datas/WB_ARMS" although no file is opened here.
std::optional<WarBaseData> ReadWarBase(TroopType type, const Json& json, DataReport& report)
{
    return WarBaseData::Read(type, DataRecordReader(json, WarBaseData::ResourcePath(type), "", report));
}

TEST(WarBaseDataTest, LoadsTheFixtureCommander)
{
    ScopedBattleTestAssets assets;
    DataReport report;
    const auto data = WarBaseData::Load(TroopType::WB_ARMS, report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    EXPECT_EQ(data->MType, TroopType::WB_ARMS);
    EXPECT_EQ(data->Name, std::optional<std::string>("WB_ARMS_NAME"));
    EXPECT_TRUE(data->CanMove);
    EXPECT_FALSE(data->IsHidden);
    EXPECT_EQ(data->BType, BulletType::NORMAL_SINGLE_NO_MAT_BULLET);
    EXPECT_EQ(data->IdleMatType, WarMatType::WB_ARMS_NORMAL_MAT);
    EXPECT_EQ(data->StrikeEffectSound, AudioType::ATTACK_COMMON);
    EXPECT_EQ(data->BaseAttr.Live, 1500);
    EXPECT_EQ(data->BaseAttr.AttackablePFPoint, 460);
    EXPECT_FLOAT_EQ(data->BgScale, 1.0f);
    EXPECT_EQ(data->Desc, "WB_ARMS_DESC");

    // The addition is a difference: no live, the threshold moves by -20 per cell of range.
    const TroopAttribute* add = data->GetTroopAttrAdd(TroopType::SWORDSMAN);
    // Must be an ASSERT, because the lines below dereference the pointer and a type without an
    // entry yields null.
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->Attack, 2);
    EXPECT_EQ(add->Defense, 1);
    EXPECT_EQ(add->Live, 0);
    EXPECT_EQ(data->GetTroopAttrAdd(TroopType::ARCHER), nullptr);
}

// The body is prepared for both sides.
TEST(WarBaseDataTest, ResourcesRegisterTheBodyForBothSides)
{
    ScopedBattleTestAssets assets;
    DataReport report;
    const auto data = WarBaseData::Load(TroopType::WB_ARMS, report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    auto mats = std::make_shared<RecordingWarMatRegistry>();
    // The registry is installed globally, so it is taken out again before the check. The local
    // shared pointer keeps the recording readable after that.
    IWarMatManager::Install(mats);
    NullBulletsManager bullets;
    data->RegisterResource(bullets);
    IWarMatManager::Install(nullptr);
    EXPECT_EQ(mats->registered,
              (std::vector<RecordingWarMatRegistry::Registration>{{WarMatType::WB_ARMS_NORMAL_MAT, {1, 2}}}));
}

TEST(WarBaseDataTest, AMissingFileIsNoProblem)
{
    ScopedBattleTestAssets assets;
    DataReport report;
    bool missing = false;
    // An absent file and a broken one both give an empty optional. The missing flag and the empty
    // report are what tell them apart.
    EXPECT_FALSE(WarBaseData::Load(TroopType::WB_CAVALRY, report, &missing).has_value());
    EXPECT_TRUE(missing);
    EXPECT_TRUE(report.Empty());
}

TEST(WarBaseDataTest, AbsentOptionalKeysTakeTheirDefaults)
{
    Json json = ReadFixtureJson("DB/WarBase/Datas/WB_ARMS");
    // Drops all the optional keys at once, so none of the defaults can lean on another optional
    // key being present.
    for (const char* key : {"name", "canMove", "isHidden", "score", "add", "desc", "bgScale"}) json.erase(key);
    DataReport report;
    const auto data = ReadWarBase(TroopType::WB_ARMS, json, report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    EXPECT_FALSE(data->Name.has_value());
    EXPECT_FALSE(data->CanMove);
    EXPECT_FALSE(data->IsHidden);
    EXPECT_EQ(data->Score, 0);
    EXPECT_TRUE(data->TroopsAttrsAddDict.empty());
    EXPECT_EQ(data->Desc, "");
}

TEST(WarBaseDataTest, AHiddenImmobileAnchorNeedsNoSpeed)
{
    Json json = ReadFixtureJson("DB/WarBase/Datas/WB_ARMS");
    json["canMove"] = 0;
    json["isHidden"] = 1;
    // Zero is accepted only because canMove is 0. The "walker without speed" case below sets the
    // same zero on the moving fixture and is refused.
    json["attrs"]["ticksPerGrid"] = 0;
    DataReport report;
    const auto data = ReadWarBase(TroopType::WB_HIDDEN, json, report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    EXPECT_TRUE(data->IsHidden);
    EXPECT_FALSE(data->CanMove);
}

TEST(WarBaseDataTest, BrokenFilesNameFileKeyAndRule)
{
    // breakIt edits a parsed copy of a valid record, and expected is the piece of text the report
    // must contain afterwards.
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* expected;
    };
    // Nested problems carry their index. The fixture's add list has one entry, so pushing a copy
    // of add[0] creates add[1], and the repeat is reported there and not at the first entry.
    const std::vector<Case> cases = {
        {"not an object", [](Json& j) { j = Json::array(); }, "DB/WarBase/Datas/WB_ARMS: must be an object"},
        {"unknown bullet", [](Json& j) { j["bulletType"] = "ARROW"; }, "bulletType: must be one of"},
        {"missing mesh", [](Json& j) { j.erase("meshType"); }, "meshType"},
        {"missing sound", [](Json& j) { j.erase("injuredSound"); }, "injuredSound"},
        {"missing attrs", [](Json& j) { j.erase("attrs"); }, "attrs"},
        {"no life", [](Json& j) { j["attrs"]["live"] = 0; }, "attrs.live: must be at least 1, found 0"},
        {"no interval", [](Json& j) { j["attrs"]["attackInterval"] = 0; }, "attrs.attackInterval: must be at least 1"},
        {"negative range", [](Json& j) { j["attrs"]["range"] = -1; }, "attrs.range: must not be negative"},
        {"walker without speed", [](Json& j) { j["attrs"]["ticksPerGrid"] = 0; },
         "attrs.ticksPerGrid: must be at least 1 for a commander that moves, found 0"},
        {"negative score", [](Json& j) { j["score"] = -5; }, "score: must not be negative, found -5"},
        {"add not a list", [](Json& j) { j["add"] = Json::object(); }, "add: must be"},
        {"add names a type twice", [](Json& j) { j["add"].push_back(j["add"][0]); },
         "add[1].troopType: names SWORDSMAN a second time"},
        {"add with unknown type", [](Json& j) { j["add"][0]["troopType"] = "AXE"; },
         "add[0].troopType: must be one of"},
        {"add carries live", [](Json& j) { j["add"][0]["attrs"]["live"] = 50; },
         "add[0].attrs.live: is not read in an addition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read afresh for each case, so one breakage cannot hide or cause the next one's message.
        Json json = ReadFixtureJson("DB/WarBase/Datas/WB_ARMS");
        c.breakIt(json);
        DataReport report;
        // A reported problem must also withhold the record; a half-read commander is never
        // returned.
        EXPECT_FALSE(ReadWarBase(TroopType::WB_ARMS, json, report).has_value());
        EXPECT_TRUE(report.Contains(c.expected)) << report.ToString();
    }
}

}  // namespace
