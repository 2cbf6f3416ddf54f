// The toolbox: message texts and placeholders, record and number helpers, the time members.
#include "runtime/zr/utils/Tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeOnline.h"
#include "ScopedZone.h"
#include "record/RecordLog.h"
#include "record/runtime/Handler.h"
#include "runtime/zr/utils/JSON.h"

namespace {

using zr::utils::JSON;
using zr::utils::Tools;

class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Colours are found in two steps: color_info gives a message id, and the message table
        // gives the text. Zone 8 with a UTC device moves clock times in messages back by 8 hours.
        online.config->SetSystemSimple(
            R"({"color_info": ["c0", "c1", "c2", "c3", "c4"], "star_limit_init": 5, "server_time_zone": 8})");
        Tools::sMsgDic = {{"c2", "green"},
                          {"c3", "blue"},
                          {"c4", "purple"},
                          {"gift_1", "Gift"},
                          {"hero_box_7", "Box Seven"},
                          {"193004", "numbered"},
                          {"190001", "Gold"},
                          {"msg_Tools_6", "W"},
                          {"msg_Tools_7", "Y"},
                          {"empty", ""}};
    }
    // The table is static, so its texts would otherwise reach the tests that follow.
    void TearDown() override { Tools::sMsgDic.clear(); }

    // The text of a message holding text, filled with args.
    std::string Fill(const std::string& text, std::vector<AnyValue>* args)
    {
        // Each call overwrites the same entry, so the lookup sees the text just given. The
        // arguments go on by pointer because the lookup may change them; null means there are
        // none.
        Tools::sMsgDic["m"] = text;
        return Tools::getMsgById(std::string("m"), args);
    }

    ScopedZone zone{"UTC"};
    OnlineStandIns online;
    RecordLog log;
};

// A placeholder names a kind and an argument position. One without a matching argument stays in
// the text as it is, while an argument without a value leaves nothing in its place.
TEST_F(ToolsTest, PlaceholdersAreFilledByKindInOrder)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<AnyValue> args;
        const char* expected;
    };
    // Halves go to the even neighbour: 0.125 is 12.5 percent and shows 12, level 2.5 reads colour
    // 2 (green), and level 3.5 reads colour 4 (purple). When a percent placeholder is present,
    // plain ones beside it stay unfilled. Estate and rarity placeholders empty the whole message.
    // The star count of 1e30 is past the integer range and must end as no colour.
    const std::vector<Case> cases = {
        {"plain", "{0} of {1}", {AnyValue(3), AnyValue(5)}, "3 of 5"},
        {"missing argument stays", "{0} of {1}", {AnyValue(3)}, "3 of {1}"},
        {"every occurrence", "{0}+{0}", {AnyValue(std::string("a"))}, "a+a"},
        {"shortest number text", "{0}", {AnyValue(2.5)}, "2.5"},
        {"percent", "{percent:0}", {AnyValue(0.26)}, "26%"},
        {"percent half", "{percent:0}", {AnyValue(0.5)}, "50%"},
        {"percent halves to even", "{percent:0}", {AnyValue(0.125)}, "12%"},
        {"percent above one", "{percent:0}", {AnyValue(1.5)}, "150%"},
        {"first kind only", "{percent:0} and {0}", {AnyValue(0.5)}, "50% and {0}"},
        {"star colour", "{hero_star_color:0}", {AnyValue(13)}, "purple"},
        {"star colour with base", "{hero_star_color_right:0}", {AnyValue(1)}, "blue"},
        {"equip level halves to even", "{equip_lv:0}", {AnyValue(2.5)}, "green"},
        {"equip level", "{equip_lv:0}", {AnyValue(3.5)}, "purple"},
        {"colour outside the table", "[{equip_lv:0}]", {AnyValue(9)}, "[]"},
        {"shop link", "{shop_name:0}", {AnyValue(std::string("gift_1"))}, "<u><link=gift_1>Gift</link></u>"},
        {"hero box id", "{0}", {AnyValue(std::string("hero_box_7"))}, "Box Seven"},
        {"other text", "{0}", {AnyValue(std::string("box"))}, "box"},
        {"estate empties the message", "{estate:0} left", {AnyValue(1)}, ""},
        {"rarity empties the message", "x {hero_rarity:0}", {AnyValue(1)}, ""},
        {"cfg_name is never filled", "{cfg_name:0}", {AnyValue(1)}, "{cfg_name:0}"},
        {"second argument by position", "{1}/{percent:1}", {AnyValue(1), AnyValue(0.5)}, "{1}/50%"},
        {"configured time", "Opens at !-20:00-!", {}, "Opens at 12:00"},
        {"null shows empty", "[{0}]", {AnyValue()}, "[]"},
        {"star count beyond every colour", "[{hero_star_color:0}]", {AnyValue(1e30)}, "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the lookup may write into the array and the row is const.
        std::vector<AnyValue> args = c.args;
        EXPECT_EQ(Fill(c.text, &args), c.expected);
    }
    EXPECT_TRUE(log.DebugerErrors().empty()) << log.Dump();
}

