/*
 * Pins ParseUtil's text parsers, list splitting, colour and enum readers, and its look-ups on JSON
 * nodes. Parsing rules come first as tables of text and expected value, and later tests build on
 * them by checking defaults and log lines. Failures give a default instead of throwing, and what
 * gets logged differs by function. The static switch enbaleLog is shared by the whole program, so
 * a test that turns it on must turn it off again before it ends.
 */
#include "record/ParseUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "RecordLog.h"
#include "support/BrokenJson.h"

namespace {

// Outer white space and one leading sign are allowed, but a point, an exponent, a group comma or a
// space after the sign makes the text unreadable. The range is exact: -2147483648 passes and
// 2147483648, one past the maximum, does not.
TEST(ParseUtilTest, IntegerTextsAllowSpacesAndASignOnly)
{
    const std::vector<std::pair<const char*, std::optional<std::int32_t>>> cases = {
        {" 42 ", 42},
        {"+7", 7},
        {"\t-3\n", -3},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"4.0", std::nullopt},
        {"1e3", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {"+-1", std::nullopt},
        {"12a", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseUtil::TryInt32(text), expected);
    }
    EXPECT_EQ(ParseUtil::TryInt64("2147483648"), 2147483648LL);
    // One more than the largest 64-bit value, so overflow gives no value rather than a wrapped
    // one.
    EXPECT_EQ(ParseUtil::TryInt64("9223372036854775808"), std::nullopt);
}

// Commas are skipped wherever they stand among the integer digits, so "1,2,3" is 123, but one
// before the first digit or after the point is refused. Overflow gives a signed infinity and
// underflow gives 0, both as successful parses. "Infinity" is read regardless of case, while "inf"
// is not.
TEST(ParseUtilTest, RealTextsAllowGroupsFractionsExponentsAndSymbols)
{
    const std::vector<std::pair<const char*, std::optional<double>>> cases = {
        {"1,000.5", 1000.5},
        {"1,2,3", 123.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"-1e3", -1000.0},
        {" 2.5E-1 ", 0.25},
        {"+3", 3.0},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {"-infinity", -std::numeric_limits<double>::infinity()},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0},
        {",5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.5,0", std::nullopt},
        {"inf", std::nullopt},
        {"0x10", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseUtil::TryDouble(text), expected);
    }
    // NaN is unequal to itself, so it can't be a row in the table above.
    EXPECT_TRUE(std::isnan(*ParseUtil::TryDouble("NaN")));
    EXPECT_EQ(ParseUtil::TryFloat("1e39"), std::numeric_limits<float>::infinity());
}

// Empty and absent texts are silent, and a false third argument silences unreadable ones too.
// Readable text gives its value whatever the default is.
TEST(ParseUtilTest, ParseIntLogsOnlyUnparsableTextsWhenAsked)
{
    RecordLog log;
    EXPECT_EQ(ParseUtil::parseInt("", 5), 5);
    EXPECT_EQ(ParseUtil::parseInt(std::nullopt, 5), 5);
    EXPECT_EQ(ParseUtil::parseInt("abc", 5, false), 5);
    EXPECT_EQ(ParseUtil::parseInt(" 42 ", 5), 42);
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(ParseUtil::parseInt("abc", 5), 5);
    EXPECT_EQ(ParseUtil::parseInt("4.0", 5), 5);
    EXPECT_EQ(ParseUtil::parseInt("2147483648", 5), 5);
    EXPECT_EQ(log.DebugerErrors(),
              (std::vector<std::string>{"failed to parse:abc", "failed to parse:4.0", "failed to parse:2147483648"}));
    EXPECT_EQ(ParseUtil::parseFloat("x"), 0.0f);
    EXPECT_EQ(ParseUtil::parseFloat(""), 0.0f);
    // parseFloat reports to the engine channel, unlike parseInt, and its empty text leaves no
    // line.
    EXPECT_EQ(log.EngineErrors(), std::vector<std::string>{"failed to parse:x"});
}

