/*
 * Pins the behaviour of MathUtil's kind tests, text and object conversions, comparers and
 * look-ups, and of the log lines they leave behind. Most tests open a RecordLog first, make calls
 * that must stay silent, check that the count is zero, then make the failing calls and compare the
 * exact messages. Messages pile up in call order, so moving a call within a test changes the
 * expected list. Fallback values are chosen to differ from the value that a successful conversion
 * would give, so a wrong path shows in the result as well as in the log.
 */
#include "record/MathUtil.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "RecordLog.h"
#include "record/DValue.h"
#include "record/DataBase.h"
#include "record/LogicData.h"
#include "record/ParseUtil.h"
#include "record/SArray.h"

namespace {

// A record's kind depends on its content as well as its stored type: the text "12" counts as a
// number and the text "false" as a bool.
TEST(MathUtilTest, RecordTestsReadTheKind)
{
    const DataRef none;
    const DataRef jsonNull = DValue::CreateNull();
    const DataRef number = DataBase::Parse(12);
    const DataRef numberText = DataBase::Parse("12");
    const DataRef word = DataBase::Parse("abc");
    const DataRef flag = DataBase::Parse(true);
    const DataRef array = SArray::parse("[]");
    // IsNull accepts both an absent reference and a stored JSON null, while IsNullObject accepts
    // just the absent reference. Code that swaps one for the other changes how JSON null is
    // treated.
    EXPECT_TRUE(MathUtil::IsNull(none));
    EXPECT_TRUE(MathUtil::IsNull(jsonNull));
    EXPECT_FALSE(MathUtil::IsNullObject(jsonNull));
    EXPECT_TRUE(MathUtil::IsNullObject(none));
    EXPECT_TRUE(MathUtil::IsNum(number));
    EXPECT_TRUE(MathUtil::IsNum(numberText));
    EXPECT_FALSE(MathUtil::IsNum(word));
    EXPECT_FALSE(MathUtil::IsNum(flag));
    EXPECT_FALSE(MathUtil::IsNum(none));
    EXPECT_TRUE(MathUtil::IsBool(flag));
    EXPECT_TRUE(MathUtil::IsBool(DataBase::Parse("false")));
    // The bool test on text is case-sensitive, so "True" is refused although "false" passes.
    EXPECT_FALSE(MathUtil::IsBool(DataBase::Parse("True")));
    EXPECT_TRUE(MathUtil::IsArray(array));
    EXPECT_TRUE(MathUtil::IsString(word));
    EXPECT_TRUE(MathUtil::IsFloat(DataBase::Parse(1.5f)));
    // An absent record reads as 0.0 here, so a caller can't tell it from a stored zero by the
    // value alone.
    EXPECT_EQ(MathUtil::ValidValue(none), 0.0);
    EXPECT_EQ(MathUtil::ValidStringValue(word), "abc");
}

// Truth follows script rules: zero, empty text, false, null and absence are false. The text "0" is
// true because it is not empty, and empty arrays and objects are true because containers are not
// judged by their size.
TEST(MathUtilTest, IsValidDataIsTheScriptTruthValue)
{
    struct Case {
        const char* name;
        DataRef data;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"Absent", DataRef(), false},
        {"JsonNull", DValue::CreateNull(), false},
        {"IntegerZero", DataBase::Parse(0), false},
        {"Integer", DataBase::Parse(std::int64_t{5}), true},
        {"FloatZero", DataBase::Parse(0.0f), false},
        {"EmptyString", DataBase::Parse(""), false},
        {"String", DataBase::Parse("0"), true},
        {"EmptyArray", SArray::parse("[]"), true},
        {"EmptyObject", LogicData::parse("{}"), true},
        {"False", DataBase::Parse(false), false},
        {"True", DataBase::Parse(true), true},
    };
    // One log spans the whole table, so the final count of zero shows that none of the kinds makes
    // the truth test write a message.
    RecordLog log;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MathUtil::IsValidData(row.data), row.expected);
    }
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

