/*
 * Checks that a scene record is read from JSON into typed fields, that optional keys get defaults,
 * and that a broken record is refused with messages naming the file, the key and the rule. The
 * tests start from one fixture record, usually change a few keys in a copy, and hand it to the
 * reader with a fresh DataReport. A refusal shows as an empty optional, and its reasons stand in
 * the report, which gathers several problems in one pass.
 */
#include "battle/WarSystem/WarSceneRecord.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestJson.h"

namespace {

using Json = nlohmann::ordered_json;
// Serves both as the path of the fixture and as the prefix of the reader's messages, so some
// expected texts below repeat it.
constexpr const char* kFile = "DB/Scenes/Campaign 1";

// Returns the JSON by value, so a test can erase or overwrite keys without spoiling the start of
// another case.
Json Fixture()
{
    return ReadFixtureJson(kFile);
}

// The record's name is handed in beside the JSON. An empty result means the record was refused,
// and report then says why.
std::optional<WarSceneRecord> ReadRecord(const Json& json, DataReport& report)
{
    return WarSceneRecord::Read(json, "Campaign 1", kFile, report);
}

TEST(WarSceneRecordTest, ReadsTheFixtureRecordWhole)
{
    DataReport report;
    const auto record = ReadRecord(Fixture(), report);
    // This has to stop the test, since reading through an empty optional in the lines below would
    // be undefined. The report is printed to show what was refused.
    ASSERT_TRUE(record.has_value()) << report.ToString();
    EXPECT_EQ(record->Name, "Campaign 1");
    EXPECT_EQ(record->CurWarType, WarType::NORMAL);
    EXPECT_TRUE(record->EnableReinforce());
    EXPECT_EQ(record->MaxTroops, 60);

    const auto& bg = record->BG;
    EXPECT_EQ(bg.Rows, 12);
    EXPECT_EQ(bg.Cols, 12);
    // SRectHeight is a size in cells, while OAreaRows and OAreaCols count areas: 12 rows in 3 area
    // rows make areas 4 cells high, and 12 columns in 4 area columns make them 3 cells wide.
    EXPECT_EQ(bg.SRectHeight, 4);
    EXPECT_EQ(bg.OAreaRows, 3);
    EXPECT_EQ(bg.OAreaCols, 4);
    // Sizes are asserted before indexing, because operator[] past the end of a vector is undefined
    // behaviour and not a failed check.
    ASSERT_EQ(bg.EnvironmentItems.size(), 12u);
    EXPECT_EQ(bg.EnvironmentItems[2][4], WarTerrainType::FOREST);
    EXPECT_EQ(bg.EnvironmentItems[5][5], WarTerrainType::RIVER);
    EXPECT_EQ(bg.EnvironmentItems[8][6], WarTerrainType::MOUNTAIN);
    // A ban list may be empty, but its key may not be left out; the broken cases below include a
    // missing one.
    EXPECT_TRUE(bg.Bans.RowIn.empty());
    ASSERT_EQ(bg.Bans.ColIn.size(), 1u);
    // Banned tells which steps are stopped, 2 meaning both directions along the axis. Camp tells
    // whom the rule binds, 2 being the opponent alone.
    EXPECT_EQ(bg.Bans.ColIn[0].Banned, 2);
    ASSERT_EQ(bg.Bans.ColOut.size(), 1u);
    EXPECT_EQ(bg.Bans.ColOut[0].Camp, 2);

    // The commander types are separate from the troop types: a plain ARCHER under this key is
    // refused.
    EXPECT_EQ(record->Stage.AiWB, TroopType::WB_ARCHER);
    EXPECT_EQ(record->Stage.S1, CampaignStarType::V_IN_DAYS);
    // The star target stays a text even when it holds a number of days; a JSON number 30 in its
    // place is refused.
    EXPECT_EQ(record->Stage.S1V, "30");
    EXPECT_EQ(record->Stage.S2, CampaignStarType::CASUALTIES);
    EXPECT_EQ(record->Points.PlayerStartCommandPoint, 1500);
    EXPECT_EQ(record->Points.OpponentStartCommandPoint, 1200);

    ASSERT_EQ(record->PlayerTroops.size(), 2u);
    EXPECT_EQ(record->PlayerTroops[0].Type, TroopType::SWORDSMAN);
    EXPECT_TRUE(record->PlayerTroops[1].CohortOnly);
    ASSERT_EQ(record->OpponentTroops.size(), 2u);
    EXPECT_TRUE(record->OpponentTroops[1].CampaignOnly);
    // A shorter map row is kept as it is: it deploys only the values it has.
    ASSERT_EQ(record->OpponentTroops[1].Map.size(), 2u);
    EXPECT_EQ(record->OpponentTroops[1].Map[1].size(), 1u);

    ASSERT_EQ(record->PlayerFormations.size(), 1u);
    EXPECT_EQ(record->PlayerFormations[0].Type, StrategyType::SQUARE_CLOSE_SWORDSMAN);
    EXPECT_TRUE(record->OpponentFormations.empty());
    ASSERT_EQ(record->WBPosInfos.PlayerPosList.size(), 1u);
    EXPECT_EQ(record->WBPosInfos.PlayerPosList[0], WarUtils::WarPos(6, 0));
    EXPECT_EQ(record->WBPosInfos.OpponentCol, 11);
    EXPECT_EQ(record->TerrainList, (std::vector<std::int32_t>{0, 1, 3}));
}

TEST(WarSceneRecordTest, OptionalKeysTakeTheirDefaults)
{
    Json json = Fixture();
    // None of the keys erased from here on is required, so the record must still be accepted
    // without them.
    json.erase("warValue");
    json.erase("reinforce");
    json.erase("formations");
    json.erase("terrainList");
    json["background"].erase("OAreaRows");
    json["background"].erase("OAreaCols");
    json["wbPosInfos"].erase("playerPosList");
    DataReport report;
    const auto record = ReadRecord(json, report);
    ASSERT_TRUE(record.has_value()) << report.ToString();
    EXPECT_EQ(record->WarValue, 0);
    // Reinforcement is on in the fixture, so this shows that a missing key switches it off.
    EXPECT_FALSE(record->EnableReinforce());
    // The defaults for the area counts happen to equal the fixture's own 3 and 4, and they divide
    // its 12 x 12 grid, so the multiple rule still holds after they are filled in.
    EXPECT_EQ(record->BG.OAreaRows, 3);
    EXPECT_EQ(record->BG.OAreaCols, 4);
    EXPECT_TRUE(record->PlayerFormations.empty());
    EXPECT_TRUE(record->WBPosInfos.PlayerPosList.empty());
}

TEST(WarSceneRecordTest, ASituationRectangleThatDoesNotDivideTheGridIsValid)
{
    Json json = Fixture();
    // 12 / 5 leaves 2 rows over and 12 / 7 leaves 5 columns over. That is allowed for situation
    // rectangles, unlike the area counts, which must divide the grid exactly.
    json["background"]["sRectHeight"] = 5;
    json["background"]["sRectWidth"] = 7;
    DataReport report;
    EXPECT_TRUE(ReadRecord(json, report).has_value()) << report.ToString();
}

TEST(WarSceneRecordTest, KindsWithAValueAcceptAtLeastOne)
{
    for (const char* kind : {"ASSAULT", "DEFENCE_WAVES"}) {
        SCOPED_TRACE(kind);
        Json json = Fixture();
        json["warType"] = kind;
        // 1 is the smallest value these two kinds accept; the broken cases below try 0 for both.
        json["warValue"] = 1;
        DataReport report;
        const auto record = ReadRecord(json, report);
        ASSERT_TRUE(record.has_value()) << report.ToString();
        EXPECT_EQ(record->WarValue, 1);
    }
}

// One broken variant of the fixture. breakIt edits a copy in place, and expected is a piece of the
// report, so it may leave out the file prefix or the tail of a long message.
struct BrokenRecord {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* expected;
};

TEST(WarSceneRecordTest, RefusesBrokenRecordsNamingFileKeyAndRule)
{
    // Messages give the key path with list indexes, then the rule and usually the value found.
    // Enum names must match exactly, so "Normal" and "SWORDSMEN" are refused. A marked cell is the
    // group's start plus the offset in its map: startCol 11 with a mark at map[0][1] gives column
    // 11 + 1 = 12, one past the last column of the 12 x 12 grid.
    const std::vector<BrokenRecord> cases = {
        {"not an object", [](Json& j) { j = Json::array(); },
         "DB/Scenes/Campaign 1: must be a JSON object, found a list of 0"},
        {"no warType", [](Json& j) { j.erase("warType"); }, "DB/Scenes/Campaign 1: warType: is required (a text)"},
        {"unknown warType", [](Json& j) { j["warType"] = "Normal"; },
         "warType: must be one of NORMAL, ASSAULT, DEFENCE_WAVES, found \"Normal\""},
        {"ASSAULT without a time limit", [](Json& j) { j["warType"] = "ASSAULT"; },
         "warValue: must be at least 1 for ASSAULT, found 0"},
        {"DEFENCE_WAVES without waves",
         [](Json& j) {
             j["warType"] = "DEFENCE_WAVES";
             // 0 is accepted for a NORMAL record, as the default for a missing key shows; it is
             // the kind that raises the minimum to 1.
             j["warValue"] = 0;
         },
         "warValue: must be at least 1 for DEFENCE_WAVES, found 0"},
        {"warValue a text", [](Json& j) { j["warValue"] = "3"; }, "warValue: must be a whole number, found \"3\""},
        {"no background", [](Json& j) { j.erase("background"); }, "background: is required (an object)"},
        {"rows not a multiple of the area rows", [](Json& j) { j["background"]["rows"] = 14; },
         "background.rows: must be a whole multiple of OAreaRows (3), found 14"},
        {"cols not a multiple of the area cols", [](Json& j) { j["background"]["OAreaCols"] = 5; },
         "background.cols: must be a whole multiple of OAreaCols (5), found 12"},
        {"zero area rows", [](Json& j) { j["background"]["OAreaRows"] = 0; },
         "background.OAreaRows: must be at least 1, found 0"},
        {"negative area cols", [](Json& j) { j["background"]["OAreaCols"] = -4; },
         "background.OAreaCols: must be at least 1, found -4"},
        {"zero situation height", [](Json& j) { j["background"]["sRectHeight"] = 0; },
         "background.sRectHeight: must be at least 1, found 0"},
        {"missing situation width", [](Json& j) { j["background"].erase("sRectWidth"); },
         "background.sRectWidth: is required (a whole number)"},
        {"zero rows", [](Json& j) { j["background"]["rows"] = 0; }, "background.rows: must be at least 1, found 0"},
        {"rows past the longest side", [](Json& j) { j["background"]["rows"] = 2000000000; },
         "background.rows: must be at most 1024 (the longest battlefield side), found 2000000000"},
        {"fractional cols", [](Json& j) { j["background"]["cols"] = 12.5; },
         "background.cols: must be a whole number, found 12.5"},
        {"terrain grid too short", [](Json& j) { j["background"]["environmentItems"].erase(11); },
         "background.environmentItems: must hold rows (12) lists, found 11"},
        {"terrain row too short", [](Json& j) { j["background"]["environmentItems"][3].erase(0); },
         "background.environmentItems[3]: must hold cols (12) values, found 11"},
        {"unknown terrain number", [](Json& j) { j["background"]["environmentItems"][1][2] = 4; },
         "background.environmentItems[1][2]: must be a terrain number 0 to 3, found 4"},
        {"no bannedRules", [](Json& j) { j["background"].erase("bannedRules"); },
         "background.bannedRules: is required (an object)"},
        {"a ban list missing", [](Json& j) { j["background"]["bannedRules"].erase("or"); },
         "background.bannedRules.or: is required (a list)"},
        {"ban mark off the grid", [](Json& j) { j["background"]["bannedRules"]["ic"][0]["startCol"] = 11; },
         "background.bannedRules.ic[0].map: marks cell (5, 12) outside the 12 x 12 grid"},
        {"unknown ban value", [](Json& j) { j["background"]["bannedRules"]["ic"][0]["banned"] = 3; },
         "background.bannedRules.ic[0].banned: must be -1, 0, 1 or 2, found 3"},
        {"unknown ban camp", [](Json& j) { j["background"]["bannedRules"]["oc"][0]["camp"] = 3; },
         "background.bannedRules.oc[0].camp: must be 0, 1 or 2, found 3"},
        {"no stageInfos", [](Json& j) { j.erase("stageInfos"); }, "stageInfos: is required (an object)"},
        {"opponent commander not a commander", [](Json& j) { j["stageInfos"]["aiWB"] = "ARCHER"; },
         "stageInfos.aiWB: must be a commander type"},
        {"unknown star condition", [](Json& j) { j["stageInfos"]["s2"] = "KILLERS"; },
         "stageInfos.s2: must be one of V_IN_DAYS, CASUALTIES, KILLER"},
        {"star target not a text", [](Json& j) { j["stageInfos"]["s1v"] = 30; },
         "stageInfos.s1v: must be a text, found 30"},
        {"no pointsInfos", [](Json& j) { j.erase("pointsInfos"); }, "pointsInfos: is required (an object)"},
        {"pointsInfos without the opponent's points",
         [](Json& j) { j["pointsInfos"].erase("opponentStartCommandPoint"); },
         "pointsInfos.opponentStartCommandPoint: is required (a whole number)"},
        {"negative start points", [](Json& j) { j["pointsInfos"]["playerStartCommandPoint"] = -1; },
         "pointsInfos.playerStartCommandPoint: must be at least 0, found -1"},
        {"no troops", [](Json& j) { j.erase("troops"); }, "troops: is required (an object)"},
        {"no opponent troops list", [](Json& j) { j["troops"].erase("opponent"); },
         "troops.opponent: is required (a list)"},
        {"misspelt troop type", [](Json& j) { j["troops"]["player"][0]["type"] = "SWORDSMEN"; },
         "troops.player[0].type: must be one of DEFAULT, SWORDSMAN"},
        {"troop type outside the catalogue", [](Json& j) { j["troops"]["player"][0]["type"] = "KNIGHT"; },
         "troops.player[0].type: must be a troop type of the troop catalogue"},
        {"troop group off the grid", [](Json& j) { j["troops"]["opponent"][0]["startCol"] = 11; },
         "troops.opponent[0].map: marks cell (4, 12) outside the 12 x 12 grid (map[0][1])"},
        {"troop map not a grid",
         [](Json& j) {
             // A flat list where a list of rows is expected. The message points at map[0], because
             // the outer value is a list and its first element is what has the wrong shape.
             j["troops"]["player"][0]["map"] = Json::array({1, 1});
         },
         "troops.player[0].map[0]: must be a list of whole numbers, found 1"},
        {"formation NONE", [](Json& j) { j["formations"]["player"][0]["type"] = "NONE"; },
         "formations.player[0].type: must name a formation, found \"NONE\""},
        {"formation off the grid", [](Json& j) { j["formations"]["player"][0]["row"] = 12; },
         "formations.player[0].row: cell (12, 2) lies outside the 12 x 12 grid"},
        {"no wbPosInfos", [](Json& j) { j.erase("wbPosInfos"); }, "wbPosInfos: is required (an object)"},
        {"commander column off the grid", [](Json& j) { j["wbPosInfos"]["opponentCol"] = 12; },
         "wbPosInfos.opponentCol: must be a column 0 to 11, found 12"},
        {"commander position not a pair", [](Json& j) { j["wbPosInfos"]["playerPosList"][0] = Json::array({6}); },
         "wbPosInfos.playerPosList[0]: must be a [row, col] pair, found a list of 1"},
        {"commander position off the grid",
         [](Json& j) {
             // The pair has the right shape, so the range check is the one that answers: row -1 is
             // off the grid and not a marker for an unset row.
             j["wbPosInfos"]["opponentPosList"][0] = Json::array({-1, 11});
         },
         "wbPosInfos.opponentPosList[0]: cell (-1, 11) lies outside the 12 x 12 grid"},
        {"terrain list number unknown", [](Json& j) { j["terrainList"][1] = 9; },
         "terrainList[1]: must be a terrain number 0 to 3, found 9"},
    };
    for (const BrokenRecord& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, since breakIt may remove whole sections that the next case
        // needs.
        Json json = Fixture();
        c.breakIt(json);
        DataReport report;
        EXPECT_FALSE(ReadRecord(json, report).has_value());
        // Looks for the expected text among all the problems, since one change can break more than
        // one rule: with rows at 14, the 12 terrain rows no longer fit either.
        EXPECT_TRUE(report.Contains(c.expected)) << "expected: " << c.expected << "\nfound:\n" << report.ToString();
    }
}

TEST(WarSceneRecordTest, ReportsEveryProblemOfARecordAtOnce)
{
    Json json = Fixture();
    // Three unrelated faults: a kind that needs a value and has none, 14 rows over 3 area rows
    // with 2 left over, and a missing section. A reader that stopped at the first fault would fail
    // the checks below.
    json["warType"] = "ASSAULT";
    json["background"]["rows"] = 14;
    json.erase("pointsInfos");
    DataReport report;
    EXPECT_FALSE(ReadRecord(json, report).has_value());
    EXPECT_TRUE(report.Contains("warValue"));
    EXPECT_TRUE(report.Contains("background.rows"));
    EXPECT_TRUE(report.Contains("pointsInfos"));
}

}  // namespace
