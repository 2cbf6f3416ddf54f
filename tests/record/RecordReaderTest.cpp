#include "record/RecordReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "RecordLog.h"
#include "record/DValue.h"
#include "record/LogicData.h"
#include "record/RecordException.h"
#include "record/SArray.h"

namespace {

struct NumberCase {
    const char* text;
    const char* className;
};

TEST(RecordReaderTest, NumbersInsideContainersAreTypedByTheirValue)
{
    const std::vector<NumberCase> cases = {
        {"0", "IntData"},           {"2147483646", "IntData"},   {"2147483647", "LongData"},
        {"-2147483648", "IntData"}, {"-2147483649", "LongData"}, {"9223372036854775807", "LongData"},
        {"5.0", "FloatData"},       {"1e3", "FloatData"},        {"-0.5E-2", "FloatData"},
        {"1e60", "DoubleData"},     {"3e38", "FloatData"},
    };
    for (const NumberCase& row : cases) {
        SCOPED_TRACE(row.text);
        const auto data = LogicData::parse(std::string(R"({"n":)") + row.text + "}");
        EXPECT_EQ(data->Item("n")->ClassName(), row.className);
        const auto array = SArray::parse(std::string("[") + row.text + "]");
        EXPECT_EQ(array->Item(0)->ClassName(), row.className);
    }
    const auto data = LogicData::parse(R"({"f":0.1,"big":1e60})");
    EXPECT_EQ(data->Item("f")->DoubleValue(), static_cast<double>(0.1f));
    EXPECT_EQ(data->Item("big")->DoubleValue(), 1e60);
    EXPECT_EQ(data->Item("f")->SubType(), DTokenSubType::Float);
}

TEST(RecordReaderTest, ANumberKeepsItsValueThroughTextAndBack)
{
    struct RoundTrip {
        const char* text;
        const char* className;
        double value;
    };
    const std::vector<RoundTrip> cases = {
        {"1e300", "DoubleData", 1e300},
        {"-1e300", "DoubleData", -1e300},
        {"2.5e38", "FloatData", static_cast<double>(2.5e38f)},
    };
    for (const RoundTrip& row : cases) {
        SCOPED_TRACE(row.text);
        const auto first = LogicData::parse(std::string(R"({"n":)") + row.text + "}");
        const auto second = LogicData::parse(first->ToString());
        for (const auto& data : {first, second}) {
            EXPECT_EQ(data->Item("n")->ClassName(), row.className);
            EXPECT_EQ(data->Item("n")->DoubleValue(), row.value);
        }
        EXPECT_EQ(second->ToString(), first->ToString());
    }
}

TEST(RecordReaderTest, AnIntegerBeyondSixtyFourBitsFailsTheRead)
{
    EXPECT_THROW(LogicData::parse(R"({"n":9223372036854775808})"), RecordException);
}

TEST(RecordReaderTest, ATopLevelValueIsAPlainToken)
{
    RecordLog log;
    const DataRef value = DataBase::Parse("5", nullptr);
    EXPECT_EQ(value->ClassName(), "DValue");
    EXPECT_EQ(value->Type(), DTokenType::Integer);
    EXPECT_EQ(value->Value().GetKind(), AnyValue::Kind::Int64);
    EXPECT_EQ(value->IntValue(), 0);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"没重写:DValue"});
    EXPECT_EQ(DataBase::Parse(R"("x")", nullptr)->ToString(), "x");
    EXPECT_EQ(DataBase::Parse("null", nullptr)->ToString(), "");
    EXPECT_EQ(DataBase::Parse("[1]", nullptr)->ClassName(), "SArray");
}

