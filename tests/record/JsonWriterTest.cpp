#include "record/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(JsonWriterTest, IndentedTextUsesTwoSpacesAndKeepsEmptyContainersShort)
{
    JsonWriter writer(Formatting::Indented);
    writer.WriteStartObject();
    writer.WritePropertyName("a");
    writer.WriteValue(1);
    writer.WritePropertyName("b");
    writer.WriteStartArray();
    writer.WriteValue(1);
    writer.WriteValue(2);
    writer.WriteEndArray();
    writer.WritePropertyName("c");
    writer.WriteStartObject();
    writer.WriteEndObject();
    writer.WritePropertyName("d");
    writer.WriteStartArray();
    writer.WriteEndArray();
    writer.WriteEndObject();
    EXPECT_EQ(writer.Text(), "{\n  \"a\": 1,\n  \"b\": [\n    1,\n    2\n  ],\n  \"c\": {},\n  \"d\": []\n}");
}

TEST(JsonWriterTest, CompactTextHasNoSpaces)
{
    JsonWriter writer(Formatting::None);
    writer.WriteStartArray();
    writer.WriteNull();
    writer.WriteUndefined();
    writer.WriteValue(true);
    writer.WriteValue(std::int64_t{-9007199254740993});
    writer.WriteStartConstructor("Date");
    writer.WriteValue(1);
    writer.WriteEndConstructor();
    writer.WriteComment("c");
    writer.WriteEndArray();
    EXPECT_EQ(writer.Text(), "[null,undefined,true,-9007199254740993,new Date(1),/*c*/]");
}

struct FloatCase {
    const char* name;
    double value;
    bool single;
    const char* text;
};

TEST(JsonWriterTest, FloatsAreShortestRoundTripWithAFractionMark)
{
    const std::vector<FloatCase> cases = {
        {"WholeFloat", 5.0, true, "5.0"},
        {"Tenth", 0.1, true, "0.1"},
        {"FloatNotWidened", 0.1, true, "0.1"},
        {"WholeDouble", 100.0, false, "100.0"},
        {"DoubleTenth", 0.1, false, "0.1"},
        {"Exponent", 1e20, true, "1e+20"},
        {"Small", 1e-7, false, "1e-07"},
        {"Negative", -2.5, true, "-2.5"},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), false, "\"NaN\""},
        {"Infinity", std::numeric_limits<double>::infinity(), true, "\"Infinity\""},
        {"MinusInfinity", -std::numeric_limits<double>::infinity(), false, "\"-Infinity\""},
    };
    for (const FloatCase& row : cases) {
        SCOPED_TRACE(row.name);
        JsonWriter writer(Formatting::None);
        if (row.single)
            writer.WriteValue(static_cast<float>(row.value));
        else
            writer.WriteValue(row.value);
        EXPECT_EQ(writer.Text(), row.text);
    }
}

TEST(JsonWriterTest, TextsEscapeControlsQuotesAndLineSeparators)
{
    JsonWriter writer(Formatting::None);
    writer.WriteValue(std::string_view("a\"b\\c\n\t\x01\xC2\x85\xE2\x80\xA8\xE2\x80\xA9\xC3\xA9/"));
    EXPECT_EQ(writer.Text(), R"("a\"b\\c\n\t\u0001\u0085\u2028\u2029é/")");
}

}  // namespace