// getMsgById gives an empty text for an unknown id, without logging. getMsgById2 gives the id
// itself back as the text, with its clock times converted, so 9 becomes 01 in the second example.
TEST_F(ToolsTest, LookupRules)
{
    EXPECT_EQ(Tools::getMsgById(std::string("absent")), "");
    EXPECT_EQ(Tools::getMsgById(std::string()), "");
    EXPECT_EQ(Tools::getMsgById(NullableText()), "");
    EXPECT_EQ(Tools::getMsgById(193004), "numbered");
    EXPECT_EQ(Tools::getMsgById2(std::string("Server busy")), "Server busy");
    EXPECT_EQ(Tools::getMsgById2(std::string("Back at !-9-!")), "Back at 01");
    // An id that is known but has an empty text counts as found, so the id is not shown in its
    // place.
    EXPECT_EQ(Tools::getMsgById2(std::string("empty")), "");
    EXPECT_EQ(Tools::getMsgById(FakeServerConfig::Json(R"("gift_1")")), "Gift");
    EXPECT_TRUE(log.DebugerErrors().empty()) << log.Dump();
    // Null records are logged, unlike the null text above, so the log is checked to be clean just
    // before.
    EXPECT_EQ(Tools::getMsgById(DataRef()), "");
    EXPECT_EQ(Tools::getMsgById(FakeServerConfig::Json("null")), "");
    EXPECT_EQ(log.DebugerErrors(), (std::vector<std::string>{"id is null", "id is null"}));
    // A refilled table takes effect at once.
    Tools::sMsgDic["absent"] = "now here";
    EXPECT_EQ(Tools::getMsgById(std::string("absent")), "now here");
}

// Estate placeholders empty a message only when arguments are given. With a null or empty array
// they stay, and only the clock time is converted: 20 less 8 is 12.
TEST_F(ToolsTest, EstateWithoutArgumentsOnlyConvertsTimes)
{
    EXPECT_EQ(Fill("{estate:0} at !-20-!", nullptr), "{estate:0} at 12");
    std::vector<AnyValue> none;
    EXPECT_EQ(Fill("{estate:0} at !-20-!", &none), "{estate:0} at 12");
}

// The lookup turns arguments into texts in the caller's own vector, so a caller that uses the
// vector again sees the changed values: the null one has become an empty string.
TEST_F(ToolsTest, RecordAndNullArgumentsAreReplacedInTheCallersArray)
{
    std::vector<AnyValue> args = {AnyValue(FakeServerConfig::Json("7")), AnyValue()};
    EXPECT_EQ(Fill("{0}:{1}", &args), "7:");
    EXPECT_EQ(Tools::ValueText(args[0]), "7");
    ASSERT_TRUE(args[1].IsString());
    EXPECT_EQ(args[1].AsString(), "");
}

TEST_F(ToolsTest, ANumberThatDoesNotReadLogsTheCastAndCountsZero)
{
    std::vector<AnyValue> args = {AnyValue(std::string("x"))};
    EXPECT_EQ(Fill("{percent:0}", &args), "0%");
    ASSERT_EQ(log.Lines().size(), 1u) << log.Dump();
    // Finding the text at position 0 checks only how the line begins, because what follows is the
    // wording of the exception.
    EXPECT_EQ(log.Lines()[0].rfind("can't cast:x to float exp:", 0), 0u) << log.Dump();
}