TEST(RecordReaderTest, DuplicateMembersFollowTheSettings)
{
    const char* text = R"({"a":1,"b":0,"a":2})";
    const auto replaced = LogicData::parse(text);
    EXPECT_EQ(replaced->GetInt("a", 0), 2);
    EXPECT_EQ(*replaced->Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(replaced->Children().size(), 2u);

    JsonLoadSettings ignore;
    ignore.duplicatePropertyNameHandling = JsonLoadSettings::DuplicatePropertyNameHandling::Ignore;
    EXPECT_EQ(LogicData::parse(R"({"a":1,"a":{"x":[2]},"c":3})", &ignore)->ToString(Formatting::None),
              R"({"a":1,"c":3})");

    JsonLoadSettings error;
    error.duplicatePropertyNameHandling = JsonLoadSettings::DuplicatePropertyNameHandling::Error;
    try {
        LogicData::parse(text, &error);
        ADD_FAILURE() << "a duplicate member was accepted";
    } catch (const RecordException& failure) {
        EXPECT_NE(
            std::string(failure.what()).find("Property with the name 'a' already exists in the current JSON object."),
            std::string::npos);
    }
}

TEST(RecordReaderTest, CommentsAreDroppedUnlessLoaded)
{
    const char* text = "[1,/*note*/2 // end\n]";
    EXPECT_EQ(SArray::parse(text)->Count(), 2);
    JsonLoadSettings load;
    load.commentHandling = JsonLoadSettings::CommentHandling::Load;
    const auto array = SArray::parse(text, &load);
    ASSERT_EQ(array->Count(), 4);
    EXPECT_EQ(array->Item(1)->Type(), DTokenType::Comment);
    EXPECT_EQ(LogicData::parse(R"({/*a*/"k":/*b*/1})", &load)->GetInt("k", 0), 1);
}

TEST(RecordReaderTest, NestingIsLimitedToSixtyFourContainers)
{
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
    };
    EXPECT_NO_THROW(SArray::parse(nested(64)));
    try {
        SArray::parse(nested(65));
        ADD_FAILURE() << "65 levels were read";
    } catch (const RecordException& error) {
        EXPECT_EQ(error.GetKind(), RecordException::Kind::Reader);
        EXPECT_NE(std::string(error.what()).find("MaxDepth of 64"), std::string::npos) << error.what();
    }
    // Deep text is read by a loop: a long flat document is no problem either.
    std::string wide = "[";
    for (int i = 0; i < 100000; ++i) wide += i == 0 ? "{}" : ",{}";
    wide += "]";
    EXPECT_EQ(SArray::parse(wide)->Count(), 100000);
}

struct ErrorCase {
    const char* name;
    const char* text;
    const char* part;
};

TEST(RecordReaderTest, MalformedTextReachesTheCaller)
{
    const std::vector<ErrorCase> cases = {
        {"TextAfterTheDocument", R"({"a":1} x)", "Additional text encountered after finished reading JSON content: x."},
        {"SecondDocument", R"({} {})", "Additional text"},
        {"ArrayText", "[1]", "Current JsonReader item is not an object: StartArray"},
        {"Empty", "", "Error reading DObject from JsonReader: empty input."},
        {"UnclosedObject", R"({"a":1)", "Unexpected end of content while loading LogicData."},
        {"UnclosedNested", R"({"a":{"b":[1)", "Unexpected end of content while loading LogicData."},
        {"OnlyAStart", "{", "Error reading LogicData from JsonReader."},
        {"MissingColon", R"({"a" 1})", "Expected ':'"},
        {"TrailingComma", R"({"a":1,})", "Invalid property identifier character: }."},
        {"BadLiteral", R"({"a":tru})", "Unexpected character encountered while parsing value: t."},
        {"UnterminatedText", R"({"a":"x)", "Unterminated string."},
        {"BadEscape", R"({"a":"\q"})", "Bad JSON escape sequence"},
        {"LeadingZero", R"({"a":01})", "Unexpected character encountered while parsing number: 1."},
    };
    for (const ErrorCase& row : cases) {
        SCOPED_TRACE(row.name);
        try {
            LogicData::parse(row.text);
            ADD_FAILURE() << "read without error";
        } catch (const RecordException& error) {
            EXPECT_NE(std::string(error.what()).find(row.part), std::string::npos) << error.what();
        }
    }
}