// A one-element array stands for its element, so [5] gives 5 and ["7"] gives 7 after the text is
// parsed. Other shapes give the caller's default.
TEST(MathUtilTest, SingleValueOfARecord)
{
    RecordLog log;
    EXPECT_EQ(MathUtil::GetSameValue(SArray::parse("[5]").get(), 1.0f), 5.0f);
    EXPECT_EQ(MathUtil::GetSameIntValue(SArray::parse("[\"7\"]").get(), 1), 7);
    EXPECT_EQ(MathUtil::GetSameValue(DataBase::Parse("abc").get(), 1.0f), 1.0f);
    EXPECT_EQ(MathUtil::GetSameValue(nullptr, 1.0f), 1.0f);
    // Non-numeric text and a null pointer fall back silently. The count is taken here because the
    // two-element array below does log.
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(MathUtil::GetSameValue(SArray::parse("[5,6]").get(), 1.0f), 1.0f);
    // The message carries the record's indented dump, so the expected text depends on the line
    // breaks and the two-space indent as well as on the values.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Invalid data:[\n  5,\n  6\n]"});

    EXPECT_TRUE(MathUtil::IsSame(SArray::parse("[2.5]"), 2.5f));
    EXPECT_TRUE(MathUtil::IsSame(DataBase::Parse(3), 3.0f));
    EXPECT_FALSE(MathUtil::IsSame(DataBase::Parse("x"), 0.0f));
    // Two separate vectors with equal contents, so the pointer overload passes just when it
    // compares elements and not addresses.
    const std::vector<float> a{1.0f, 2.0f};
    const std::vector<float> b{1.0f, 2.0f};
    const std::vector<float> empty;
    EXPECT_TRUE(MathUtil::IsSame(&a, &b));
    EXPECT_TRUE(MathUtil::IsSame(&empty, &empty));
    EXPECT_FALSE(MathUtil::IsSame(&a, &empty));
    EXPECT_FALSE(MathUtil::IsSame(&a, nullptr));
}

// These overloads look inside an AnyValue. A record held there is judged by its own content, so
// one holding the text "12" is a number and one holding 1 is not a string.
TEST(MathUtilTest, ObjectAndTextTests)
{
    EXPECT_TRUE(MathUtil::IsString(AnyValue(std::string("x"))));
    EXPECT_TRUE(MathUtil::IsString(AnyValue(DataBase::Parse("x"))));
    EXPECT_FALSE(MathUtil::IsString(AnyValue(DataBase::Parse(1))));
    EXPECT_FALSE(MathUtil::IsString(AnyValue()));
    EXPECT_TRUE(MathUtil::objectIsNum(AnyValue(std::int64_t{1})));
    // The object test goes by the held type, not by whether the value is numeric: a 64-bit integer
    // passes, a 16-bit one does not, and neither does a bool.
    EXPECT_FALSE(MathUtil::objectIsNum(AnyValue(std::int16_t{1})));
    EXPECT_FALSE(MathUtil::objectIsNum(AnyValue(true)));
    EXPECT_TRUE(MathUtil::IsNumber(AnyValue(DataBase::Parse("12"))));
    EXPECT_TRUE(MathUtil::objectIsBoolTrue(AnyValue(true)));
    // The integer 1 is not taken as true here, unlike in the dictionary look-ups, where a stored 1
    // reads as true.
    EXPECT_FALSE(MathUtil::objectIsBoolTrue(AnyValue(1)));
    // Number texts may hold group commas and a fraction, whereas the integer test below is shown
    // accepting outer spaces and a sign.
    EXPECT_TRUE(MathUtil::IsNumber(NullableText("1,000.5")));
    EXPECT_FALSE(MathUtil::IsNumber(NullableText("")));
    EXPECT_FALSE(MathUtil::IsBool(NullableText("True")));
    EXPECT_TRUE(MathUtil::IsBool(NullableText("true")));
    EXPECT_TRUE(MathUtil::isInt(NullableText(" -5 ")));
    EXPECT_FALSE(MathUtil::isInt(std::nullopt));
}

