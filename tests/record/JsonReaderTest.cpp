#include "record/JsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/RecordException.h"

namespace {

std::vector<std::string> Tokens(std::string_view text)
{
    JsonReader reader(text);
    std::vector<std::string> tokens;
    while (reader.Read()) {
        std::string token(JsonReader::TokenName(reader.TokenType()));
        if (reader.TokenType() == JsonReader::Token::PropertyName || reader.TokenType() == JsonReader::Token::String) {
            token.append(":").append(reader.Text());
        } else if (reader.TokenType() == JsonReader::Token::Integer) {
            token.append(":").append(std::to_string(reader.Integer()));
        }
        token.append("@").append(std::to_string(reader.Depth()));
        tokens.push_back(token);
    }
    return tokens;
}

TEST(JsonReaderTest, TokensCarryTheirDepth)
{
    EXPECT_EQ(
        Tokens(R"({"a":[1,"x"],"b":{}})"),
        (std::vector<std::string>{"StartObject@0", "PropertyName:a@1", "StartArray@1", "Integer:1@2", "String:x@2",
                                  "EndArray@1", "PropertyName:b@1", "StartObject@1", "EndObject@1", "EndObject@0"}));
}

TEST(JsonReaderTest, NumbersAreIntegersOrReals)
{
    JsonReader reader("[12,-3,1.5,2e2,-0]");
    std::vector<std::string> kinds;
    reader.Read();
    while (reader.Read() && reader.TokenType() != JsonReader::Token::EndArray) {
        kinds.emplace_back(JsonReader::TokenName(reader.TokenType()));
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"Integer", "Integer", "Float", "Float", "Integer"}));
}

TEST(JsonReaderTest, EscapesAndSurrogatePairsDecodeToUtf8)
{
    JsonReader reader(R"(["\"\\\/\b\f\n\r\t\u0041\ud83d\ude00\ud800x"])");
    reader.Read();
    reader.Read();
    EXPECT_EQ(reader.Text(), "\"\\/\b\f\n\r\tA\xF0\x9F\x98\x80\xEF\xBF\xBDx");
}

TEST(JsonReaderTest, ErrorsTellWhereTheReaderStood)
{
    JsonReader reader("{\n  \"a\": ?\n}");
    try {
        while (reader.Read()) {
        }
        ADD_FAILURE() << "no error";
    } catch (const RecordException& error) {
        EXPECT_EQ(error.LineNumber(), 2);
        EXPECT_EQ(error.LinePosition(), 7);
        EXPECT_STREQ(error.what(), "Unexpected character encountered while parsing value: ?. Line 2, position 7.");
    }
}

TEST(JsonReaderTest, TheEndInsideAContainerIsLeftToTheCaller)
{
    JsonReader reader("[1");
    EXPECT_TRUE(reader.Read());
    EXPECT_TRUE(reader.Read());
    EXPECT_FALSE(reader.Read());
    EXPECT_EQ(reader.Depth(), 1);
}

}  // namespace
