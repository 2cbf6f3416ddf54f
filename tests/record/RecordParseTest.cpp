/*
 * Checks number parsing from the strictest layer to the most lenient. The Try functions report
 * failure as an empty optional, the parse functions replace it with a default and may log, and the
 * ObjectTo functions convert boxed values of mixed types. The last test covers the helpers that
 * work on records. RecordLog separates a silent fallback from a logged one.
 */
#include "record/RecordParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "RecordLog.h"
#include "record/LogicData.h"
#include "record/SArray.h"

namespace {

TEST(RecordParseTest, IntegerTextsAllowSpacesAndASignOnly)
{
    const std::vector<std::pair<const char*, std::optional<std::int32_t>>> cases = {
        {" 42 ", 42}, {"+7", 7}, {"-2147483648", -2147483647 - 1}, {"2147483648", std::nullopt},
        {"4.0", std::nullopt}, {"1e3", std::nullopt}, {"1,000", std::nullopt}, {"", std::nullopt},
        {"+-1", std::nullopt}, {"12a", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RecordParse::TryInt32(text), expected);
    }
}

// Out-of-range texts still count as parsed: 1e400 gives infinity and 1e-400 gives 0. Infinity is
// accepted in either case shown, but the short form inf is not, and a comma needs a digit before
// it.
TEST(RecordParseTest, RealTextsAllowGroupsFractionsExponentsAndSymbols)
{
    const std::vector<std::pair<const char*, std::optional<double>>> cases = {
        {"1,000.5", 1000.5}, {".5", 0.5}, {"5.", 5.0}, {"-1e3", -1000.0}, {" 2.5E-1 ", 0.25},
        {"Infinity", std::numeric_limits<double>::infinity()}, {"-infinity", -std::numeric_limits<double>::infinity()},
        {"1e400", std::numeric_limits<double>::infinity()}, {"1e-400", 0.0}, {",5", std::nullopt}, {"1.2.3", std::nullopt},
        {"inf", std::nullopt}, {"0x10", std::nullopt}, {"e5", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RecordParse::TryDouble(text), expected);
    }
    // NaN is not equal to itself, so it cannot be a row in the table above.
    EXPECT_TRUE(std::isnan(*RecordParse::TryDouble("NaN")));
    // 1e39 fits a double but lies above the float maximum of about 3.4e38.
    EXPECT_EQ(RecordParse::TryFloat("1e39"), std::numeric_limits<float>::infinity());
}

TEST(RecordParseTest, TextParsersLogOnlyUnparsableTexts)
{
    RecordLog log;
    // An empty or missing text gives the default silently, and passing false as the third argument
    // silences an unparsable one too.
    EXPECT_EQ(RecordParse::parseInt("", 5), 5);
    EXPECT_EQ(RecordParse::parseInt(std::nullopt, 5), 5);
    EXPECT_EQ(RecordParse::parseInt("abc", 5, false), 5);
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(RecordParse::parseInt("abc", 5), 5);
    EXPECT_EQ(RecordParse::ParseInt("abc"), 0);
    // The flag comes before the default here, unlike in parseInt, and false does not suppress the
    // line for an unparsable text.
    EXPECT_EQ(RecordParse::parseDouble("x", false, 2.5), 2.5);
    EXPECT_EQ(RecordParse::parseDouble(std::nullopt, true, 2.5), 2.5);
    EXPECT_EQ(log.DebugerErrors(), (std::vector<std::string>{"failed to parse:abc", "can not parse int by abc",
                                                             "failed to parse:x to double", "singleObj is null"}));
    // These two write to the engine log, hence the check of EngineErrors instead of DebugerErrors.
    EXPECT_EQ(RecordParse::parseLong("x"), 0);
    EXPECT_EQ(RecordParse::parseFloat("x"), 0.0f);
    EXPECT_EQ(log.EngineErrors(), (std::vector<std::string>{"failed to parse:x", "failed to parse:x"}));
}

struct IntConversionCase {
    const char* name;
    AnyValue value;
    std::int32_t expected;
    // Needed beside the expected value, because the empty AnyValue also yields the default -1 but
    // logs nothing.
    bool fails;
};

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 2^40 and 3e9
// exceed the int range and give the default with one line. The default is -1 so that it cannot be
// mistaken for a converted zero.
TEST(RecordParseTest, BoxedValuesConvertByTheStandardRules)
{
    const std::vector<IntConversionCase> cases = {
        {"HalfDown", AnyValue(2.5), 2, false},
        {"HalfUp", AnyValue(3.5), 4, false},
        {"NegativeHalf", AnyValue(-2.5), -2, false},
        {"Text", AnyValue(std::string("7")), 7, false},
        {"Bool", AnyValue(true), 1, false},
        {"Long", AnyValue(std::int64_t{1} << 40), -1, true},
        {"TooLarge", AnyValue(3e9), -1, true},
        {"NaN", AnyValue(std::numeric_limits<double>::quiet_NaN()), -1, true},
        {"Word", AnyValue(std::string("x")), -1, true},
        {"Array", AnyValue(DataRef(SArray::parse("[1]"))), -1, true},
        {"TypedValue", AnyValue(DataBase::Parse("12")), 12, false},
        {"None", AnyValue(), -1, false},
    };
    for (const IntConversionCase& row : cases) {
        SCOPED_TRACE(row.name);
        RecordLog log;
        EXPECT_EQ(RecordParse::ObjectToInt(row.value, false, -1), row.expected);
        EXPECT_EQ(log.Count(), row.fails ? 1 : 0) << log.Dump();
        EXPECT_EQ(log.Contains("can't cast:"), row.fails);
    }
    RecordLog log;
    // The result is 0 and not the default 3: the array itself answers the float read and logs its
    // class name, whereas the int conversion of the same array above gives the default.
    EXPECT_EQ(RecordParse::ObjectToFloat(AnyValue(DataRef(SArray::parse("[1]"))), false, 3.0f), 0.0f);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"没重写:SArray"});
    EXPECT_TRUE(RecordParse::ObjectToBool(AnyValue(std::string(" TRUE ")), false, false));
    EXPECT_EQ(RecordParse::ObjectToString(AnyValue(1.5f), false, ""), "1.5");
}

// A text counts as numeric by its content, a bool never does. GetSameValue unwraps an array of one
// number, so [5] gives 5. The text abc gives the default silently, while [5,6] gives it with a
// line.
TEST(RecordParseTest, NumericRecordTests)
{
    EXPECT_TRUE(RecordParse::IsNum(DataBase::Parse("12").get()));
    EXPECT_FALSE(RecordParse::IsNum(DataBase::Parse("abc").get()));
    EXPECT_FALSE(RecordParse::IsNum(DataBase::Parse(true).get()));
    EXPECT_FALSE(RecordParse::IsNum(nullptr));
    RecordLog log;
    EXPECT_EQ(RecordParse::GetSameValue(SArray::parse("[5]").get(), 1.0f), 5.0f);
    EXPECT_EQ(RecordParse::GetSameValue(DataBase::Parse("abc").get(), 1.0f), 1.0f);
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(RecordParse::GetSameValue(SArray::parse("[5,6]").get(), 1.0f), 1.0f);
    // The record is logged in its indented form, so this single entry contains line breaks.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Invalid data:[\n  5,\n  6\n]"});
}

}  // namespace