// The kind of key must suit the container: text for an object, an index for an array. A mismatch
// gives an empty AnyValue and a log line rather than an exception.
TEST(MathUtilTest, PropertyObjectAccess)
{
    RecordLog log;
    const AnyValue object(DataRef(LogicData::parse(R"({"a":5})")));
    const AnyValue array(DataRef(SArray::parse("[7,8]")));
    EXPECT_EQ(MathUtil::GetValueOnObj(object, "a"), AnyValue(5));
    EXPECT_TRUE(MathUtil::hasKeyOnObj(object, "a"));
    EXPECT_FALSE(MathUtil::hasKeyOnObj(object, "b"));
    EXPECT_EQ(MathUtil::GetValueOnObj(array, 1), AnyValue(8));
    EXPECT_EQ(log.Count(), 0) << log.Dump();
    EXPECT_TRUE(MathUtil::GetValueOnObj(AnyValue(), "a").IsNone());
    EXPECT_TRUE(MathUtil::GetValueOnObj(AnyValue(3), "a").IsNone());
    EXPECT_TRUE(MathUtil::GetValueOnObj(object, 0).IsNone());
    EXPECT_FALSE(MathUtil::hasKeyOnObj(AnyValue(true), "a"));
    MathUtil::clear(AnyValue(3));
    // Five calls leave four lines, because clear on a plain number does nothing and says nothing.
    // The third line names the container type that refused the integer key.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Invalid obj", "Invalid obj type:Int32",
                                                     "Invalid matchValue:LogicData", "Invalid obj type:Boolean"}));
}

