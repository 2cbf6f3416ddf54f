/*
 * Checks how a formation record in JSON becomes slot maps for four orientations, with troop types,
 * movement steps and bonuses, and which broken records are refused. Most tests start from one
 * small valid formation, change it where needed and pass it through a reader that collects
 * problems in a report. The fill position ties the parts together: it keeps its troop type in
 * every orientation, while its offset and its step turn with the map.
 */
#include "battle/WarSystem/Strategy/StrategyData.h"

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "battle/BattleTestJson.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/Strategy/StrategyPosId.h"
#include "support/LogCapture.h"

namespace {

using Json = nlohmann::ordered_json;
using Offset = std::pair<std::int32_t, std::int32_t>;

// The formation type is not part of the JSON, so the caller supplies it. A refused record gives an
// empty optional, and the reasons are then found in report.
std::optional<StrategyData> ReadStrategy(const Json& json, DataReport& report,
                                         StrategyType type = StrategyType::SQUARE_CLOSE_SWORDSMAN)
{
    return StrategyData::Read(type, DataRecordReader(json, StrategyData::ResourcePath(type), "", report));
}

// A two-type formation of 2 rows x 3 columns; marks fix the fill order.
Json TwoByThree()
{
    // The marks in posMap rank the slots, lowest first: mark 1 at cell (0, 1) becomes fill
    // position 0, mark 2 at (1, 1) position 1, mark 3 at (0, 0) position 2, and so on to mark 6 at
    // (1, 2), position 5. typeMap counts from 1 into troopTypes, so the right column holds the two
    // PAVISER slots and the other four are PIKEMAN, which agrees with quantityRequired.
    return {
        {"name", "F"},
        {"troopTypes", {"PIKEMAN", "PAVISER"}},
        {"quantityRequired", {4, 2}},
        {"massingFinishedCount", 6},
        {"dismissCount", 1},
        {"hasDefenceTacticalOperation", 1},
        {"defenceTacticalOperationInterval", 4},
        {"attrAdds",
         {{"PIKEMAN", {{"normalTroopAttrAdd", {{"attack", 2}}}}},
          {"PAVISER", {{"normalTroopAttrAdd", {{"range", 1}}}}}}},
        {"deployCost", 100},
        {"strategyPosInfos",
         {{"rows", 2},
          {"cols", 3},
          {"posMap", {{3, 1, 5}, {4, 2, 6}}},
          {"typeMap", {{1, 1, 2}, {1, 1, 2}}},
          // Every slot steps one row down or up to the slot below or above it; the centre column
          // steps right.
          {"mtRowsMap", {{1, 0, 1}, {-1, 0, -1}}},
          {"mtColsMap", {{0, 1, 0}, {0, 1, 0}}}}},
        {"meshOrientation", {1, 0, 1, 0}},
        {"massingSound", "STRATEGY_MOVE_COMMON"},
        {"movingSound", "STRATEGY_MOVE_COMMON"},
        {"chargingSound", "ATTACK_COMMON"},
        {"massSuccessSound", "STRATEGY_MASSING_SUCCESS_COMMON"},
        {"dismissSound", "STRATEGY_DISMISS_COMMON"},
    };
}

// Walks the list and not the dictionary, because the list holds the slot ids in fill order and the
// tests compare that order too.
std::vector<Offset> Offsets(const StrategyData::StrategyMapInfos& map)
{
    std::vector<Offset> offsets;
    for (int k = 0; k < map.StrategyPosList.size; ++k) {
        const std::int32_t id = map.StrategyPosList[k];
        offsets.emplace_back(StrategyPosId::DecodeRow(id), StrategyPosId::DecodeCol(id));
    }
    return offsets;
}

TEST(StrategyDataTest, SlotMapsOfTheFourOrientationsFollowTheRotationRules)
{
    DataReport report;
    const auto data = ReadStrategy(TwoByThree(), report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    struct Case {
        StrategyOrientation orientation;
        std::int32_t rows;
        std::int32_t cols;
        std::vector<Offset> offsets;
    };
    // Offsets are counted from the cell (rows / 2, cols / 2). For LEFT that is (1, 1), so position
    // 0 at cell (0, 1) gets (-1, 0). RIGHT turns the map by half: the cell becomes (1, 1) and the
    // offset (0, 0). UP sends a cell (r, c) to (c, 1 - r) and DOWN to (2 - c, r), which is why
    // both have 3 rows and 2 columns.
    const Case cases[] = {
        {StrategyOrientation::LEFT, 2, 3, {{-1, 0}, {0, 0}, {-1, -1}, {0, -1}, {-1, 1}, {0, 1}}},
        {StrategyOrientation::RIGHT, 2, 3, {{0, 0}, {-1, 0}, {0, 1}, {-1, 1}, {0, -1}, {-1, -1}}},
        {StrategyOrientation::UP, 3, 2, {{0, 0}, {0, -1}, {-1, 0}, {-1, -1}, {1, 0}, {1, -1}}},
        {StrategyOrientation::DOWN, 3, 2, {{0, -1}, {0, 0}, {1, -1}, {1, 0}, {-1, -1}, {-1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        const StrategyData::StrategyMapInfos* map = data->GetMapInfos(c.orientation);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->Rows, c.rows);
        EXPECT_EQ(map->Cols, c.cols);
        EXPECT_EQ(Offsets(*map), c.offsets);
        // Six entries for six slots show that no two slots ended up with the same id after the
        // turn.
        EXPECT_EQ(map->StrategyPosDict.size(), 6u);
    }
    // meshOrientation holds its flags in the order LEFT, RIGHT, UP, DOWN, so {1, 0, 1, 0} sets the
    // first and the third.
    EXPECT_TRUE(data->GetMapInfos(StrategyOrientation::LEFT)->isLeftMesh);
    EXPECT_FALSE(data->GetMapInfos(StrategyOrientation::RIGHT)->isLeftMesh);
    EXPECT_TRUE(data->GetMapInfos(StrategyOrientation::UP)->isLeftMesh);
    EXPECT_FALSE(data->GetMapInfos(StrategyOrientation::DOWN)->isLeftMesh);
}

TEST(StrategyDataTest, MovementStepsTurnWithTheMap)
{
    DataReport report;
    const auto data = ReadStrategy(TwoByThree(), report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    // Fill position 0 is the base cell (0, 1), whose step is (0, +1).
    struct Case {
        StrategyOrientation orientation;
        std::int32_t stepRow;
        std::int32_t stepCol;
    };
    // A step turns like a cell but without the shift: UP maps (dr, dc) to (dc, -dr), which makes
    // (1, 0) out of (0, 1), and DOWN maps it to (-dc, dr), which makes (-1, 0).
    const Case cases[] = {
        {StrategyOrientation::LEFT, 0, 1},
        {StrategyOrientation::RIGHT, 0, -1},
        {StrategyOrientation::UP, 1, 0},
        {StrategyOrientation::DOWN, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        const auto* map = data->GetMapInfos(c.orientation);
        ASSERT_NE(map, nullptr);
        // Goes from fill position to slot id to slot, because the id of the same position differs
        // between orientations.
        const auto* pos = map->GetPos(*map->GetPosIdByIndex(0));
        ASSERT_NE(pos, nullptr);
        EXPECT_EQ(pos->MTRow, c.stepRow);
        EXPECT_EQ(pos->MTCol, c.stepCol);
    }
}

TEST(StrategyDataTest, FillPositionsKeepTheirTroopTypeInEveryOrientation)
{
    DataReport report;
    const auto data = ReadStrategy(TwoByThree(), report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    EXPECT_EQ(data->InfluenceTroopTypeList.size, 2);
    EXPECT_EQ(data->InfluenceTroopTypeList[0], TroopType::PIKEMAN);
    EXPECT_EQ(data->QuantityRequiredRefsTroopTypeDict.at(TroopType::PIKEMAN), 4);
    EXPECT_EQ(data->QuantityRequiredRefsTroopTypeDict.at(TroopType::PAVISER), 2);
    const MFList<std::int32_t>& pikemen = data->TroopTypeRefsPosIndexDict.at(TroopType::PIKEMAN);
    const MFList<std::int32_t>& pavisers = data->TroopTypeRefsPosIndexDict.at(TroopType::PAVISER);
    // Positions 0 to 3 come from the marks 1 to 4, whose typeMap cells hold 1; the marks 5 and 6
    // sit on cells that hold 2.
    EXPECT_EQ(pikemen.ToArray(), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(pavisers.ToArray(), (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(data->GetTroopTypeByPosIndex(4), TroopType::PAVISER);
    // The record's range bonus of 1 arrives here as -20, so reading changes both the size and the
    // sign of the number.
    EXPECT_EQ(data->GetAttrAddInfos(TroopType::PAVISER)->NormalTroopAttrAdd.AttackablePFPoint, -20);
    for (StrategyOrientation orientation :
         {StrategyOrientation::LEFT, StrategyOrientation::RIGHT, StrategyOrientation::UP, StrategyOrientation::DOWN}) {
        EXPECT_EQ(data->GetMapInfos(orientation)->StrategyPosList.size, data->SlotCount());
    }
}

TEST(StrategyDataTest, LoadsTheFixtureFormation)
{
    // Load gets just a type and a report and finds the file itself, so the test assets must be in
    // place before the call and stay until the end of the test.
    ScopedBattleTestAssets assets;
    DataReport report;
    const auto data = StrategyData::Load(StrategyType::SQUARE_CLOSE_SWORDSMAN, report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    EXPECT_EQ(data->MType, StrategyType::SQUARE_CLOSE_SWORDSMAN);
    EXPECT_EQ(data->Name, "FORMATION_SQUARE_CLOSE_SWORDSMAN_NAME");
    EXPECT_EQ(data->SlotCount(), 9);
    // One troop type requires the massing count and ignores quantityRequired.
    EXPECT_EQ(data->QuantityRequiredRefsTroopTypeDict.at(TroopType::SWORDSMAN), 9);
    EXPECT_TRUE(data->HasDefenceTacticalOperation);
    EXPECT_EQ(data->DefenceTacticalOperationInterval, 6);
    EXPECT_EQ(data->GetAttrAddInfos(TroopType::SWORDSMAN)->NormalTroopAttrAdd.Defense, 3);
    // Read as pairs, the positions join 1 to 3, 3 to 5, 5 to 7 and 7 back to 1, which closes the
    // outline.
    EXPECT_EQ(data->BgKeyPosIndexList.ToArray(), (std::vector<std::int32_t>{1, 3, 3, 5, 5, 7, 7, 1}));
    EXPECT_EQ(data->MassSuccessSound, AudioType::STRATEGY_MASSING_SUCCESS_COMMON);
    EXPECT_EQ(data->Desc, "FORMATION_SQUARE_CLOSE_SWORDSMAN_DESC");
    // The centre comes first in the fill order.
    EXPECT_EQ(*data->GetMapInfos(StrategyOrientation::LEFT)->GetPosIdByIndex(0), 0);
}

TEST(StrategyDataTest, OptionalKeysAndOffSwitches)
{
    Json json = TwoByThree();
    json.erase("bgKeyPosList");
    json.erase("desc");
    // A value of 2 switches the standing movement off, where 1 switches it on. With it off, the
    // interval reads as 0 although the record still says 4, and both movement maps may be absent;
    // with it on, a missing map refuses the record.
    json["hasDefenceTacticalOperation"] = 2;
    json["strategyPosInfos"].erase("mtRowsMap");
    json["strategyPosInfos"].erase("mtColsMap");
    DataReport report;
    const auto data = ReadStrategy(json, report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    EXPECT_FALSE(data->HasDefenceTacticalOperation);
    EXPECT_EQ(data->DefenceTacticalOperationInterval, 0);
    EXPECT_EQ(data->BgKeyPosIndexList.size, 0);
    EXPECT_EQ(data->Desc, "");
    for (const auto& [orientation, map] : data->MapInfosDict) {
        for (const auto& [id, pos] : map.StrategyPosDict) {
            EXPECT_EQ(pos.MTRow, 0);
            EXPECT_EQ(pos.MTCol, 0);
        }
    }
}

TEST(StrategyDataTest, RefusesBrokenFormationFiles)
{
    // breakIt damages a valid record in place, and expected is a piece of the report text, so a
    // row may give just the beginning of a long message.
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* expected;
    };
    // An absent massing count gives the same message as a count of 0, because it is read as 0. In
    // the row with the step off the map, slot (1, 0) gets the step (1, 0) and would land on row 2,
    // while the rows end at 1.
    const std::vector<Case> cases = {
        {"massing count 0", [](Json& j) { j["massingFinishedCount"] = 0; },
         "massingFinishedCount: must be at least 1, found 0"},
        {"massing count absent", [](Json& j) { j.erase("massingFinishedCount"); },
         "massingFinishedCount: must be at least 1, found 0"},
        {"massing count above the slots", [](Json& j) { j["massingFinishedCount"] = 7; },
         "massingFinishedCount: must not exceed the 6 slots, found 7"},
        {"a step off the map", [](Json& j) { j["strategyPosInfos"]["mtRowsMap"][1][0] = 1; },
         "strategyPosInfos.mtRowsMap[1][0], mtColsMap[1][0]: the step (1, 0) from slot (1, 0) does not land on a slot"},
        {"a step onto an empty cell",
         [](Json& j) {
             // A mark of 0 makes the cell empty, which leaves five slots. The massing count and
             // the quantities follow, so that they still fit and the fault under test is the step
             // from (1, 1) to the emptied cell (1, 2).
             j["strategyPosInfos"]["posMap"][1][2] = 0;
             j["massingFinishedCount"] = 5;
             j["quantityRequired"] = {4, 1};
         },
         "mtColsMap[1][1]: the step (0, 1) from slot (1, 1) does not land on a slot"},
        {"a repeated mark", [](Json& j) { j["strategyPosInfos"]["posMap"][1][2] = 5; },
         "strategyPosInfos.posMap[1][2]: repeats the mark 5"},
        {"no slot at all",
         [](Json& j) {
             j["strategyPosInfos"]["posMap"] = {{0, 0, 0}, {0, 0, 0}};
         },
         "strategyPosInfos.posMap: must mark at least one slot"},
        {"type position past the list", [](Json& j) { j["strategyPosInfos"]["typeMap"][0][0] = 3; },
         "strategyPosInfos.typeMap[0][0]: must be a troop type position 1 to 2, found 3"},
        {"posMap of the wrong height", [](Json& j) { j["strategyPosInfos"]["posMap"].erase(1); },
         "strategyPosInfos.posMap: must hold rows (2) lists, found 1"},
        {"typeMap row too short", [](Json& j) { j["strategyPosInfos"]["typeMap"][1].erase(2); },
         "strategyPosInfos.typeMap[1]: must hold cols (3) values, found 2"},
        {"movement maps missing", [](Json& j) { j["strategyPosInfos"].erase("mtColsMap"); },
         "strategyPosInfos.mtColsMap: is required (a list)"},
        {"zero interval with the movement on", [](Json& j) { j["defenceTacticalOperationInterval"] = 0; },
         "defenceTacticalOperationInterval: must be at least 1 while the standing movement is on, found 0"},
        {"unknown troop type", [](Json& j) { j["troopTypes"][1] = "PAVISERS"; },
         "troopTypes[1]: must be one of DEFAULT"},
        {"a commander as troop type", [](Json& j) { j["troopTypes"][1] = "WB_ARMS"; },
         "troopTypes[1]: must be a troop type, found \"WB_ARMS\""},
        {"a repeated troop type", [](Json& j) { j["troopTypes"][1] = "PIKEMAN"; },
         "troopTypes[1]: repeats \"PIKEMAN\""},
        {"quantities of the wrong count", [](Json& j) { j["quantityRequired"] = {4}; },
         "quantityRequired: must hold one count per troop type (2), found 1"},
        {"no quantities for two types", [](Json& j) { j.erase("quantityRequired"); },
         "quantityRequired: is required (a list)"},
        {"a bonus missing", [](Json& j) { j["attrAdds"].erase("PAVISER"); },
         "attrAdds.PAVISER: is required (an object)"},
        {"a bonus without its record", [](Json& j) { j["attrAdds"]["PIKEMAN"].erase("normalTroopAttrAdd"); },
         "attrAdds.PIKEMAN.normalTroopAttrAdd: is required (an object)"},
        {"three mesh flags",
         [](Json& j) {
             j["meshOrientation"] = {1, 0, 1};
         },
         "meshOrientation: must hold 4 flags (LEFT, RIGHT, UP, DOWN), found 3"},
        {"an unknown sound", [](Json& j) { j["dismissSound"] = "BOOM"; }, "dismissSound: must be one of NONE"},
        {"a sound missing", [](Json& j) { j.erase("chargingSound"); }, "chargingSound: is required (a text)"},
        {"outline not in pairs",
         [](Json& j) {
             j["bgKeyPosList"] = {0, 1, 2};
         },
         "bgKeyPosList: must hold pairs of fill positions, found 3 values"},
        {"outline past the slots",
         [](Json& j) {
             // Six slots give the fill positions 0 to 5, so 6 is the first value past the end.
             j["bgKeyPosList"] = {0, 6};
         },
         "bgKeyPosList[1]: must be a fill position 0 to 5, found 6"},
        {"a map too wide for slot ids", [](Json& j) { j["strategyPosInfos"]["cols"] = 256; },
         "strategyPosInfos.cols: must be 1 to 255, found 256"},
        {"no name", [](Json& j) { j.erase("name"); }, "name: is required (a text)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row damages its own new copy, or the faults of earlier rows would add up and hide
        // which one caused the refusal.
        Json json = TwoByThree();
        c.breakIt(json);
        DataReport report;
        EXPECT_FALSE(ReadStrategy(json, report).has_value());
        EXPECT_TRUE(report.Contains(c.expected)) << "expected: " << c.expected << "\nfound:\n" << report.ToString();
    }
}

TEST(StrategyDataTest, CheckedLookupsLogAndAnswerNothing)
{
    DataReport report;
    const auto data = ReadStrategy(TwoByThree(), report);
    ASSERT_TRUE(data.has_value());
    LogCapture log;
    EXPECT_EQ(data->GetAttrAddInfos(TroopType::ARCHER), nullptr);
    // 6 and -1 lie just outside the range 0 to 5 on either side. DEFAULT stands for no troop type
    // here.
    EXPECT_EQ(data->GetTroopTypeByPosIndex(6), TroopType::DEFAULT);
    EXPECT_EQ(data->GetTroopTypeByPosIndex(-1), TroopType::DEFAULT);
    EXPECT_FALSE(data->GetMapInfos(StrategyOrientation::UP)->GetPosIdByIndex(6).has_value());
    EXPECT_EQ(data->GetMapInfos(StrategyOrientation::UP)->GetPos(12345), nullptr);
    // The count is exact: five lookups miss above and four errors are expected in total, so a
    // lookup that starts or stops logging fails this line.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    // Data that was never read holds no maps, and the lookup answers null for it. It stands after
    // the count, so whatever it logs does not matter.
    EXPECT_EQ(StrategyData().GetMapInfos(StrategyOrientation::LEFT), nullptr);
}

}  // namespace
