/*
 * Checks how script options in JSON become typed parameter records, and how context records are
 * made by name. The parameter tests mostly go through ReadAs, which parses a text, reads it and
 * hands back the record as the expected type. The provider tests call GetParams and GetContext,
 * where an unknown name gives null instead of a record.
 */
#include "opponent/AI/AIParams.h"

#include <gtest/gtest.h>

#include "opponent/AI/AIContexts.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads one options text as the record type R. Null comes back, with a failed expectation, when
// the reader yields no record or one of another type. Reported problems fail the test too, unless
// the caller passes a place to receive them.
template <class R>
std::unique_ptr<R> ReadAs(const char* text, DataReport* problems = nullptr)
{
    DataReport report;
    const Json options = Json::parse(text);
    std::unique_ptr<AIParamsRecord> record = AIParams::Read(DataRecordReader(options, "f", "params", report));
    if (problems) *problems = report;
    EXPECT_TRUE(report.Empty() || problems) << report.ToString();
    // Yields null for a null record as well, so one test covers both failures.
    auto* typed = dynamic_cast<R*>(record.get());
    EXPECT_NE(typed, nullptr) << text;
    if (!typed) return nullptr;
    // Ownership moves by hand because a unique_ptr cannot be cast down. It is given up only after
    // the cast has succeeded; on the early return above, the record is still owned and freed.
    record.release();
    return std::unique_ptr<R>(typed);
}

// A flag is on for exactly 1. The number 2 and a missing key both mean off, and neither is
// reported as a problem.
TEST(AIParamsTest, FlagsAreTrueOnlyForOne)
{
    for (const auto& [text, expected] : std::vector<std::pair<const char*, bool>>{
             {R"({"pType":"CREATE_STRATEGY","type":"SQUARE_CLOSE_SWORDSMAN","consumeCMD":1})", true},
             {R"({"pType":"CREATE_STRATEGY","type":"SQUARE_CLOSE_SWORDSMAN","consumeCMD":2})", false},
             {R"({"pType":"CREATE_STRATEGY","type":"SQUARE_CLOSE_SWORDSMAN"})", false},
         }) {
        SCOPED_TRACE(text);
        const auto r = ReadAs<Params_Create_Strategy>(text);
        // Ends the test on null, since the next lines dereference the record.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->IsConsumeCMD, expected);
        EXPECT_EQ(r->CreateStrategyType, StrategyType::SQUARE_CLOSE_SWORDSMAN);
    }
}

// The three entry forms of a send and what each leaves in the record.
TEST(AIParamsTest, SendEntryForms)
{
    // The forms exclude each other in a fixed order: random first, then an area index, then cells.
    // Fields of a form that was not chosen are left at 0 even when the text gives them, as with
    // areaIndex 3 in the first case.
    struct Case {
        const char* text;
        bool random;
        int area, startRow, startCol, endRow, endCol;
    };
    // In the cell form a missing start is 0 but a missing end is -1, which stands for no end. The
    // last case has random 2, which is not 1, so it falls through to the cell form with the area
    // at -1.
    const Case cases[] = {
        {R"({"pType":"SEND_TROOPS_INTO_WAR","troopType":"ARCHER","random":1,"areaIndex":3,"startRow":4})", true, 0, 0,
         0, 0, 0},
        {R"({"pType":"SEND_TROOPS_INTO_WAR","troopType":"ARCHER","areaIndex":3,"startRow":4})", false, 3, 0, 0, 0, 0},
        {R"({"pType":"SEND_TROOPS_INTO_WAR","troopType":"ARCHER","startRow":4,"startCol":5,"endRow":6})", false, -1, 4,
         5, 6, -1},
        {R"({"pType":"SEND_TROOPS_INTO_WAR","troopType":"ARCHER","random":2})", false, -1, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = ReadAs<Params_Send_Troops_Into_War>(c.text);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->IsSendingIntoWarbaseArea, c.random);
        EXPECT_EQ(r->AreaIndex, c.area);
        EXPECT_EQ(r->StartRow, c.startRow);
        EXPECT_EQ(r->StartCol, c.startCol);
        EXPECT_EQ(r->EndRow, c.endRow);
        EXPECT_EQ(r->EndCol, c.endCol);
        // Not read from the text; it starts at -1 and is filled in later by the action that picks
        // an area.
        EXPECT_EQ(r->OccupiedAreaInfo, -1);
        EXPECT_EQ(r->SendTroopType, TroopType::ARCHER);
    }
}