// The list overload checks both ends of the range: with two elements, index 2 is one past the end
// and -1 lies before the start. Both give an empty value and log the index.
TEST(MathUtilTest, PlainListAccessAndClear)
{
    RecordLog log;
    std::vector<AnyValue> list{AnyValue(1), AnyValue(std::string("two"))};
    EXPECT_EQ(MathUtil::GetValueOnObj(list, 1), AnyValue(std::string("two")));
    EXPECT_TRUE(MathUtil::GetValueOnObj(list, 2).IsNone());
    EXPECT_TRUE(MathUtil::GetValueOnObj(list, -1).IsNone());
    // clear works on the caller's own vector, which the next check relies on.
    MathUtil::clear(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Invalid index:2", "Invalid index:-1"}));
}

// Empty text counts as "no value" for parseInt and parseLong, which fall back silently, while
// unreadable text is logged. The log keeps two error channels apart, and which one receives the
// message depends on the parser.
TEST(MathUtilTest, TextParsersFallBackWithTheirMessages)
{
    RecordLog log;
    EXPECT_EQ(MathUtil::parseInt("", 5), 5);
    EXPECT_EQ(MathUtil::parseInt(" 42 "), 42);
    EXPECT_EQ(MathUtil::parseLong(""), 0);
    EXPECT_EQ(MathUtil::parseBool("true"), true);
    EXPECT_EQ(MathUtil::parseBool("false"), false);
    EXPECT_EQ(log.Count(), 0);

    EXPECT_EQ(MathUtil::parseInt("abc", 5), 5);
    EXPECT_EQ(MathUtil::ParseInt(NullableText("abc")), 0);
    EXPECT_EQ(MathUtil::parseDouble("x", false, 2.5), 2.5);
    // With the flag set to true, an absent text is reported as "singleObj is null" and the default
    // still comes back.
    EXPECT_EQ(MathUtil::parseDouble(std::nullopt, true, 2.5), 2.5);
    EXPECT_EQ(MathUtil::Parse(NullableText("x"), 3), 3);
    // Parse, unlike parseInt, does log empty text, which gives the message with nothing between
    // the colon and "to int".
    EXPECT_EQ(MathUtil::Parse(NullableText(""), 3), 3);
    // A character is read as a digit, so '7' gives 7 and not its character code.
    EXPECT_EQ(MathUtil::parseInt('7'), 7);
    EXPECT_EQ(MathUtil::parseInt('x'), 0);
    EXPECT_EQ(log.DebugerErrors(),
              (std::vector<std::string>{"failed to parse:abc", "can not parse int by abc",
                                        "failed to parse:x to double", "singleObj is null", "Failed to parse:x to int",
                                        "Failed to parse: to int", "failed to parse:x"}));
    EXPECT_EQ(MathUtil::parseLong("x"), 0);
    EXPECT_EQ(MathUtil::parseFloat("x"), 0.0f);
    EXPECT_FALSE(MathUtil::parseBool("True"));
    // The list holds just the three calls above, which shows that the earlier failures went to the
    // other channel and did not leak into this one.
    EXPECT_EQ(log.EngineErrors(),
              (std::vector<std::string>{"failed to parse:x", "failed to parse:x", "failed to parse:True"}));
}

// An absent record gives 0 without a message, so absence is treated like empty text and not like a
// failed parse.
TEST(MathUtilTest, ParseIntOfAnAbsentRecordGivesZero)
{
    RecordLog log;
    EXPECT_EQ(MathUtil::parseInt(DataRef()), 0);
    EXPECT_EQ(MathUtil::parseInt(DataBase::Parse("15")), 15);
    EXPECT_EQ(MathUtil::parseInt(DataBase::Parse(9)), 9);
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

// ParseValue reports success through its result and still writes the fallback to the output on
// failure: asInt starts at 0 and ends at 7. The exponent in "1e3" is refused for an integer and
// accepted for a double.
TEST(MathUtilTest, ParseValueWarnsInTheEngineLog)
{
    RecordLog log;
    std::int32_t asInt = 0;
    double asDouble = 0.0;
    EXPECT_FALSE(MathUtil::ParseValue<std::int32_t>("1e3", asInt, 7));
    EXPECT_EQ(asInt, 7);
    EXPECT_TRUE(MathUtil::ParseValue<double>("1e3", asDouble, 7.0));
    EXPECT_EQ(asDouble, 1000.0);
    EXPECT_EQ(MathUtil::ParseValue<float>("x", 1.5f), 1.5f);
    const auto lines = log.Lines();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Failed to parse:1e3 to int value", "Failed to parse:x to float value"}));
    // The two lines were captured but don't count as engine errors, so raising their severity
    // would break this check.
    EXPECT_TRUE(log.EngineErrors().empty());
}

// One row of the conversion table. A failing row must leave exactly one message, and the other
// rows none.
struct IntConversionCase {
    const char* name;
    AnyValue value;
    // Here -1 means the fallback passed to parseInt came back, as no row converts to that number.
    std::int32_t expected;
    bool fails;
};

// Fractions round half to even, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A value past the
// 32-bit range, such as 1 shifted left by 40 or 3e9, fails instead of wrapping. An empty value
// gives the fallback silently, since the flag is false.
TEST(MathUtilTest, ObjectConvertersUseTheStandardConversion)
{
    const std::vector<IntConversionCase> cases = {
        {"HalfDown", AnyValue(2.5), 2, false},
        {"HalfUp", AnyValue(3.5), 4, false},
        {"NegativeHalf", AnyValue(-2.5), -2, false},
        {"Text", AnyValue(std::string("7")), 7, false},
        {"Bool", AnyValue(true), 1, false},
        {"Long", AnyValue(std::int64_t{1} << 40), -1, true},
        {"TooLarge", AnyValue(3e9), -1, true},
        {"Infinity", AnyValue(std::numeric_limits<float>::infinity()), -1, true},
        {"NaN", AnyValue(std::numeric_limits<double>::quiet_NaN()), -1, true},
        {"Word", AnyValue(std::string("x")), -1, true},
        {"Array", AnyValue(DataRef(SArray::parse("[1]"))), -1, true},
        {"TypedValue", AnyValue(DataBase::Parse("12")), 12, false},
        {"None", AnyValue(), -1, false},
    };
    for (const IntConversionCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A fresh log for each row keeps the count local to that row.
        RecordLog log;
        EXPECT_EQ(MathUtil::parseInt(row.value, false, -1), row.expected);
        EXPECT_EQ(log.Count(), row.fails ? 1 : 0) << log.Dump();
        EXPECT_EQ(log.Contains("can't cast:"), row.fails);
    }
    RecordLog log;
    EXPECT_EQ(MathUtil::parseInt(AnyValue(std::string("x")), false, 0), 0);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"can't cast:x to int exp:Input string was not in a correct format."});
    log.Clear();
    EXPECT_EQ(MathUtil::parseFloat(AnyValue(DataBase::Parse(2.5f)), false, 3.0f), 2.5f);
    EXPECT_EQ(MathUtil::parseDouble(AnyValue(1e300), false, 0.0), 1e300);
    // Narrowing 1e300 to a float gives infinity and no message, whereas an oversized value
    // converted to an integer is a logged failure.
    EXPECT_EQ(MathUtil::parseFloat(AnyValue(1e300), false, 0.0f), std::numeric_limits<float>::infinity());
    // Conversion of an object trims the text and ignores case, unlike the plain text parseBool,
    // which rejects "True".
    EXPECT_TRUE(MathUtil::parseBool(AnyValue(std::string(" TRUE ")), false, false));
    EXPECT_EQ(MathUtil::parseString(AnyValue(1.5f), false, ""), "1.5");
    // The flag is true here, so the missing value is logged. The rows above passed false and
    // stayed silent.
    EXPECT_EQ(MathUtil::parseLong(AnyValue(), true, 4), 4);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"singleObj is null"});
}