// Missing configuration gives empty colours rather than a failure, for both star placeholders in
// one message.
TEST_F(ToolsTest, ColoursWithoutAConfiguration)
{
    online.config->tables.clear();
    std::vector<AnyValue> args = {AnyValue(13), AnyValue(1)};
    EXPECT_EQ(Fill("[{hero_star_color:0}][{hero_star_color_right:1}]", &args), "[][]");
    EXPECT_EQ(Tools::getColorInfo(std::string("3")), "");
    // This configuration has colours but no star limit. Index 3 leads to c3 and so to blue; a
    // negative index finds nothing.
    online.config->SetSystemSimple(R"({"color_info": ["c0", "c1", "c2", "c3"]})");
    EXPECT_EQ(Tools::getColorInfo(std::string("3")), "blue");
    EXPECT_EQ(Tools::getColorInfo(-1), "");
}

// A zone merged into another takes that zone's id. Without a login record, without an entry for
// the zone or without a merge, the id comes back unchanged. The last row names no zone, so the
// recommended 18001 is used and then replaced by its merge target 18000.
TEST_F(ToolsTest, MergedZoneIdOfTheLogin)
{
    struct Case {
        const char* name;
        const char* zoneLogin;  // null: no record yet
        const char* zid;
        const char* expected;
    };
    const Case cases[] = {
        {"merged", R"({"12": {"merge_zone": "3"}})", "12", "3"},
        {"not merged", R"({"12": {}})", "12", "12"},
        {"other zone", R"({"13": {"merge_zone": "3"}})", "12", "12"},
        {"no zone login", nullptr, "12", "12"},
        {"JSON-null zone login", "null", "12", "12"},
        {"recommended zone", R"({"18001": {"merge_zone": "18000"}})", "", "18000"},
    };
    online.login->recommended = "18001";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null row means no record at all, which is a different case from a record holding JSON
        // null.
        online.login->zoneLogin = c.zoneLogin ? FakeServerConfig::Json(c.zoneLogin) : DataRef();
        EXPECT_EQ(Tools::getMyLoginZoneID(std::string(c.zid)), c.expected);
    }
}

TEST_F(ToolsTest, TextAndRecordHelpers)
{
    EXPECT_EQ(Tools::A_B(AnyValue(7), AnyValue(123456)), "7_123456");
    EXPECT_EQ(Tools::A_B_C(AnyValue(1), AnyValue(std::string("b")), AnyValue(2.5)), "1_b_2.5");
    EXPECT_EQ(Tools::join(AnyValue(1), AnyValue(2)), "1,2");
    EXPECT_EQ(Tools::join(AnyValue(1), AnyValue(2), "|"), "1|2");
    EXPECT_EQ(Tools::getViewObj_id("Bag"), "NodePool_ViewBase_Bag");
    EXPECT_EQ(Tools::removeBlankStr(std::string(" Red  Fox ")), "RedFox");
    // Only spaces are removed; a tab stays. A null text stays null instead of becoming empty.
    EXPECT_EQ(Tools::removeBlankStr(std::string("Red\tFox")), "Red\tFox");
    EXPECT_EQ(Tools::removeBlankStr(std::string()), "");
    EXPECT_FALSE(Tools::removeBlankStr(NullableText()).has_value());
    EXPECT_EQ(JSON::stringify(FakeServerConfig::Json(R"({"a": 1})")), R"({"a":1})");
    EXPECT_EQ(JSON::stringify(FakeServerConfig::Json("null")), "");
    EXPECT_EQ(JSON::stringify(NullableText(), NullableText(), 0), "");
    EXPECT_EQ(log.DebugerErrors(), (std::vector<std::string>{"obj is null"}));
    EXPECT_TRUE(Tools::isNullObj(DataRef()));
    // A record holding JSON null is still an object here. Only a missing one counts as null.
    EXPECT_FALSE(Tools::isNullObj(FakeServerConfig::Json("null")));
    EXPECT_EQ(Tools::getDictLength(FakeServerConfig::Json("[1, 2, 3]")), 3);
    EXPECT_EQ(Tools::getDictLength(FakeServerConfig::Json(R"({"a": 1, "b": 2})")), 2);
    // With the flag set the count is one lower, but an empty dictionary stays at 0.
    EXPECT_EQ(Tools::getDictLength(FakeServerConfig::Json(R"({"a": 1, "b": 2})"), true), 1);
    EXPECT_EQ(Tools::getDictLength(FakeServerConfig::Json("{}"), true), 0);
    const DataRef fallback = FakeServerConfig::Json("0");
    EXPECT_EQ(Tools::getObjValue(FakeServerConfig::Json(R"({"a": 5})"), "a", fallback)->IntValue(), 5);
    EXPECT_TRUE(Same(Tools::getObjValue(FakeServerConfig::Json(R"({"a": 5})"), "b", fallback), fallback));
    // The fallback also stands in for an item that exists but is null, and for an index past the
    // end.
    EXPECT_TRUE(Same(Tools::getObjValue(FakeServerConfig::Json("[1, null]"), 1, fallback), fallback));
    EXPECT_TRUE(Same(Tools::getObjValue(FakeServerConfig::Json("[1]"), 4, fallback), fallback));
    const std::map<std::string, int> map = {{"k", 1}};
    EXPECT_EQ(Tools::getObjValue(&map, std::string("k"), 9), 1);
    EXPECT_EQ(Tools::getObjValue(&map, std::string("x"), 9), 9);
    const std::map<std::string, int>* none = nullptr;
    // A null map is allowed and gives the fallback.
    EXPECT_EQ(Tools::getObjValue(none, std::string("k"), 9), 9);
}