TEST(AIParamsTest, OptionalTypesDefaultAndListsKeepOrder)
{
    // A type left out is no problem: ReadAs would fail on a reported one.
    EXPECT_EQ(ReadAs<Params_Troops_Count_For_Camp>(R"({"pType":"TROOPS_COUNT_FOR_CAMP","count":3})")->MTroopType,
              TroopType::DEFAULT);
    EXPECT_EQ(ReadAs<Params_Strategy_Massing>(R"({"pType":"STRATEGY_MASSING","units":3})")->TargetStrategyType,
              StrategyType::NONE);
    // An empty list is accepted and gives a record without entries.
    EXPECT_TRUE(ReadAs<Params_Create_Strategy_Group>(R"({"pType":"CREATE_STRATEGIES_GROUP","infos":[]})")
                    ->CreateStrategyInfos.empty());

    const auto group = ReadAs<Params_Create_Strategy_Group>(
        R"({"pType":"CREATE_STRATEGIES_GROUP","infos":[{"type":"SQUARE_CLOSE_ARCHER","row":2,"col":3},{"type":"WEDGE_CLOSE_AXEMAN"}]})");
    ASSERT_EQ(group->CreateStrategyInfos.size(), 2u);
    EXPECT_EQ(group->CreateStrategyInfos[0].CreateStrategyType, StrategyType::SQUARE_CLOSE_ARCHER);
    EXPECT_EQ(group->CreateStrategyInfos[0].InitRow, 2);
    EXPECT_EQ(group->CreateStrategyInfos[0].InitCol, 3);
    // The second entry has no row and gets 0, not the value of the entry before it.
    EXPECT_EQ(group->CreateStrategyInfos[1].InitRow, 0);

    const auto deploy =
        ReadAs<Params_Deploy_Troops>(R"({"pType":"DEPLOY_TROOPS","troopType":"PIKEMAN","map":[[1,0,2],[],[0,1]]})");
    // Map cells follow the same rule as flags, so 2 becomes false. Rows keep their own lengths,
    // including the empty one, and are not padded to a rectangle.
    EXPECT_EQ(deploy->DeployMap, (std::vector<std::vector<bool>>{{true, false, false}, {}, {false, true}}));

    // The repeated area 4 stays in the list; duplicates are not merged.
    EXPECT_EQ(
        ReadAs<Params_Wave_Coming_Hints>(R"({"pType":"WAVE_COMING_HINTS","sec":9,"areas":[4,1,4]})")->ComingAreaIndexes,
        (std::vector<std::int32_t>{4, 1, 4}));
    // Ticks are 64-bit, every other number 32-bit.
    EXPECT_EQ(ReadAs<Params_Check_Ticks>(R"({"pType":"CHECK_TICKS","ticks":5000000000,"greaterThan":1})")->Ticks,
              5000000000);
}

TEST(AIParamsTest, ProviderAnswersNoneForUnknownKinds)
{
    AIParams params;
    // An unknown kind, an options object without pType and a null pointer all give null, so a
    // caller has one case to handle.
    const Json unknown = Json::parse(R"({"pType":"NO_SUCH_KIND"})");
    const Json missing = Json::parse(R"({"index":1})");
    EXPECT_EQ(params.GetParams(&unknown), nullptr);
    EXPECT_EQ(params.GetParams(&missing), nullptr);
    EXPECT_EQ(params.GetParams(nullptr), nullptr);
    const Json index = Json::parse(R"({"pType":"INDEX","index":4})");
    const auto record = params.GetParams(&index);
    // RecordAs gives a typed view while the record keeps ownership; it is asserted before being
    // dereferenced.
    ASSERT_NE(RecordAs<Params_Index>(record.get()), nullptr);
    EXPECT_EQ(RecordAs<Params_Index>(record.get())->Index, 4);
}

TEST(AIContextsTest, FreshRecordsByNameAndNoneForOthers)
{
    AIContexts contexts;
    const auto group = contexts.GetContext("STRATEGY_IDS_GROUP");
    ASSERT_NE(RecordAs<AIContext_StrategyIdsGroup>(group.get()), nullptr);
    // The ids start unset, which is different from an empty list; an action fills them in later.
    EXPECT_FALSE(RecordAs<AIContext_StrategyIdsGroup>(group.get())->StrategyIds.has_value());
    EXPECT_NE(RecordAs<AIContext_TickRecord>(contexts.GetContext("TICK_RECORD").get()), nullptr);
    EXPECT_NE(RecordAs<AIContext_CounterRecord>(contexts.GetContext("COUNTER_RECORD").get()), nullptr);
    EXPECT_NE(RecordAs<AIContext_StrategyId>(contexts.GetContext("STRATEGY_ID").get()), nullptr);
    // Names are matched with their case.
    EXPECT_EQ(contexts.GetContext("tick_record"), nullptr);
    // Both temporaries are alive during the comparison, so different pointers prove separate
    // objects. Sharing one would let two nodes overwrite each other's state.
    EXPECT_NE(contexts.GetContext("TICK_RECORD"), contexts.GetContext("TICK_RECORD"));
}

}  // namespace