// Parse on an AnyValue unwraps a held 32-bit integer and converts nothing: a 64-bit 12, 12.0 and
// the text "12" all give the default silently. ParseIntByObj is wider and turns 2.5 into 2, but it
// still refuses text.
TEST(MathUtilTest, ParseOfAnObjectTakesOnlyABoxedInt)
{
    RecordLog log;
    EXPECT_EQ(MathUtil::Parse(AnyValue(12), 3), 12);
    EXPECT_EQ(MathUtil::Parse(AnyValue(), 3), 3);
    EXPECT_EQ(MathUtil::Parse(AnyValue(std::int64_t{12}), 3), 3);
    EXPECT_EQ(MathUtil::Parse(AnyValue(12.0), 3), 3);
    EXPECT_EQ(MathUtil::Parse(AnyValue(std::string("12")), 3), 3);
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(MathUtil::ParseIntByObj(AnyValue(2.5f), 9), 2);
    EXPECT_EQ(MathUtil::ParseIntByObj(AnyValue(std::string("5")), 9), 9);
    EXPECT_EQ(MathUtil::ParseIntByObj(AnyValue(), 9), 9);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Invalid s"});
}

// Comparers return a double whose sign gives the order, and the big-first form swaps the sign of
// the small-first one.
TEST(MathUtilTest, ComparersOrderNumbersAndTexts)
{
    EXPECT_EQ(MathUtil::sortSmallFirst(1.0, 2.0), -1.0);
    EXPECT_EQ(MathUtil::sortBigFirst(1.0, 2.0), 1.0);
    EXPECT_EQ(MathUtil::sortSmallFirst(2.0, 2.0), 0.0);
    // Culture-aware: case is a tie-breaker only, lower case first.
    EXPECT_EQ(MathUtil::sortSmallFirst("apple", "Banana"), -1.0);
    EXPECT_EQ(MathUtil::sortSmallFirst("a", "A"), -1.0);
    EXPECT_EQ(MathUtil::sortBigFirst("a", "A"), 1.0);
    EXPECT_EQ(MathUtil::sortSmallFirst("same", "same"), 0.0);
    // A number against a text compares texts, so "10" sorts before "2".
    EXPECT_EQ(MathUtil::sortSmallFirst(AnyValue(2), AnyValue(std::string("10"))), 1.0);
    EXPECT_EQ(MathUtil::sortSmallFirst(AnyValue(2), AnyValue(10)), -1.0);
    EXPECT_EQ(MathUtil::sortSmallFirst(AnyValue(), AnyValue()), 0.0);
    // Two records with numeric content compare as numbers even when one is text, so 3 comes before
    // "10". The mixed AnyValue pair above compares as text instead.
    EXPECT_EQ(MathUtil::sortSmallFirst(DataBase::Parse(3), DataBase::Parse("10")), -1.0);
    EXPECT_EQ(MathUtil::sortBigFirst(DataBase::Parse("b"), DataBase::Parse("a")), -1.0);
    EXPECT_EQ(MathUtil::sortSmallFirst(DataBase::Parse("b"), DataBase::Parse("b")), 0.0);
}