TEST(RecordReaderTest, AnEmptyInputIsNamedSoAndHasNoPlace)
{
    const std::vector<std::function<void(std::string_view)>> readers = {
        [](std::string_view text) { DataBase::Parse(text, nullptr); },
        [](std::string_view text) { LogicData::parse(text); },
        [](std::string_view text) { SArray::parse(text); },
    };
    for (const char* text : {"", " \n\t\r\n "}) {
        for (std::size_t i = 0; i < readers.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "reader " << i << " of '" << text << "'");
            try {
                readers[i](text);
                ADD_FAILURE() << "read without error";
            } catch (const RecordException& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find(": empty input."), std::string::npos) << message;
                EXPECT_EQ(message.find("Line"), std::string::npos) << message;
                EXPECT_EQ(error.LineNumber(), 0);
            }
        }
    }
}

TEST(RecordReaderTest, RecordsRememberWhereTheyStart)
{
    const auto data = LogicData::parse("{\n  \"a\": [1,\n    \"\xC3\xA9t\xC3\xA9\", 2]\n}");
    EXPECT_TRUE(data->HasLineInfo());
    EXPECT_EQ(data->LineNumber(), 1);
    EXPECT_EQ(data->LinePosition(), 1);
    const DataRef array = data->Item("a");
    EXPECT_EQ(array->LineNumber(), 2);
    EXPECT_EQ(array->LinePosition(), 8);
    // Positions count 16-bit units: "été" is three units, not five bytes.
    EXPECT_EQ(array->Item(1)->LinePosition(), 9);
    EXPECT_EQ(array->Item(2)->LinePosition(), 12);
    JsonLoadSettings none;
    none.lineInfoHandling = JsonLoadSettings::LineInfoHandling::Ignore;
    EXPECT_FALSE(LogicData::parse(R"({"a":1})", &none)->Item("a")->HasLineInfo());
}

TEST(RecordReaderTest, ReadsTheWiderSyntaxOfTheRecordFormat)
{
    const auto data = LogicData::parse(
        "{key:'single',u:undefined,n:NaN,i:-Infinity,c:new Date(1, 2),\"e\":\"\\u00e9\\ud83d\\ude00\"}");
    EXPECT_EQ(data->GetString("key", ""), "single");
    EXPECT_EQ(data->Item("u")->Type(), DTokenType::Undefined);
    EXPECT_TRUE(std::isnan(data->Item("n")->FloatValue()));
    EXPECT_EQ(data->Item("i")->FloatValue(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(data->Item("c")->Type(), DTokenType::Constructor);
    EXPECT_EQ(data->Item("c")->Count(), 2);
    EXPECT_EQ(data->GetString("e", ""), "\xC3\xA9\xF0\x9F\x98\x80");
    // No text is read as a date.
    EXPECT_EQ(LogicData::parse(R"({"d":"2020-01-02T03:04:05Z"})")->Item("d")->Type(), DTokenType::String);
}

TEST(RecordReaderTest, RoundTripsKeepKindsAndOrder)
{
    const char* text =
        R"({"z":1,"a":2147483647,"m":[0.1,5.0,-2.5e-8,1e+20,"t",true,null,{}],"e":{},"s":"q\"\\\n\u2028"})";
    const auto data = LogicData::parse(text);
    const std::string compact = data->ToString(Formatting::None);
    const auto again = LogicData::parse(compact);
    EXPECT_EQ(again->ToString(Formatting::None), compact);
    EXPECT_EQ(again->ToString(), data->ToString());
    EXPECT_TRUE(DataBase::DeepEquals(data, again));
    EXPECT_EQ(*again->Keys(), (std::vector<std::string>{"z", "a", "m", "e", "s"}));
    EXPECT_EQ(again->Item("a")->ClassName(), "LongData");
    const DataRef m = again->Item("m");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m->Item(i)->ClassName(), "FloatData") << i;
    EXPECT_EQ(m->Item(0)->FloatValue(), 0.1f);
    EXPECT_EQ(m->Item(2)->FloatValue(), -2.5e-8f);
    EXPECT_EQ(compact,
              R"({"z":1,"a":2147483647,"m":[0.1,5.0,-2.5e-08,1e+20,"t",true,null,{}],"e":{},"s":"q\"\\\n\u2028"})");
}

}  // namespace