TEST(ParseUtilTest, ParseValueIsSilentUnlessEnabled)
{
    RecordLog log;
    std::int32_t asInt = 0;
    double asDouble = 0.0;
    EXPECT_FALSE(ParseUtil::ParseValue<std::int32_t>("1e3", asInt, 7));
    EXPECT_EQ(asInt, 7);
    EXPECT_TRUE(ParseUtil::ParseValue<double>("1e3", asDouble, 7.0));
    EXPECT_EQ(asDouble, 1000.0);
    EXPECT_EQ(ParseUtil::ParseValue<float>(std::nullopt, 2.5f), 2.5f);
    EXPECT_EQ(ParseUtil::ParseValue<std::int64_t>("12", 0), 12);
    EXPECT_EQ(log.Count(), 0);

    // The switch is static and outlives this test. EXPECT macros don't leave the function on
    // failure, so the reset two lines down still runs.
    ParseUtil::enbaleLog = true;
    EXPECT_EQ(ParseUtil::ParseValue<std::int64_t>("x", 3), 3);
    ParseUtil::enbaleLog = false;
    EXPECT_EQ(log.EngineErrors(), std::vector<std::string>{"Failed to parse:x to long value"});
}

}  // namespace

namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

// Empty parts vanish, but an unreadable part keeps its place as 0 and is logged: "1,,2,x" gives 1,
// 2, 0. Positions in the result therefore need not match positions in the text.
TEST(ParseUtilTest, SplitListsDropEmptyParts)
{
    RecordLog log;
    EXPECT_EQ(ParseUtil::splitInt("1,,2,x", ','), (std::vector<std::int32_t>{1, 2, 0}));
    EXPECT_EQ(log.DebugerErrors(), Lines{"failed to parse:x"});
    EXPECT_EQ(ParseUtil::splitFloat(";1.5;;-2;", ';'), (std::vector<float>{1.5f, -2.0f}));
    EXPECT_EQ(ParseUtil::splitFloatList("y", ','), std::vector<float>{0.0f});
    EXPECT_EQ(log.EngineErrors(), Lines{"failed to parse:y"});
    EXPECT_TRUE(ParseUtil::splitInt("", ',').empty());
}

// Three or four digits are doubled, so the 8 in "#FFF8" becomes hex 88, or 136 of 255. A fourth
// component is alpha, which is 1 when left out; hex 33 is 51 of 255, or 0.2.
TEST(ParseUtilTest, ParseColorReadsHtmlNotation)
{
    struct Case {
        const char* text;
        engine::Color expected;
    };
    const std::vector<Case> cases = {
        {"#FF000080", engine::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f)},
        {"#0f0", engine::Color(0.0f, 1.0f, 0.0f, 1.0f)},
        {"#0000ff33", engine::Color(0.0f, 0.0f, 1.0f, 0.2f)},
        {"#FFF8", engine::Color(1.0f, 1.0f, 1.0f, 136.0f / 255.0f)},
        {"Black", engine::Color(0.0f, 0.0f, 0.0f, 1.0f)},
    };
    RecordLog log;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseUtil::ParseColor(row.text), row.expected);
    }
    EXPECT_EQ(log.Count(), 0);
    // Failure gives opaque-looking white rather than a caller's default, so the log is what tells
    // it from a real white. Empty text has its own message.
    EXPECT_EQ(ParseUtil::ParseColor(""), engine::Color::white());
    EXPECT_EQ(ParseUtil::ParseColor("#12345"), engine::Color::white());
    EXPECT_EQ(ParseUtil::ParseColor("#GGGGGG"), engine::Color::white());
    EXPECT_EQ(log.Lines(), (Lines{"Invalid color", "failed to parseColor:#12345", "failed to parseColor:#GGGGGG"}));
}

