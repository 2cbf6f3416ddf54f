/*
 * Runs BattleDataValidator over assets folders and compares its report, whose lines name the
 * resource, the key inside it and the problem. ValidatorCopy works on a temporary copy of the
 * small fixtures without complete mode; CompleteDataCopy works on a copy of the test battles in
 * complete mode, where missing catalogued files and battles are problems too. Tests that break
 * data write the change into the copy, validate the folder and look for the expected text. The
 * command line is called as a function, so its exit code and both output streams can be checked.
 */
#include "battle/WarSystem/BattleDataValidator.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "battle/BattleTestJson.h"
#include "engine/core/resources/Paths.h"
#include "support/BrokenJson.h"
#include "support/TempFolder.h"

namespace {

// Three steps up from the fixture folder lead to the project folder, so moving the fixtures to
// another depth breaks this path.
std::filesystem::path RealAssets()
{
    // The project's own assets folder, next to tests/.
    return BattleTestDataFolder().parent_path().parent_path().parent_path() / "assets";
}

// The campaign's 20 battles are authored apart from the rules that check them; until the last one
// is in, the game's data cannot be complete.
bool CampaignAuthored()
{
    // Only the last record is looked for. Once it exists, a gap among the earlier battles no
    // longer skips the test but fails it, because complete mode reports the missing battle.
    return std::filesystem::exists(RealAssets() / "DB" / "Scenes" / "Campaign 20.json");
}

TEST(BattleDataValidatorTest, TheProjectAssetsPass)
{
    if (!CampaignAuthored()) GTEST_SKIP() << "the campaign's 20 battles are not all in assets/DB/Scenes yet";
    // The game's own data must be complete: every catalogued type has its file, every battle its
    // record and script, and the campaign its rules.
    const auto result = BattleDataValidator::ValidateAssets(RealAssets(), {.complete = true});
    EXPECT_TRUE(result.report.Empty()) << result.report.ToString();
    // An empty report alone would also come from a run that read nothing.
    EXPECT_GE(result.filesChecked, 1);
    const std::filesystem::path assets = RealAssets();
    // native() returns a reference to the string inside assets, and the view points into it. That
    // is why the path is kept in a variable: a view into a temporary would dangle before
    // RunCommandLine reads it.
    const std::vector<std::string_view> args = {"--complete", assets.native()};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(BattleDataValidator::RunCommandLine(args, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("no problems"), std::string::npos) << out.str();
}

TEST(BattleDataValidatorTest, TheTestFixturesPass)
{
    const auto result = BattleDataValidator::ValidateAssets(BattleTestDataFolder());
    EXPECT_TRUE(result.report.Empty()) << result.report.ToString();
    // The scene record, its opponent script and the unit, formation, commander and terrain data.
    EXPECT_EQ(result.filesChecked, 9);
}

TEST(BattleDataValidatorTest, TheAssetsFolderIsPutBackAfterwards)
{
    const auto before = engine::Paths::AssetsFolder();
    (void)BattleDataValidator::ValidateAssets(BattleTestDataFolder());
    // The assets folder is shared by the whole process, so a validation that left its own folder
    // in place would make later tests load their data from there.
    EXPECT_EQ(engine::Paths::AssetsFolder(), before);
}

TEST(BattleDataValidatorTest, TheBrokenFixtureReportsEachProblemWithFileAndKey)
{
    const auto result = BattleDataValidator::ValidateAssets(BattleTestDataFolder() / "broken");
    // Beginnings or parts of lines are enough here, since Contains looks for the text within the
    // report. In the first one, 14 rows are four areas of 3 with 2 left over.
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
    // Contains shows that the expected lines are present, and the equal count shows that there are
    // no others. A further defect in the broken folder needs its line in the list, and the "10
    // problems in" of CommandLineExitCodes has to change with it.
    EXPECT_EQ(result.report.Count(), static_cast<int>(std::size(expected))) << result.report.ToString();
}

// The folder starts empty for each test, because gtest builds a new fixture object every time.
// Within one test, files stay until they are overwritten or removed, so a loop over cases has to
// undo what the case before it did.
class ValidatorCopy : public ::testing::Test {
protected:
    // The fixtures with one file replaced.
    void Write(const std::string& resource, const nlohmann::ordered_json& json)
    {
        mFolder.Write(resource + ".json", json.dump(2));
    }
    // Writes eight of the nine fixture files; the opponent script is left out, which is no problem
    // outside complete mode. It restores these eight but does not remove files that a test has
    // added.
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
    // Every change leaves valid JSON, so the problem found comes from the checks on content:
    // references to other files, agreement with the catalogue, duplicates, required keys and
    // unknown keys.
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
             // Replaced together with troopTypes, so that the two agree with each other and the
             // record differs from the catalogue alone.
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
        // Each case alters one of the files written here, so writing all of them again removes the
        // change of the previous case.
        CopyFixtures();
        auto json = ReadFixtureJson(c.resource);
        c.change(json);
        Write(c.resource, json);
        const DataReport report = Validate();
        // Only the expected text is looked for; a change may bring further lines without failing
        // the case.
        EXPECT_TRUE(report.Contains(c.expected)) << "expected: " << c.expected << "\nfound:\n" << report.ToString();
    }
}

TEST_F(ValidatorCopy, FilesNoLoaderReadsAreReported)
{
    CopyFixtures();
    // The three strays are copies of valid data, so their names are the only thing to report. The
    // count of 3 below confirms that their contents add nothing.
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
    // CopyFixtures is not called, so the folder holds no data at all. The terrain table is the one
    // file that is demanded even outside complete mode, hence a single line.
    const DataReport report = Validate();
    EXPECT_TRUE(report.Contains("DB/Environment/Env_Attr: is missing")) << report.ToString();
    EXPECT_EQ(report.Count(), 1);
}

// A copy of the test battles' complete data with one change, checked in complete mode.
class CompleteDataCopy : public ::testing::Test {
public:
    using Json = nlohmann::ordered_json;