// The digits p limit the decimals, and dotNum is the number of decimals kept even when they are
// zeros. The round type 1 goes up, so 1.234 gives 1.24, and -1 goes down, so 1.239 gives 1.23.
TEST_F(ToolsTest, NumberTexts)
{
    struct Case {
        float value;
        int p, roundType, dotNum;
        const char* expected;
    };
    const Case cases[] = {
        {1.5f, 2, 0, 0, "1.5"},    {1.0f, 2, 0, 0, "1"},       {1.0f, 2, 0, 2, "1.00"},
        {1.234f, 2, 1, 0, "1.24"}, {1.239f, 2, -1, 0, "1.23"}, {7.0f, 0, 0, 0, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Tools::numberFormat(c.value, c.p, c.roundType, c.dotNum), c.expected);
    }
    // Digit counts of 100 act like 20.
    EXPECT_EQ(Tools::numberFormat(1.5f, 100, 1, 100), Tools::numberFormat(1.5f, 20, 1, 20));
    EXPECT_EQ(Tools::percentFormat(0.05f, 1, true), "+5%");
    EXPECT_EQ(Tools::percentFormat(-0.05f, 1, true), "-5%");
    EXPECT_EQ(Tools::addSign(2.5f), "+2.5");
    EXPECT_EQ(Tools::addSign(-1.0f), "-1");
    // Near 2 a float has steps of about 0.00000024, so this literal is exactly 2. The next one is
    // truly above 2 and rounds up.
    EXPECT_EQ(Tools::toCeil(2.0000001f), 2);
    EXPECT_EQ(Tools::toCeil(2.0002f), 3);
    EXPECT_EQ(Tools::textSytle2(99999.0f), "99999");
    // Large numbers are cut to whole units: 123456 is 12.3 times ten thousand and shows 12, and
    // 2500000000 is 25 times a hundred million. The unit texts come from the message table.
    EXPECT_EQ(Tools::textSytle2(123456.0f), "12W");
    EXPECT_EQ(Tools::textSytle2(2500000000.0f), "25Y");
    // A scale of 0 counts as not given, so the last argument is used; otherwise the given scale
    // wins.
    EXPECT_EQ(Tools::formatScale("", 0, 0.0f, 1.5f), 1.5f);
    EXPECT_EQ(Tools::formatScale("", 0, 2.0f, 1.5f), 2.0f);
}

// Both limits are included and may come in either order. Taking 0 and 1 out of 0 to 3 leaves 2 and
// 3, whether the exclusions come as a vector or as a record.
TEST_F(ToolsTest, RandomIntegersAvoidTheExclusionsAndStopWhenNoneIsLeft)
{
    EXPECT_EQ(Tools::getRandom(5, 5), 5);
    const std::vector<std::int32_t> except = {0, 1};
    const DataRef exceptRecord = FakeServerConfig::Json("[0, 1]");
    for (int i = 0; i < 200; ++i) {
        const std::int32_t a = Tools::getRandom(3, 0, &except);
        const std::int32_t b = Tools::getRandom(0, 3, exceptRecord);
        ASSERT_TRUE(a >= 2 && a <= 3) << a;
        ASSERT_TRUE(b >= 2 && b <= 3) << b;
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
    const std::vector<std::int32_t> everything = {0, 1, 2};
    // With nothing left to draw, the call logs once and returns the lower limit, 0, instead of
    // drawing on.
    EXPECT_EQ(Tools::getRandom(0, 2, &everything), 0);
    EXPECT_EQ(log.DebugerErrors(), (std::vector<std::string>{"getRandom no value left:0,2"}));
}

// The tally counts 100000 draws per value. A range of one value makes the logged line the same on
// each run.
TEST_F(ToolsTest, RandomTallyIsLogged)
{
    Tools::testRandom(4, 4);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{R"({"4":100000})"}));
}

