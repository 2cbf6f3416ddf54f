/*
 * Checks the token stream of JsonReader, the leniences it accepts and the errors it raises. The
 * Tokens helper drains a reader and turns each token into a short string of kind, content and
 * depth, so a test can compare a whole document at once. The error tests call Read until it
 * throws, then look at the message, line and position. Read answers false at the end of the text,
 * even when a container is still open.
 */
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
        // Names and strings show their text and integers their value; other kinds, such as floats
        // and comments, appear by kind and depth alone.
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
    // A container's start and end carry the depth at which it stands, and its content is one
    // deeper: the array under a is at 1 and its items at 2.
    EXPECT_EQ(
        Tokens(R"({"a":[1,"x"],"b":{}})"),
        (std::vector<std::string>{"StartObject@0", "PropertyName:a@1", "StartArray@1", "Integer:1@2", "String:x@2",
                                  "EndArray@1", "PropertyName:b@1", "StartObject@1", "EndObject@1", "EndObject@0"}));
}

TEST(JsonReaderTest, NumbersAreIntegersOrReals)
{
    // A fraction or an exponent makes a number a Float even when its value is whole, as with 2e2,
    // while -0 stays an Integer.
    JsonReader reader("[12,-3,1.5,2e2,-0]");
    std::vector<std::string> kinds;
    // Steps over the opening bracket, so that the loop collects the kinds of the items alone.
    reader.Read();
    while (reader.Read() && reader.TokenType() != JsonReader::Token::EndArray) {
        kinds.emplace_back(JsonReader::TokenName(reader.TokenType()));
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"Integer", "Integer", "Float", "Float", "Integer"}));
}

TEST(JsonReaderTest, EscapesAndSurrogatePairsDecodeToUtf8)
{
    // The raw literal hands the backslashes to the reader undecoded. The pair d83d, de00 joins
    // into one four-byte character, while the lone d800 becomes the replacement character EF BF BD
    // and the x after it is kept.
    JsonReader reader(R"(["\"\\\/\b\f\n\r\t\u0041\ud83d\ude00\ud800x"])");
    reader.Read();
    reader.Read();
    EXPECT_EQ(reader.Text(), "\"\\/\b\f\n\r\tA\xF0\x9F\x98\x80\xEF\xBF\xBDx");
}

TEST(JsonReaderTest, ErrorsTellWhereTheReaderStood)
{
    // Lines count from 1, and the position is the number of characters before the fault: two
    // spaces, "a", the colon and a space make 7.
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

TEST(JsonReaderTest, TheIntendedLeniencesAreRead)
{
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    // Comments come out as tokens of their own. A NUL or tab is accepted when written as an escape
    // or in escaped form, and the expected text needs its explicit length of 11 because a plain C
    // string would end at the NUL.
    const std::vector<Case> cases = {
        {"[/*a*/1//b\n]", {"StartArray@0", "Comment@1", "Integer:1@1", "Comment@1", "EndArray@0"}},
        {"{'k':'v\\'s'}", {"StartObject@0", "PropertyName:k@1", "String:v's@1", "EndObject@0"}},
        {"{k:undefined}", {"StartObject@0", "PropertyName:k@1", "Undefined@1", "EndObject@0"}},
        {"[NaN,Infinity,-Infinity]", {"StartArray@0", "Float@1", "Float@1", "Float@1", "EndArray@0"}},
        {"new Date(1)", {"StartConstructor@0", "Integer:1@1", "EndConstructor@0"}},
        {"[\"\\u0000\\t\"]", {"StartArray@0", std::string("String:\0\t@1", 11), "EndArray@0"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Tokens(row.text), row.tokens);
    }
}

TEST(JsonReaderTest, WhatStrictJsonRefusesIsALocatedError)
{
    // The text is a std::string, so a row can hold a NUL byte. The message is kept without its
    // location, which the check appends from line and position.
    struct Case {
        const char* name;
        std::string text;
        const char* message;
        std::int32_t line;
        std::int32_t position;
    };
    using namespace std::string_literals;
    // Positions count characters and not bytes: in the row with an escape after a raw byte, the
    // bracket, the quote, the two-byte character and the six characters of the escape make 9. A
    // bad escape is located after the offending character, and a line break inside a text is
    // reported on the line where it stands.
    const std::vector<Case> cases = {
        {"NUL in a text", "[\"a\0b\"]"s, "Unescaped control character in string: \\u0000.", 1, 3},
        {"tab in a text", "[\"a\tb\"]", "Unescaped control character in string: \\u0009.", 1, 3},
        {"line break in a text", "{\"a\":\n'x\ny'}", "Unescaped control character in string: \\u000A.", 2, 2},
        {"escape after a raw byte", "[\"\xC3\xA9\\u00e9\x01\"]", "Unescaped control character in string: \\u0001.", 1,
         9},
        {"form feed between values", "[1,\f2]", "Unexpected character encountered while parsing value: \\u000C.", 1, 3},
        {"vertical tab after a number", "[1\v]", "Unexpected character encountered while parsing number: \\u000B.", 1,
         2},
        {"NUL as a name", "{\0}"s, "Invalid property identifier character: \\u0000.", 1, 1},
        {"a byte that is not UTF-8", "[\xFF]", "Unexpected character encountered while parsing value: \\xFF.", 1, 1},
        {"a cut UTF-8 character", "[\xC3", "Unexpected character encountered while parsing value: \\xC3.", 1, 1},
        {"a whole UTF-8 character", "[\xC3\xA9]", "Unexpected character encountered while parsing value: \xC3\xA9.", 1,
         1},
        {"a bad escape", "[\"\\\x01\"]", "Bad JSON escape sequence: \\\\u0001.", 1, 4},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        JsonReader reader(row.text);
        try {
            while (reader.Read()) {
            }
            ADD_FAILURE() << "no error";
        } catch (const RecordException& error) {
            // Rebuilds the full message, so the location in the text and the two numbers checked
            // next must agree.
            EXPECT_EQ(std::string(error.what()), std::string(row.message) + " Line " + std::to_string(row.line) +
                                                     ", position " + std::to_string(row.position) + ".");
            EXPECT_EQ(error.LineNumber(), row.line);
            EXPECT_EQ(error.LinePosition(), row.position);
        }
    }
}

TEST(JsonReaderTest, TheEndInsideAContainerIsLeftToTheCaller)
{
    JsonReader reader("[1");
    EXPECT_TRUE(reader.Read());
    EXPECT_TRUE(reader.Read());
    // The end of the text is no error here. The depth stays at 1, which lets the caller see that
    // the array was not closed.
    EXPECT_FALSE(reader.Read());
    EXPECT_EQ(reader.Depth(), 1);
}

}  // namespace