// Look-ups convert between JSON types where they can: 1 reads as true, a digit text as a 64-bit
// integer, and a list as compact JSON text. A list asked for as a truth value gives the default
// silently.
TEST(ParseUtilTest, DictionaryLookUpsOnAJsonObject)
{
    const json node = json::parse(R"({"on":true,"off":false,"spaced":" TRUE ","one":1,"n":12,"half":12.5,
        "text":"abc","big":"9000000000","none":null,"child":{"k":1},"list":[1,2]})");
    RecordLog log;
    EXPECT_TRUE(ParseUtil::GetDicValue("on", &node, false));
    EXPECT_TRUE(ParseUtil::GetDicValue("spaced", &node, false));
    EXPECT_TRUE(ParseUtil::GetDicValue("one", &node, false));
    EXPECT_FALSE(ParseUtil::GetDicValue("off", &node, false));
    // A stored false reads as false, not as the default.
    EXPECT_FALSE(ParseUtil::GetDicValue("off", &node, true));
    EXPECT_TRUE(ParseUtil::GetDicValue("list", &node, true));
    EXPECT_EQ(ParseUtil::GetDicValue("text", &node, "x"), "abc");
    EXPECT_EQ(ParseUtil::GetDicValue("list", &node, "x"), "[1,2]");
    EXPECT_EQ(ParseUtil::GetDicValue("half", &node, 0.0), 12.5);
    EXPECT_EQ(ParseUtil::GetDicValue("big", &node, std::int64_t{0}), 9000000000LL);
    EXPECT_EQ(ParseUtil::GetDicObjValue("child", &node, std::nullopt), json::parse(R"({"k":1})"));
    EXPECT_EQ(ParseUtil::GetIntValue("n", &node, 3), 12);
    EXPECT_EQ(log.Count(), 0) << log.Dump();

    EXPECT_EQ(ParseUtil::GetDicValue("missing", &node, 2.5), 2.5);
    EXPECT_EQ(ParseUtil::GetDicValue("k", nullptr, "d"), "d");
    // The key exists but holds null, which logs the "paramValue333" form. A missing key or a null
    // node logs the form without those digits, so the two cases can be told apart.
    EXPECT_EQ(ParseUtil::GetDicValue("none", &node, std::int64_t{4}), 4);
    EXPECT_EQ(ParseUtil::GetDicObjValue("list", &node, std::nullopt), std::nullopt);
    // 12.5 is not rounded to fit an integer; it counts as badly formed and gives the default.
    EXPECT_EQ(ParseUtil::GetIntValue("half", &node, 3), 3);
    EXPECT_EQ(ParseUtil::GetDicValue("text", &node, 1.0), 1.0);
    EXPECT_EQ(log.Lines(),
              (Lines{"IDictionary Falied find paramValue:missing", "IDictionary Falied find paramValue:k",
                     "IDictionary Falied find paramValue333:none", "IDictionary Falied find paramValue333:list",
                     "IDictionary Falied find paramValue:half,Input string was not in a correct format.",
                     "IDictionary Falied find paramValue:text,Input string was not in a correct format."}));
}

// Walking a container this deep by recursion would exhaust the stack, so the look-ups that walk
// one must stop at 256 levels and return the default.
TEST(ParseUtilTest, AContainerNestedPastAnyStackGivesTheDefault)
{
    json node = json::object();
    node["deep"] = DeepList<json>(kOverflowingDepth);
    json object = json::object();
    object["a"] = DeepList<json>(kOverflowingDepth);
    // The move matters: copying a json value copies its children recursively, which this depth
    // would not survive.
    node["object"] = std::move(object);
    RecordLog log;
    EXPECT_EQ(ParseUtil::GetDicValue("deep", &node, "d"), "d");
    EXPECT_TRUE(ParseUtil::GetDicValue("deep", &node, true));
    EXPECT_EQ(ParseUtil::GetDicValue("deep", &node, 2.5), 2.5);
    EXPECT_EQ(ParseUtil::GetDicValue("deep", &node, std::int64_t{4}), 4);
    EXPECT_EQ(ParseUtil::GetDicObjValue("object", &node, std::nullopt), std::nullopt);
    // Other messages may be logged as well, so the cut-off line is counted instead of comparing
    // the whole list.
    const std::vector<std::string> lines = log.Lines();
    const auto cuts =
        std::count(lines.begin(), lines.end(), "Record nested deeper than 256 levels in GetDicValue; cut off there");
    EXPECT_EQ(cuts, 2) << "the text and the object look-ups; the number and truth look-ups never walk a container";
}