    // A fresh copy of the game's data.
    // One change to a fresh copy and the lines its report must hold.
    struct Case {
        const char* name;
        // Receives the fixture and not one JSON value, so that a case can also remove files, add
        // them or change several.
        std::function<void(CompleteDataCopy&)> change;
        // Each text must occur in the report. Their number is not compared with the report's,
        // which holds other lines as well.
        std::vector<const char*> expected;
    };

    // A fresh copy of the game's data (with its sounds when withSounds).
    void Reset() const
    {
        // Both folders are removed before copying: files added by an earlier case would otherwise
        // remain, and a copy without an overwrite option fails on files that already exist.
        for (const char* folder : {"DB", "Sounds"}) {
            std::filesystem::remove_all(mFolder.path() / folder);
            // The check comes after the removal, so sounds from an earlier copy are gone even when
            // none are wanted now. Building a std::string makes this a comparison of text and not
            // of pointers.
            if (folder == std::string("Sounds") && !withSounds) continue;
            std::filesystem::copy(TestBattlesAssets() / folder, mFolder.path() / folder,
                                  std::filesystem::copy_options::recursive);
        }
    }
    // Runs each case on its own fresh copy. The report is never expected to be otherwise empty:
    // the test battles are only 3 of the 20 and break the campaign's order, so complete mode has
    // lines for them in every case.
    void ExpectEach(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Reset();
            c.change(*this);
            const DataReport report = Validate();
            for (const char* expected : c.expected) {
                EXPECT_TRUE(report.Contains(expected)) << "expected: " << expected << "\nfound:\n" << report.ToString();
            }
        }
    }
    Json Read(const std::string& resource) const
    {
        std::ifstream stream(mFolder.path() / (resource + ".json"), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        // With exceptions turned off, text that cannot be parsed gives a discarded value instead
        // of throwing. A missing file reads as empty text and ends the same way.
        return Json::parse(text, nullptr, false);
    }
    void Write(const std::string& resource, const Json& json) const { mFolder.Write(resource + ".json", json.dump(2)); }
    // Removing a file that does not exist is no error here, so a misspelt resource shows up only
    // through the missing report line.
    void Remove(const std::string& resource) const { std::filesystem::remove(mFolder.path() / (resource + ".json")); }
    DataReport Validate() const
    {
        return BattleDataValidator::ValidateAssets(mFolder.path(), {.complete = true}).report;
    }

    TempFolder mFolder;
    // Read by Reset at each call, so a test has to set it before its first Reset or ExpectEach.
    bool withSounds = false;
};

TEST_F(CompleteDataCopy, CrossFileRulesOfProjectilesSpellsScriptsAndThePattern)
{
    // Turns a change to one JSON file into a change to the copy: read, alter, write back. The
    // inner function captures by value because it is stored in the table and runs long after edit
    // has returned.
    const auto edit = [](const char* resource, std::function<void(Json&)> change) {
        return [resource, change](CompleteDataCopy& copy) {
            Json json = copy.Read(resource);
            change(json);
            copy.Write(resource, json);
        };
    };
    const auto patternOf = [](int reach, int value0) {
        Json data = Json::array();
        for (int r = -reach; r <= reach; ++r) {
            Json line = Json::array();
            // The value depends on the ring, the larger of the row and column distances from the
            // centre: 500 in the middle, 480 around it, and 400 at distance 5. The ends of each
            // line therefore lie on the outermost ring or nearer to its corners, never beyond
            // reach.
            for (int c = -reach; c <= reach; ++c) line.push_back(500 - 20 * std::max(std::abs(r), std::abs(c)));
            data.push_back(line);
        }
        // This corner lies at distance reach. With reach 5 its proper value is 400, so 0 and 420
        // are both wrong; with reach 4 it is 500 - 80 = 420, so passing 420 leaves the values
        // right and only the size too small.
        data[0][0] = value0;
        // The centre plus reach cells on either side: reach 5 gives 11 rows and columns, reach 4
        // gives 9.
        return Json{{"rows", 2 * reach + 1}, {"cols", 2 * reach + 1}, {"data", data}};
    };
    // One change can surface in several files: dropping the arrow entry is reported for the
    // archer, for the commander who uses it and for the table itself. The old effect spelling is
    // checked by the start and the end of its message, so the list of names in between is free to
    // change. The narrow pattern is measured against a reach of 3 + 0 + 1 + 1 = 5, which needs 2 *
    // 5 + 1 = 11 rows.
    const std::vector<Case> cases = {
        {"a projectile kind named by troops has no entry",
         edit("DB/Bullet/BulletDatas", [](Json& j) { j.erase("NORMAL_SINGLE_ARROW_MAT_BULLET"); }),
         {"DB/TroopDatas/ARCHER: bulletType: names NORMAL_SINGLE_ARROW_MAT_BULLET, which has no entry in "
          "DB/Bullet/BulletDatas",
          "DB/WarBase/Datas/WB_ARCHER: bulletType: names NORMAL_SINGLE_ARROW_MAT_BULLET, which has no entry",
          "DB/Bullet/BulletDatas: has no entry for NORMAL_SINGLE_ARROW_MAT_BULLET; every projectile kind needs one"}},
        {"a spell's projectile kind has no entry",
         edit("DB/Bullet/BulletDatas", [](Json& j) { j.erase("ENV_MAGIC_ROCK_SINGLE_NO_MAT_BULLET"); }),
         {"DB/Magics/ROCK: bullet: names ENV_MAGIC_ROCK_SINGLE_NO_MAT_BULLET, which has no entry"}},
        {"a key of the table names no kind",
         edit("DB/Bullet/BulletDatas", [](Json& j) { j["FIREBALL"] = j["ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET"]; }),
         {"DB/Bullet/BulletDatas: FIREBALL: is not a projectile kind"}},
        {"a commander whose blow heals",
         edit("DB/WarBase/Datas/WB_ARMS", [](Json& j) { j["bulletType"] = "ENV_MAGIC_HEAL_SINGLE_NO_MAT_BULLET"; }),
         {"DB/WarBase/Datas/WB_ARMS: bulletType: names ENV_MAGIC_HEAL_SINGLE_NO_MAT_BULLET, which lands with "
          "ENV_HEAL_SINGLE_GRID"}},
        {"a formation's troop type without its file",
         [](CompleteDataCopy& copy) { copy.Remove("DB/TroopDatas/PAVISER"); },
         {"DB/TroopDatas/PAVISER: is missing; every catalogued troop type needs its data",
          "DB/Formations/SQUARE_CLOSE_PAVISER: troopTypes[0]: names PAVISER, which has no troop data",
          "DB/Formations/MIX_BA_GUA_01_PAVISER_SWORDSMAN_PIKEMAN: troopTypes[0]: names PAVISER"}},
        {"a catalogued formation without its file",
         [](CompleteDataCopy& copy) { copy.Remove("DB/Formations/WEDGE_CAVALRY"); },
         {"DB/Formations/WEDGE_CAVALRY: is missing; every catalogued formation type needs its data"}},
        {"a catalogued spell without its file",
         [](CompleteDataCopy& copy) { copy.Remove("DB/Magics/HEAL"); },
         {"DB/Magics/HEAL: is missing; every catalogued spell type needs its data"}},
        {"a catalogued commander without its file",
         [](CompleteDataCopy& copy) { copy.Remove("DB/WarBase/Datas/WB_CAVALRY"); },
         {"DB/WarBase/Datas/WB_CAVALRY: is missing; every catalogued commander type needs its data"}},
        {"the projectile table is missing",
         [](CompleteDataCopy& copy) { copy.Remove("DB/Bullet/BulletDatas"); },
         {"DB/Bullet/BulletDatas: is missing; no projectile can fire"}},
        {"a spell effect in an old spelling",
         edit("DB/Magics/ROCK", [](Json& j) { j["effect"] = "MAGIC_ROCK_EFFECT_OLD"; }),
         {"DB/Magics/ROCK: effect: must be one of GET_REWARDS_PARTICLE, ",
          "found \"MAGIC_ROCK_EFFECT_OLD\"; write \"MAGIC_ROCK_EFFECT_EMITTER\" instead"}},
        {"a stray spell file",
         [](CompleteDataCopy& copy) { copy.Write("DB/Magics/ICE", copy.Read("DB/Magics/FIRE")); },
         {"DB/Magics/ICE: is not the data of a spell of the spell catalogue"}},
        {"a commander addition for a type outside the troop catalogue",
         edit("DB/WarBase/Datas/WB_ARMS", [](Json& j) { j["add"][0]["troopType"] = "AXEMAN"; }),
         {"DB/WarBase/Datas/WB_ARMS: add[0].troopType: names AXEMAN, which is not in the troop catalogue"}},
        {"an opponent script naming a type without data",
         edit("DB/AI/Campaign 1", [](Json& j) { j["items"]["troops"].push_back("AXEMAN"); }),
         {"DB/AI/Campaign 1: items.troops[2]: names AXEMAN, which has no troop data (DB/TroopDatas/AXEMAN)"}},
        {"an opponent script without behaviours",
         edit("DB/AI/Campaign 2", [](Json& j) { j.erase("behaviours"); }),
         {"DB/AI/Campaign 2: behaviours"}},
        {"a scene without its opponent script",
         [](CompleteDataCopy& copy) { copy.Remove("DB/AI/Campaign 3"); },
         {"DB/AI/Campaign 3: is missing; the computer opponent of \"Campaign 3\" needs its script"}},
        {"a script of no scene",
         [](CompleteDataCopy& copy) { copy.Write("DB/AI/Campaign 21", copy.Read("DB/AI/Campaign 1")); },
         {"DB/AI/Campaign 21: belongs to no scene record"}},
        {"a zero in the pattern",
         [patternOf](CompleteDataCopy& copy) { copy.Write("DB/TroopDatas/AttackMap", patternOf(5, 0)); },
         {"DB/TroopDatas/AttackMap: data[0][0]: must be above 0"}},
        {"a pattern value off its ring",
         [patternOf](CompleteDataCopy& copy) { copy.Write("DB/TroopDatas/AttackMap", patternOf(5, 420)); },
         {"DB/TroopDatas/AttackMap: data[0][0]: must be at least 400 and below 420 at distance 5"}},
        {"a pattern too narrow for the longest reach",
         [patternOf](CompleteDataCopy& copy) { copy.Write("DB/TroopDatas/AttackMap", patternOf(4, 420)); },
         {"DB/TroopDatas/AttackMap: rows: must be at least 11 (2R + 1 for the longest reach R = 5: ARCHER, range 3 + "
          "commander 0 + formation 1 + terrain 1), found 9"}},
    };
    ExpectEach(cases);
}

// Each campaign rule of a scene record, broken once in the fixture's record (battle 1, lowest total
// 0, or renumbered to reach a later total).
TEST_F(ValidatorCopy, TheCampaignRulesOfARecord)
{
    using Json = nlohmann::ordered_json;
    struct Case {
        const char* name;
        int battle;  // the record is written as "Campaign <battle>"
        std::function<void(Json&)> change;
        const char* expected;  // empty: no problem
    };
    // Sets both extra star conditions with their targets. Targets are texts even when they stand
    // for numbers, which is why the cases can try "2.5" and "ten".
    const auto stars = [](const char* s1, const char* s1v, const char* s2, const char* s2v) {
        return [=](Json& j) {
            j["stageInfos"]["s1"] = s1;
            j["stageInfos"]["s1v"] = s1v;
            j["stageInfos"]["s2"] = s2;
            j["stageInfos"]["s2v"] = s2v;
        };
    };
    // Makes the record an assault of the given length and asks for a win within target days. The
    // second condition stays as the fixture has it.
    const auto assault = [](int days, const char* target) {
        return [=](Json& j) {
            j["warType"] = "ASSAULT";
            j["warValue"] = days;
            j["stageInfos"]["s1"] = "V_IN_DAYS";
            j["stageInfos"]["s1v"] = target;
        };
    };
    // The lowest total a player can have before a battle is its number minus one. Archers unlock
    // at 4 stars, so battle 4 with a lowest total of 3 is refused and battle 5 with 4 is accepted.
    // The troop type given as a formation is tried in battle 20, so that an unlock limit cannot be
    // the reason. Limits are tested from both sides: life targets 1 and 99 pass and 100 fails, and
    // 29 days pass in an assault of 30 while 30 days fail.
    const std::vector<Case> cases = {
        {"the fixture as it stands", 1, [](Json&) {}, ""},
        {"two conditions of one kind", 1, stars("CASUALTIES", "10", "CASUALTIES", "20"),
         "stageInfos.s2: repeats the condition of s1 (CASUALTIES); the two extra stars need different conditions"},
        {"a day count of 0", 1, stars("V_IN_DAYS", "0", "KILLER", "5"),
         "stageInfos.s1v: the V_IN_DAYS target \"0\" must be a whole number of at least 1"},
        {"losses as a fraction", 1, stars("V_IN_DAYS", "30", "CASUALTIES", "2.5"),
         "stageInfos.s2v: the CASUALTIES target \"2.5\" must be a whole number of at least 1"},
        {"kills as a word", 1, stars("KILLER", "ten", "NO_FORMATION", "0"),
         "stageInfos.s1v: the KILLER target \"ten\" must be a whole number of at least 1"},
        {"commander life as a fraction of one", 1, stars("WB_LIVE", "0.5", "KILLER", "5"),
         "stageInfos.s1v: the WB_LIVE target \"0.5\" must be a number from 1 to 99 (per cent of life)"},
        {"commander life of 100", 1, stars("KILLER", "5", "WB_LIVE", "100"),
         "stageInfos.s2v: the WB_LIVE target \"100\" must be a number from 1 to 99"},
        {"commander life at both ends", 1, stars("WB_LIVE", "1", "KILLER", "99"), ""},
        {"a troop outside the catalogue", 1, stars("SUPER_TROOPS", "AXEMAN", "KILLER", "5"),
         "stageInfos.s1v: the SUPER_TROOPS target \"AXEMAN\" is no troop the player commands"},
        {"an obstacle as the troop", 1, stars("SUPER_TROOPS", "OBSTACLE_DOOR", "KILLER", "5"),
         "the SUPER_TROOPS target \"OBSTACLE_DOOR\" is no troop the player commands"},
        {"archers before they are unlocked", 4, stars("SUPER_TROOPS", "ARCHER", "KILLER", "5"),
         "DB/Scenes/Campaign 4: stageInfos.s1v: the SUPER_TROOPS target \"ARCHER\" is unlocked at 4 stars, above "
         "the battle's lowest total of 3"},
        {"archers once unlocked", 5, stars("SUPER_TROOPS", "ARCHER", "KILLER", "5"), ""},
        {"a formation before it is unlocked", 2, stars("KILLER", "5", "SUPER_FORMATION", "THREE_LINES_V_CAVALRY"),
         "DB/Scenes/Campaign 2: stageInfos.s2v: the SUPER_FORMATION target \"THREE_LINES_V_CAVALRY\" is unlocked "
         "at 14 stars, above the battle's lowest total of 1"},
        {"the first formation at one star", 2, stars("KILLER", "5", "SUPER_FORMATION", "THREE_LINES_CAVALRY"), ""},
        {"a troop type as the formation", 20, stars("KILLER", "5", "SUPER_FORMATION", "CAVALRY"),
         "the SUPER_FORMATION target \"CAVALRY\" is no formation the player commands"},
        {"days in a wave battle", 1,
         [](Json& j) {
             // The stars are left alone: the fixture already asks for a win within 30 days, and
             // that condition becomes impossible once the battle is fought in waves.
             j["warType"] = "DEFENCE_WAVES";
             j["warValue"] = 3;
         },
         "stageInfos.s1v: the V_IN_DAYS target \"30\" cannot be met: a wave battle's commander is the hidden "
         "anchor, which cannot be killed"},
        {"days at an assault's time limit", 1, assault(30, "30"),
         "stageInfos.s1v: the V_IN_DAYS target \"30\" must lie below the assault's \"warValue\" of 30 days, after "
         "which it is a draw"},
        {"days inside an assault's time limit", 1, assault(30, "29"), ""},
        {"no terrain list", 1, [](Json& j) { j.erase("terrainList"); },
         "terrainList: is missing or empty; the campaign map decorates the battle's place with it"},
        {"an empty terrain list", 1, [](Json& j) { j["terrainList"] = Json::array(); },
         "terrainList: is missing or empty"},
        {"no start points", 1, [](Json& j) { j.erase("pointsInfos"); }, "pointsInfos"},
    };
    // Once is enough, since the cases touch nothing outside DB/Scenes.
    CopyFixtures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases write under different battle numbers, so a record left by an earlier case
        // would be checked again beside the new one.
        std::filesystem::remove_all(mFolder.path() / "DB" / "Scenes");
        Json scene = ReadFixtureJson("DB/Scenes/Campaign 1");
        c.change(scene);
        // The battle number comes from the file name, so the same record can be tested at a later
        // point of the campaign.
        Write("DB/Scenes/Campaign " + std::to_string(c.battle), scene);
        const DataReport report = Validate();
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(report.Empty()) << report.ToString();
            continue;
        }
        // The record must break one rule and no other, so a case that sets s1 also has to give s2
        // a valid, different condition.
        EXPECT_EQ(report.Count(), 1) << report.ToString();
        EXPECT_TRUE(report.Contains(c.expected)) << "expected: " << c.expected << "\nfound:\n" << report.ToString();
        const std::string file = "DB/Scenes/Campaign " + std::to_string(c.battle) + ": ";
        // As the report holds one line, this proves that the expected text and the file name stand
        // in the same line.
        EXPECT_TRUE(report.Contains(file)) << report.ToString();
    }
}