// Materials are known by their lower-case keys. GetMaterial goes from the key to an id and from
// there to the message table, so Gold is a result and not a valid key.
TEST_F(ToolsTest, Materials)
{
    EXPECT_TRUE(Tools::isMaterial("voucher2"));
    EXPECT_FALSE(Tools::isMaterial("Gold"));
    EXPECT_EQ(Tools::material_type.size(), 13u);
    EXPECT_EQ(Tools::GetMaterial("gold"), "Gold");
    EXPECT_EQ(Tools::GetMaterial("Gold"), "");
    EXPECT_EQ(Tools::GetMaterial("food"), "");  // its id has no text
    // A missing key makes at() throw, which fails the test.
    EXPECT_EQ(Tools::material_type_ui().at("coin2"), "img_icon_09.png");
    EXPECT_EQ(Tools::material_type_ui_bg().at("voucher"), "img_icon_voucher_big.png");
    EXPECT_EQ(Tools::material_type_ui().count("token"), 1u);
}

// Numbers, and texts that hold a number, are taken as milliseconds unchanged. Null records give 0
// without a log line, unlike the function of the same name in TimeHelper.
TEST_F(ToolsTest, TimeStampsOfRecordsNumbersAndTexts)
{
    EXPECT_EQ(Tools::getTimeStamp(DataRef()), 0.0);
    EXPECT_EQ(Tools::getTimeStamp(FakeServerConfig::Json("null")), 0.0);
    EXPECT_EQ(Tools::getTimeStamp(FakeServerConfig::Json("1234")), 1234.0);
    EXPECT_EQ(Tools::getTimeStamp(FakeServerConfig::Json(R"("1234.5")")), 1234.5);
    EXPECT_EQ(Tools::getTimeStamp(FakeServerConfig::Json(R"({"t": 99})")->Item("t")), 99.0);
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
    // Server zone 8, device UTC.
    EXPECT_EQ(Tools::getTimeStamp(std::string("2024-3-5 20:00:00")), 1709640000000.0);
    const DataRef date = Tools::getTimeDate(1709640000000.0);
    // The date record is written without leading zeros; the description below pads its parts to
    // two digits.
    EXPECT_EQ(date->GetString("$datetime"), "2024-3-5 20:0:0");
    EXPECT_EQ(Tools::getTimeDateDes(1709640000000.0, std::string("00")), "2024-03-05 20:00:00");
}

// The caller keeps the time of the last run and passes it in. A run returns the current server
// time, a refused call returns the old value, so the result can be stored either way.
TEST_F(ToolsTest, GuardedRunFollowsTheServerClock)
{
    int runs = 0;
    const auto handler =
        runtime::utils::Handler::create2(runtime::utils::Callback("tick", {}, [&](std::span<const AnyValue>) {
            ++runs;
            return AnyValue();
        }));
    struct Step {
        const char* name;
        double now;
        bool runs;
    };
    // At 50400 only 400 ms have passed since 50000, so nothing runs; at 51000 exactly 1000 have,
    // which is enough. A clock that moved back to 20000 runs at once; otherwise the guard would
    // stay shut until 52000.
    const Step steps[] = {
        {"first press", 50000.0, true},      {"400 ms later", 50400.0, false},    {"one second after", 51000.0, true},
        {"clock moved back", 20000.0, true}, {"just after that", 20500.0, false},
    };
    double star = 0.0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        online.config->now = step.now;
        const int before = runs;
        const double result = Tools::runAtTimer(star, 1000.0f, handler);
        EXPECT_EQ(runs - before, step.runs ? 1 : 0);
        EXPECT_EQ(result, step.runs ? step.now : star);
        // The next step is measured against this value, so the order of the steps matters.
        star = result;
    }
}

}  // namespace
