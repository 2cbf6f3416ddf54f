// The token reader and writer: a record tree as a stream of JSON tokens and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordLog.h"
#include "record/DTokenReader.h"
#include "record/DTokenWriter.h"
#include "record/DataBase.h"
#include "record/LogicData.h"
#include "record/RecordException.h"
#include "record/SArray.h"

namespace {

using Token = JsonReader::Token;

std::string Compact(const DataRef& record)
{
    return record->ToString(Formatting::None);
}

// Copies the reader's stream into a writer: a round trip through both.
DataRef CopyThrough(const DataRef& record)
{
    const auto reader = record->CreateReader();
    DTokenWriter writer;
    while (reader->Read()) {
        const AnyValue& value = reader->Value();
        switch (reader->TokenType()) {
            case Token::StartObject:
                writer.WriteStartObject();
                break;
            case Token::EndObject:
                writer.WriteEndObject();
                break;
            case Token::StartArray:
                writer.WriteStartArray();
                break;
            case Token::EndArray:
                writer.WriteEndArray();
                break;
            case Token::StartConstructor:
                writer.WriteStartConstructor(value.AsString());
                break;
            case Token::EndConstructor:
                writer.WriteEndConstructor();
                break;
            case Token::PropertyName:
                writer.WritePropertyName(value.AsString());
                break;
            case Token::Null:
                writer.WriteNull();
                break;
            case Token::Undefined:
                writer.WriteUndefined();
                break;
            default:
                writer.WriteValue(value);
                break;
        }
    }
    return writer.Token();
}

TEST(DTokenStreamTest, ReaderWalksMembersInMemberOrderWithDepths)
{
    const auto root = LogicData::parse(R"({"a":1,"b":[true,"x"],"c":{"d":null}})");
    root->SetInt("e", 5);  // fast-way member: in the member table only
    const auto reader = root->CreateReader();
    std::vector<std::pair<Token, std::int32_t>> seen;
    std::vector<std::string> names;
    while (reader->Read()) {
        seen.emplace_back(reader->TokenType(), reader->Depth());
        if (reader->TokenType() == Token::PropertyName) names.push_back(reader->Value().AsString());
    }
    const std::vector<std::pair<Token, std::int32_t>> expected{
        {Token::StartObject, 0},  {Token::PropertyName, 1}, {Token::Integer, 1},      {Token::PropertyName, 1},
        {Token::StartArray, 1},   {Token::Boolean, 2},      {Token::String, 2},       {Token::EndArray, 1},
        {Token::PropertyName, 1}, {Token::StartObject, 1},  {Token::PropertyName, 2}, {Token::Null, 2},
        {Token::EndObject, 1},    {Token::PropertyName, 1}, {Token::Integer, 1},      {Token::EndObject, 0},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_FALSE(reader->Read());
    EXPECT_EQ(reader->TokenType(), Token::None);
}

TEST(DTokenStreamTest, RoundTripKeepsKindsOrderAndConstructors)
{
    for (const char* json : {R"({"i":1,"l":2147483648,"f":1.5,"s":"t","n":null,"a":[[],{}],"k":new Date(1,"x")})",
                             R"([1,2.5,"three",false,null])", R"("plain")"}) {
        SCOPED_TRACE(json);
        const DataRef source = DataBase::Parse(std::string_view(json), nullptr);
        const DataRef copy = CopyThrough(source);
        ASSERT_TRUE(copy);
        EXPECT_EQ(Compact(copy), Compact(source));
        EXPECT_TRUE(DataBase::DeepEquals(copy, source));
    }
}

TEST(DTokenStreamTest, WriterLinksParentsAndAppendsToAGivenContainer)
{
    const auto array = SArray::parse("[1]");
    const auto writer = array->CreateWriter();
    writer->WriteStartObject();
    writer->WritePropertyName("k");
    writer->WriteValue(std::int64_t{7});
    writer->WriteEndObject();
    writer->WriteValue("end");
    writer->Close();
    EXPECT_EQ(Compact(array), R"([1,{"k":7},"end"])");
    EXPECT_TRUE(Same(writer->Token(), array.get()));
    EXPECT_TRUE(Same(array->Item(1)->Parent(), array.get()));
    EXPECT_EQ(array->Item(1)->Item("k")->Path(), "[1].k");
}

TEST(DTokenStreamTest, TokensOutOfPlaceThrowAndKeepWhatWasBuilt)
{
    DTokenWriter writer;
    writer.WriteStartArray();
    writer.WriteValue(1);
    EXPECT_THROW(writer.WritePropertyName("x"), RecordException);
    EXPECT_THROW(writer.WriteEndObject(), RecordException);
    writer.WriteEndArray();
    EXPECT_THROW(writer.WriteValue(2), RecordException);
    EXPECT_EQ(Compact(writer.Token()), "[1]");
}

TEST(DTokenStreamTest, ReaderReadsASelfContainingRecordAsNull)
{
    RecordLog log;
    const auto outer = SArray::parse("[1]");
    outer->ArrValue()->push_back(outer);  // the live list is not checked: a cycle
    const auto reader = outer->CreateReader();
    std::vector<Token> seen;
    while (reader->Read()) seen.push_back(reader->TokenType());
    EXPECT_EQ(seen, (std::vector<Token>{Token::StartArray, Token::Integer, Token::Null, Token::EndArray}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Record contains itself at depth 1; read as null"}));
    outer->ClearItems();  // break the cycle
}

}  // namespace
