#include "battle/WarSystem/BattleDataValidator.h"

#include <sstream>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "battle/BattleTestJson.h"
#include "engine/core/Paths.h"
#include "support/TempFolder.h"

namespace {

std::filesystem::path RealAssets()
{
    // The project's own assets folder, next to tests/.
    return BattleTestDataFolder().parent_path().parent_path().parent_path() / "assets";
}

TEST(BattleDataValidatorTest, TheProjectAssetsPass)
{
    const auto result = BattleDataValidator::ValidateAssets(RealAssets());
    EXPECT_TRUE(result.report.Empty()) << result.report.ToString();
    EXPECT_GE(result.filesChecked, 1);
}

TEST(BattleDataValidatorTest, TheTestFixturesPass)
{
    const auto result = BattleDataValidator::ValidateAssets(BattleTestDataFolder());
    EXPECT_TRUE(result.report.Empty()) << result.report.ToString();
    EXPECT_EQ(result.filesChecked, 8);
}

TEST(BattleDataValidatorTest, TheAssetsFolderIsPutBackAfterwards)
{
    const auto before = engine::Paths::AssetsFolder();
    (void)BattleDataValidator::ValidateAssets(BattleTestDataFolder());
    EXPECT_EQ(engine::Paths::AssetsFolder(), before);
}

TEST(BattleDataValidatorTest, TheBrokenFixtureReportsEachProblemWithFileAndKey)
{
    const auto result = BattleDataValidator::ValidateAssets(BattleTestDataFolder() / "broken");
    const char* expected[] = {
        "DB/Scenes/Campaign 2: background.rows: must be a whole multiple of OAreaRows (3), found 14",
        "DB/Scenes/Campaign 3: troops.opponent[0].type: names PIKEMAN, which has no troop data (DB/TroopDatas/PIKEMAN)",
        "DB/Scenes/Campaign 21: is not a campaign scene record name",
        "DB/TroopDatas/ARCHER: bulletType: must be one of",
        "DB/TroopDatas/AttackMap: is missing",
        "DB/Formations/SQUARE_CLOSE_SWORDSMAN: massingFinishedCount: must be at least 1, found 0",
        "DB/Formations/SQUARE_CLOSE_SWORDSMAN: strategyPosInfos.mtRowsMap[1][2], mtColsMap[1][2]: the step (1, 1)",
        "DB/WarBase/Datas/WB_ARMS: is not valid JSON",
        "DB/Environment/Env_Attr: FOREST.attrAdd_T: lacks the unit types WB_HIDDEN",
        "DB/Environment/Env_Attr: RIVER.attrAdd_B: lacks the projectile types ENV_MAGIC_HEAL_SINGLE_NO_MAT_BULLET",
    };
    for (const char* text : expected) {
        EXPECT_TRUE(result.report.Contains(text)) << "expected: " << text << "\nfound:\n" << result.report.ToString();
    }
    EXPECT_EQ(result.report.Count(), static_cast<int>(std::size(expected))) << result.report.ToString();
}

class ValidatorCopy : public ::testing::Test {
protected:
    // The fixtures with one file replaced.
    void Write(const std::string& resource, const nlohmann::ordered_json& json)
    {
        mFolder.Write(resource + ".json", json.dump(2));
    }
    void CopyFixtures()
    {
        for (const char* resource :
             {"DB/Scenes/Campaign 1", "DB/TroopDatas/SWORDSMAN", "DB/TroopDatas/ARCHER", "DB/TroopDatas/AttackMap",
              "DB/Formations/SQUARE_CLOSE_SWORDSMAN", "DB/WarBase/Datas/WB_ARMS", "DB/WarBase/Datas/WB_ARCHER",
              "DB/Environment/Env_Attr"}) {
            Write(resource, ReadFixtureJson(resource));
        }
    }
    DataReport Validate() { return BattleDataValidator::ValidateAssets(mFolder.path()).report; }