// sortByKey returns a comparer that reads the named member from both records; its second argument
// reverses the order. A null on either side yields 0.0, which a sort reads as a tie, and the
// message names the side.
TEST(MathUtilTest, SortByKeyComparesMembersAndRefusesNullRecords)
{
    RecordLog log;
    const auto smallFirst = MathUtil::sortByKey("n");
    const auto bigFirst = MathUtil::sortByKey("n", true);
    const DataRef one = LogicData::parse(R"({"n":1})");
    const DataRef two = LogicData::parse(R"({"n":2})");
    EXPECT_EQ(smallFirst(one, two), -1.0);
    EXPECT_EQ(bigFirst(one, two), 1.0);
    EXPECT_EQ(log.Count(), 0) << log.Dump();
    EXPECT_EQ(smallFirst(DValue::CreateNull(), two), 0.0);
    EXPECT_EQ(smallFirst(one, DataRef()), 0.0);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"a is null", "b is null"}));
}

}  // namespace

namespace {

// The type of the default argument picks the overload, and so the conversion applied to the stored
// value. Keys arrive as AnyValue too.
TEST(MathUtilTest, UntypedDictionaryLookUps)
{
    const MathUtil::UntypedDictionary params = {
        {"spaced", AnyValue(std::string(" TRUE "))}, {"one", AnyValue(1)},
        {"zero", AnyValue(std::string("0"))},        {"no", AnyValue(std::string("false"))},
        {"odd", AnyValue(std::string("maybe"))},     {"n", AnyValue(std::string("12.5"))},
        {"big", AnyValue(std::int64_t{9000000000})}, {"empty", AnyValue()},
    };
    RecordLog log;
    EXPECT_TRUE(MathUtil::GetDicValue(AnyValue(std::string("spaced")), &params, false));
    EXPECT_TRUE(MathUtil::GetDicValue(AnyValue(std::string("one")), &params, false));
    // A stored "0" or "false" reads as false, not as the default.
    EXPECT_FALSE(MathUtil::GetDicValue(AnyValue(std::string("zero")), &params, true));
    EXPECT_FALSE(MathUtil::GetDicValue(AnyValue(std::string("no")), &params, true));
    EXPECT_TRUE(MathUtil::GetDicValue(AnyValue(std::string("odd")), &params, true));
    // A key stored with an empty value gives the default silently, while a key that is absent is
    // logged further down.
    EXPECT_TRUE(MathUtil::GetDicValue(AnyValue(std::string("empty")), &params, true));
    EXPECT_EQ(MathUtil::GetDicValue(AnyValue(std::string("n")), &params, 0.0), 12.5);
    // The stored number is beyond the 32-bit range, so this fails if the look-up ever passes
    // through a 32-bit integer.
    EXPECT_EQ(MathUtil::GetDicValue(AnyValue(std::string("big")), &params, std::int64_t{0}), 9000000000LL);
    EXPECT_EQ(MathUtil::GetDicValue(AnyValue(std::string("one")), &params, "x"), "1");
    EXPECT_EQ(log.Count(), 0) << log.Dump();

    EXPECT_TRUE(MathUtil::GetDicValue(AnyValue(std::string("missing")), &params, true));
    // "12.5" reads as a double above but not as an integer, so the default 4 comes back and the
    // message gains the reason. A null dictionary, by contrast, logs the same text as a missing
    // key.
    EXPECT_EQ(MathUtil::GetDicValue(AnyValue(std::string("n")), &params, std::int64_t{4}), 4);
    EXPECT_EQ(MathUtil::GetDicValue(AnyValue(std::string("n")), nullptr, 1.5), 1.5);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "IDictionary Falied find paramValue:missing",
                               "IDictionary Falied find paramValue:n,Input string was not in a correct format.",
                               "IDictionary Falied find paramValue:n"}));
    EXPECT_TRUE(log.EngineErrors().empty());

    // ParseUtil's copies are silent while its switch is off.
    log.Clear();
    EXPECT_EQ(ParseUtil::GetDicValue(AnyValue(std::string("missing")), &params, 2.0), 2.0);
    EXPECT_EQ(log.Count(), 0);
}

}  // namespace