TEST_F(ValidatorCopy, APartialFolderStillChecksTheKindsItsUnitsName)
{
    CopyFixtures();
    // The fixtures name both troop kinds; a table holding only one of them is incomplete.
    Write("DB/Bullet/BulletDatas", nlohmann::ordered_json::parse(R"({"NORMAL_SINGLE_NO_MAT_BULLET":
        {"attackStyle": "NORMAL_SINGLE", "flightSpeed": 0, "haveFlyEffect": 0, "allowError": 0}})"));
    const DataReport report = Validate();
    EXPECT_TRUE(
        report.Contains("DB/TroopDatas/ARCHER: bulletType: names NORMAL_SINGLE_ARROW_MAT_BULLET, which has "
                        "no entry in DB/Bullet/BulletDatas"))
        << report.ToString();
    EXPECT_TRUE(report.Contains("DB/WarBase/Datas/WB_ARCHER: bulletType: names NORMAL_SINGLE_ARROW_MAT_BULLET"));
    // One line for the troop and one for the commander. The table's own line about a kind without
    // an entry, seen in the complete data test, does not appear here, because a partial folder
    // need not cover every projectile kind.
    EXPECT_EQ(report.Count(), 2) << report.ToString();
}

TEST_F(ValidatorCopy, BrokenFilesFailTheCommandLineWithTheirPlace)
{
    struct Case {
        std::string name;
        const char* resource;
        std::string text;
        // Parts of one problem line.
        std::vector<std::string> problem;
    };
    // Built at run time, because the broken texts come from a shared list and the oversized ones
    // are made from the fixtures.
    std::vector<Case> cases;
    for (const BrokenJson& broken : BrokenJsonTexts()) {
        cases.push_back(
            {broken.name, "DB/TroopDatas/SWORDSMAN", broken.text, {"SWORDSMAN: is not valid JSON: ", broken.reason}});
    }
    // Sizes are checked against the data before anything is allocated for them.
    const auto oversized = [&](const char* name, const char* resource, const char* key, const char* problem) {
        nlohmann::ordered_json json = ReadFixtureJson(resource);
        // Two billion still fits a signed 32-bit integer, whose maximum is 2147483647, so the
        // number reads without trouble and the limit on the field has to refuse it.
        json[key] = 2000000000;
        cases.push_back({name, resource, json.dump(), {problem}});
    };
    oversized("a pattern two billion cells wide", "DB/TroopDatas/AttackMap", "cols",
              "AttackMap: cols: must be at most 1024 (the longest battlefield side), found 2000000000");
    oversized("two billion units to a deployment", "DB/TroopDatas/SWORDSMAN", "units",
              "SWORDSMAN: units: must be at most 300, found 2000000000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyFixtures();
        mFolder.Write(std::string(c.resource) + ".json", c.text);
        // The argument is a view, so the text of the path is kept in a variable that outlives the
        // call.
        const std::string folder = mFolder.path().string();
        const std::vector<std::string_view> args = {folder};
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(BattleDataValidator::RunCommandLine(args, out, err), 1);
        std::istringstream lines(out.str());
        std::string line;
        bool found = false;
        while (!found && std::getline(lines, line)) {
            // rfind with position 0 can match only at the start of the line, so this asks whether
            // the line begins with the resource. All parts must then occur in that same line;
            // parts spread over different lines do not count.
            found = line.rfind(c.resource, 0) == 0 &&
                    std::all_of(c.problem.begin(), c.problem.end(),
                                [&](const std::string& part) { return line.find(part) != std::string::npos; });
        }
        EXPECT_TRUE(found) << out.str();
    }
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
    // The fixtures without the terrain table: one problem.
    TempFolder copy;
    // The whole DB folder is copied, opponent script included, so removing the terrain table
    // leaves 8 of the 9 files that the clean case counts.
    std::filesystem::copy(BattleTestDataFolder() / "DB", copy.path() / "DB", std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy.path() / "DB/Environment/Env_Attr.json");
    // The exit code is 0 for clean data and for help, 1 when the data has problems and 2 when the
    // arguments cannot be used. Problems and help go to the output stream, wrong usage to the
    // error stream. The same fixtures pass on their own and fail with --complete, because they
    // hold only a few of the catalogued types.
    const std::vector<Case> cases = {
        {"clean", {data}, 0, "9 battle data files, no problems", ""},
        {"complete data holds 20 battles",
         {"--complete", TestBattlesAssets().string()},
         1,
         "DB/Scenes/Campaign 4: is missing; the campaign has 20 battles, each with its scene record and opponent "
         "script",
         ""},
        {"fixtures are not complete", {"--complete", data}, 1, "is missing; every catalogued troop type", ""},
        {"problems", {broken}, 1, "10 problems in", ""},
        {"one problem", {copy.path().string()}, 1, ": 1 problem in 8 battle data files", ""},
        {"no folder given", {}, 2, "", "usage: validate-data [--complete] <assets folder>"},
        {"only the option", {"--complete"}, 2, "", "usage:"},
        {"two folders", {data, data}, 2, "", "usage:"},
        {"an option", {"--strict"}, 2, "", "usage:"},
        {"not a folder", {data + "/README.md"}, 2, "", "is not a folder"},
        {"help", {"--help"}, 0, "usage:", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The views point into the strings of the case, which lives as long as the table.
        std::vector<std::string_view> args(c.args.begin(), c.args.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(BattleDataValidator::RunCommandLine(args, out, err), c.code);
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    }
}

}  // namespace

// The campaign as a whole, in complete mode: the test battles break its order (battle 1 is a normal
// battle, battle 3 a wave battle) and hold 3 of its 20 battles.
TEST_F(CompleteDataCopy, TheCampaignsOrderAndItsTwentyBattles)
{
    // Copies the scene record and its opponent script together; a record on its own would add a
    // line about the missing script, which is what the last case below does on purpose.
    const auto copyAs = [](const char* from, const char* to) {
        return [=](CompleteDataCopy& copy) {
            for (const char* folder : {"DB/Scenes/", "DB/AI/"})
                copy.Write(std::string(folder) + to, copy.Read(std::string(folder) + from));
        };
    };
    const auto kind = [](const char* resource, const char* warType, int warValue) {
        return [=](CompleteDataCopy& copy) {
            Json json = copy.Read(resource);
            json["warType"] = warType;
            json["warValue"] = warValue;
            // A wave battle's commander is the hidden anchor. A record that is turned from waves
            // into another kind needs a real commander in its place, as battle 3 does further
            // down.
            if (std::string(warType) != "DEFENCE_WAVES") json["stageInfos"]["aiWB"] = "WB_ARMS";
            copy.Write(resource, json);
        };
    };
    // The first case changes nothing and shows which rules the test battles break. The second
    // relies on battle 2 being an assault, so that its copy gives battle 12 the wrong kind.
    ExpectEach({
        {"the test battles as they stand",
         [](CompleteDataCopy&) {},
         {"DB/Scenes/Campaign 1: warType: is NORMAL; battle 1 must be an ASSAULT",
          "DB/Scenes/Campaign 3: warType: is DEFENCE_WAVES; no battle before battle 12 may be a wave battle",
          "DB/Scenes/Campaign 20: is missing; the campaign has 20 battles",
          "DB/AI/Campaign 20: is missing; the computer opponent of \"Campaign 20\" needs its script"}},
        {"battle 12 an assault",
         copyAs("Campaign 2", "Campaign 12"),
         {"DB/Scenes/Campaign 12: warType: is ASSAULT; battle 12 must be the first DEFENCE_WAVES battle"}},
        {"a record without its script",
         [](CompleteDataCopy& copy) { copy.Write("DB/Scenes/Campaign 7", copy.Read("DB/Scenes/Campaign 2")); },
         {"DB/AI/Campaign 7: is missing; the computer opponent of \"Campaign 7\" needs its script"}},
    });
    // The rules hold once the battles obey them: none of their lines is left.
    Reset();
    // Each call builds a change and applies it at once to this fixture. Battle 1 becomes the
    // assault it has to be, and battle 3 stops being a wave battle before battle 12.
    kind("DB/Scenes/Campaign 1", "ASSAULT", 150)(*this);
    kind("DB/Scenes/Campaign 3", "ASSAULT", 150)(*this);
    copyAs("Campaign 3", "Campaign 12")(*this);
    Json waves = Read("DB/Scenes/Campaign 12");
    waves["warType"] = "DEFENCE_WAVES";
    waves["warValue"] = 3;
    // Battle 12 is a copy of battle 3 after that became an assault with a visible commander, so
    // the kind, the number of waves and the hidden anchor all have to be set again.
    waves["stageInfos"]["aiWB"] = "WB_HIDDEN";
    Write("DB/Scenes/Campaign 12", waves);
    const DataReport report = Validate();
    // Only lines about the kind of battle are ruled out. The report is not empty, since most of
    // the 20 battles are still absent.
    EXPECT_FALSE(report.Contains("warType:")) << report.ToString();
}

TEST_F(CompleteDataCopy, TheSoundTableIsCheckedAgainstTheDataAndThePackagedClips)
{
    // Set before anything is copied, as the packaged clips are part of what this test checks.
    withSounds = true;
    // Does for the sound table what edit does for any file in the test of cross-file rules.
    const auto table = [](std::function<void(Json&)> change) {
        return [change](CompleteDataCopy& copy) {
            Json json = copy.Read("DB/WarEffectSounds");
            change(json);
            copy.Write("DB/WarEffectSounds", json);
        };
    };
    // An entry can be wrong in itself and also for those who name it: the emptied ATTACK_ARCHER
    // list gives a line for the table and one for the commander. ORDER_SUCCESS is needed although
    // no data file names it. The unpackaged clip is reported at index 2 because it is appended to
    // a list of two. The tap sound is looked for as a file and not through the table.
    const std::vector<Case> cases = {
        {"a type the data name has no entry",
         table([](Json& j) { j.erase("INJURED_WOOD"); }),
         {"DB/TroopDatas/OBSTACLE_DOOR: injuredSound: names INJURED_WOOD, which has no usable entry in "
          "DB/WarEffectSounds; it plays nothing"}},
        {"a commander's strike sound has an empty list",
         table([](Json& j) { j["ATTACK_ARCHER"] = Json::array(); }),
         {"DB/WarEffectSounds: ATTACK_ARCHER: must name at least one clip, found an empty list",
          "DB/WarBase/Datas/WB_ARCHER: strikeSound: names ATTACK_ARCHER, which has no usable entry"}},
        {"the order sound, which no data file names",
         table([](Json& j) { j.erase("ORDER_SUCCESS"); }),
         {"DB/WarEffectSounds: names ORDER_SUCCESS, which has no usable entry"}},
        {"a clip that is not packaged",
         table([](Json& j) { j["ATTACK_COMMON"].push_back("War/NOPE"); }),
         {"DB/WarEffectSounds: ATTACK_COMMON[2]: names the clip \"Sounds/War/NOPE\", which is not packaged"}},
        {"a key that is no sound type",
         table([](Json& j) { j["FOOTSTEP"] = Json::array({"War/ATTACK_COMMON_1"}); }),
         {"DB/WarEffectSounds: FOOTSTEP: "}},
        {"a clip name that is no text",
         table([](Json& j) { j["INJURED_COMMON"][0] = 3; }),
         {"DB/WarEffectSounds: INJURED_COMMON[0]: must be a clip name, found 3"}},
        {"the table is missing",
         [](CompleteDataCopy& copy) { copy.Remove("DB/WarEffectSounds"); },
         {"DB/WarEffectSounds: is missing; the battle plays no sounds"}},
        {"the tap is missing",
         [](CompleteDataCopy& copy) { std::filesystem::remove(copy.mFolder.path() / "Sounds/TAP.wav"); },
         {"Sounds/TAP: is missing; the buttons tap silently"}},
    };
    // The unchanged copy is checked before the cases. A sound problem already present could make a
    // case pass without its change having any effect, so the assertion ends the test at that
    // point.
    Reset();
    // The copy holds no materials; its sounds alone are clean.
    ASSERT_FALSE(Validate().Contains("Sound")) << Validate().ToString();
    ExpectEach(cases);
}
