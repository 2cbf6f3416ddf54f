/*
 * Checks that a CompactValue read from a JSON token prints like the full record node it can
 * become, that it refuses tokens it can't hold, and that it owns its text. Read takes JSON text
 * through JsonReader to a value, and Written collects what a callback prints, so that value and
 * node can be compared as text.
 */
#include "record/CompactValue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "record/DataBase.h"
#include "record/JsonReader.h"
#include "record/JsonWriter.h"

namespace {

std::string Written(const auto& write)
{
    JsonWriter writer(Formatting::None);
    write(writer);
    return writer.TakeText();
}

CompactValue Read(const std::string& json)
{
    JsonReader reader(json);
    // EXPECT is used because gtest's fatal ASSERT only works in functions returning void. After a
    // failure the value is still returned and the caller's checks go on.
    EXPECT_TRUE(reader.Read());
    CompactValue value;
    EXPECT_TRUE(CompactValue::FromToken(reader, value)) << json;
    return value;
}

// The kept value must print and become the very node the reader made before it existed.
TEST(CompactValueTest, WritesAndBecomesTheNodeOfItsToken)
{
    struct Case {
        const char* json;
        CompactValue::Kind kind;
        const char* className;
        const char* written;
    };
    using K = CompactValue::Kind;
    // The rows sit on the borders between kinds: -2147483648 is still Int while 2147483647 is
    // already Long, and 1e60 is beyond a float and becomes Double. In the last row U+2028 is
    // written as an escape but é is left as it is.
    const std::vector<Case> cases = {
        {"0", K::Int, "IntData", "0"},
        {"-2147483648", K::Int, "IntData", "-2147483648"},
        {"2147483647", K::Long, "LongData", "2147483647"},
        {"-9223372036854775808", K::Long, "LongData", "-9223372036854775808"},
        {"0.1", K::Float, "FloatData", "0.1"},
        {"5.0", K::Float, "FloatData", "5.0"},
        {"1e60", K::Double, "DoubleData", "1e+60"},
        {"true", K::Bool, "BoolData", "true"},
        {"null", K::Null, "DValue", "null"},
        {"undefined", K::Undefined, "DValue", "undefined"},
        {R"("")", K::String, "StringData", R"("")"},
        {R"("a\"b\u2028é")", K::String, "StringData", "\"a\\\"b\\u2028é\""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.json);
        const CompactValue value = Read(row.json);
        EXPECT_EQ(value.kind(), row.kind);
        const DataRef node = value.MakeNode();
        EXPECT_EQ(node->ClassName(), row.className);
        const std::string fromNode = Written([&](JsonWriter& w) { node->WriteTo(w); });
        EXPECT_EQ(fromNode, Written([&](JsonWriter& w) { value.WriteTo(w); }));
        EXPECT_EQ(fromNode, row.written);
    }
}

TEST(CompactValueTest, OtherTokensStayNodes)
{
    for (const std::string json : {"/*c*/", "{}", "[]"}) {
        JsonReader reader(json);
        ASSERT_TRUE(reader.Read());
        // Starts as true so that the check below can tell that a refused token leaves the value
        // untouched.
        CompactValue value(true);
        EXPECT_FALSE(CompactValue::FromToken(reader, value)) << json;
        EXPECT_EQ(value.kind(), CompactValue::Kind::Bool);
    }
}

// Texts own their block: copies, moves and overwrites neither share nor leak it.
TEST(CompactValueTest, TextsOwnTheirBlock)
{
    CompactValue first(std::string_view("a text longer than any inline store"));
    CompactValue copy(first);
    first = CompactValue(std::int32_t{7});
    EXPECT_EQ(copy.AsText(), "a text longer than any inline store");
    CompactValue moved(std::move(copy));
    EXPECT_EQ(moved.AsText(), "a text longer than any inline store");
    // A moved-from value becomes null, so it no longer refers to the block it gave away.
    EXPECT_TRUE(copy.IsNull());
    // Self-assignment must not free the text before copying it.
    moved = moved;
    CompactValue other(std::string_view("other"));
    other = moved;
    EXPECT_EQ(other.AsText(), moved.AsText());
    std::vector<CompactValue> grown;
    // Covers lengths 0 to 39, the empty text included. Each source string dies at the end of its
    // statement, so the value needs its own copy, which must also survive the vector's
    // reallocations.
    for (int i = 0; i < 40; ++i) grown.emplace_back(std::string_view(std::string(static_cast<std::size_t>(i), 'x')));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(grown[static_cast<std::size_t>(i)].AsText().size(), static_cast<std::size_t>(i));
}

}  // namespace