// GetValue takes a key or an index and converts to the template type. A missing key or null node
// gives the default silently, unlike GetDicValue, while a failed conversion or an index out of
// range is logged.
TEST(ParseUtilTest, GenericLookUpsConvertOrLogAndDefault)
{
    const json node = json::parse(R"({"n":12,"huge":1e300,"text":"abc","list":[1,2.5,"x"]})");
    const json& list = node["list"];
    RecordLog log;
    EXPECT_EQ(ParseUtil::GetValue<std::int32_t>("n", &node, 0), 12);
    EXPECT_EQ(ParseUtil::GetValue<std::string>("text", &node, ""), "abc");
    EXPECT_EQ(ParseUtil::GetValue<std::int32_t>("missing", &node, 7), 7);
    EXPECT_EQ(ParseUtil::GetValue<std::int32_t>("n", nullptr, 7), 7);
    EXPECT_EQ(ParseUtil::GetValue<double>(1, &list, 0.0), 2.5);
    // 1e300 becomes infinity as a float, yet the same value is a range error as an integer below.
    EXPECT_EQ(ParseUtil::GetValue<float>("huge", &node, 0.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Count(), 0) << log.Dump();

    EXPECT_EQ(ParseUtil::GetValue<std::int32_t>("huge", &node, 7), 7);
    EXPECT_EQ(ParseUtil::GetValue<std::int32_t>("text", &node, 7), 7);
    EXPECT_EQ(ParseUtil::GetValue<std::int32_t>(3, &list, 7), 7);
    EXPECT_EQ(ParseUtil::GetValue<std::int32_t>(-1, &list, 7), 7);
    const auto errors = log.EngineErrors();
    // ASSERT stops the test on a wrong size, so the indexing below can't run past the end.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "IDictionary Falied find paramValue:huge,Value was either too large or too small.");
    // Searching backwards from position 0 matches just at the start, so this checks a prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(errors[2].rfind("IDictionary Falied find paramValue:3,Index was out of range.", 0), 0u) << errors[2];
}

}  // namespace

namespace {

enum class Side { None = 0, Left = 1, Right = 2 };
// Maps names to values for ParseEnum, which is handed this table because C++ can't list an enum's
// members by itself.
constexpr std::pair<std::string_view, Side> kSides[] = {
    {"None", Side::None}, {"Left", Side::Left}, {"Right", Side::Right}};

// Names match without regard to case. A number need not belong to a member, so "-1" is kept, but
// one too large for the enum falls back to the default. A comma list combines its members: Left 1
// and Right 2 give 3.
TEST(ParseUtilTest, ParseEnumReadsMemberNamesAndNumbers)
{
    RecordLog log;
    EXPECT_EQ(ParseUtil::ParseEnum<Side>("left", kSides), Side::Left);
    EXPECT_EQ(ParseUtil::ParseEnum<Side>("2", kSides), Side::Right);
    EXPECT_EQ(static_cast<int>(ParseUtil::ParseEnum<Side>("-1", kSides)), -1);
    EXPECT_EQ(ParseUtil::ParseEnum<Side>("99999999999", kSides, Side::Left), Side::Left);
    EXPECT_EQ(static_cast<int>(ParseUtil::ParseEnum<Side>("Left, Right", kSides)), 3);
    EXPECT_EQ(ParseUtil::ParseEnum<Side>("up", kSides, Side::Right), Side::Right);
    EXPECT_EQ(ParseUtil::ParseEnum<Side>(std::nullopt, kSides, Side::Left), Side::Left);
    EXPECT_EQ(log.Count(), 0);
    ParseUtil::enbaleLog = true;
    EXPECT_EQ(ParseUtil::ParseEnum<Side>("up", kSides), Side::None);
    // Empty text stays silent even with the switch on, so just "up" appears in the log.
    EXPECT_EQ(ParseUtil::ParseEnum<Side>("", kSides), Side::None);
    ParseUtil::enbaleLog = false;
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Failed to parse:up to enum value"});
}

}  // namespace