    TempFolder mFolder;
};

TEST_F(ValidatorCopy, CrossReferencesAndCataloguesAreChecked)
{
    struct Case {
        const char* name;
        const char* resource;
        std::function<void(nlohmann::ordered_json&)> change;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a preview formation without data", "DB/Scenes/Campaign 1",
         [](auto& j) { j["formations"]["player"][0]["type"] = "WEDGE_CLOSE_SWORDSMAN"; },
         "DB/Scenes/Campaign 1: formations.player[0].type: names WEDGE_CLOSE_SWORDSMAN, which has no formation data"},
        {"an opponent commander without data", "DB/Scenes/Campaign 1",
         [](auto& j) { j["stageInfos"]["aiWB"] = "WB_CAVALRY"; },
         "DB/Scenes/Campaign 1: stageInfos.aiWB: names WB_CAVALRY, which has no commander data"},
        {"formation troops unlike its catalogue entry", "DB/Formations/SQUARE_CLOSE_SWORDSMAN",
         [](auto& j) {
             j["troopTypes"] = {"ARCHER"};
             j["attrAdds"] = {{"ARCHER", {{"normalTroopAttrAdd", nlohmann::ordered_json::object()}}}};
         },
         "DB/Formations/SQUARE_CLOSE_SWORDSMAN: troopTypes: must be the formation catalogue's troop types (SWORDSMAN)"},
        {"a commander bonus named twice", "DB/WarBase/Datas/WB_ARMS", [](auto& j) { j["add"].push_back(j["add"][0]); },
         "DB/WarBase/Datas/WB_ARMS: add[1].troopType: names SWORDSMAN a second time"},
        {"a commander without its sounds", "DB/WarBase/Datas/WB_ARCHER", [](auto& j) { j.erase("strikeSound"); },
         "DB/WarBase/Datas/WB_ARCHER: strikeSound: is required (a text)"},
        {"a terrain table with an unknown member", "DB/Environment/Env_Attr",
         [](auto& j) { j["SWAMP"] = nlohmann::ordered_json::object(); }, "DB/Environment/Env_Attr: SWAMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyFixtures();
        auto json = ReadFixtureJson(c.resource);
        c.change(json);
        Write(c.resource, json);
        const DataReport report = Validate();
        EXPECT_TRUE(report.Contains(c.expected)) << "expected: " << c.expected << "\nfound:\n" << report.ToString();
    }
}

TEST_F(ValidatorCopy, FilesNoLoaderReadsAreReported)
{
    CopyFixtures();
    Write("DB/TroopDatas/KNIGHT", ReadFixtureJson("DB/TroopDatas/SWORDSMAN"));
    Write("DB/Formations/SQUARE", ReadFixtureJson("DB/Formations/SQUARE_CLOSE_SWORDSMAN"));
    Write("DB/WarBase/Datas/WB_KING", ReadFixtureJson("DB/WarBase/Datas/WB_ARMS"));
    const DataReport report = Validate();
    EXPECT_TRUE(report.Contains("DB/TroopDatas/KNIGHT: is not the data of a troop type of the troop catalogue"));
    EXPECT_TRUE(report.Contains("DB/Formations/SQUARE: is not named after a formation type"));
    EXPECT_TRUE(report.Contains("DB/WarBase/Datas/WB_KING: is not the data of a commander type"));
    EXPECT_EQ(report.Count(), 3) << report.ToString();
}

TEST_F(ValidatorCopy, TheTerrainTableIsRequired)
{
    const DataReport report = Validate();
    EXPECT_TRUE(report.Contains("DB/Environment/Env_Attr: is missing")) << report.ToString();
    EXPECT_EQ(report.Count(), 1);
}

TEST(BattleDataValidatorTest, CommandLineExitCodes)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        const char* out;
        const char* err;
    };
    const std::string data = BattleTestDataFolder().string();
    const std::string broken = (BattleTestDataFolder() / "broken").string();
    const std::vector<Case> cases = {
        {"clean", {data}, 0, "8 battle data files, no problems", ""},
        {"problems", {broken}, 1, "10 problems in", ""},
        {"no folder given", {}, 2, "", "usage: validate-data <assets folder>"},
        {"two folders", {data, data}, 2, "", "usage:"},
        {"an option", {"--strict"}, 2, "", "usage:"},
        {"not a folder", {data + "/README.md"}, 2, "", "is not a folder"},
        {"help", {"--help"}, 0, "usage:", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string_view> args(c.args.begin(), c.args.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(BattleDataValidator::RunCommandLine(args, out, err), c.code);
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    }
}

}  // namespace
