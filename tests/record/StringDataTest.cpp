/*
 * Covers StringData: its length and search positions, its conversion to numbers, its comparisons
 * with other records and its text forms. A record built without text is tested beside one built
 * from "", because the two compare as equal yet print differently. Failed conversions are checked
 * through the log as well as the returned zero.
 */
#include "record/StringData.h"

#include <gtest/gtest.h>

#include <vector>

#include "RecordLog.h"
#include "record/BoolData.h"
#include "record/DValue.h"
#include "record/IntData.h"
#include "record/RecordAllocator.h"

namespace {

TEST(StringDataTest, LengthsAndPositionsCountSixteenBitUnits)
{
    // Three characters outside the basic plane, then "ab".
    const auto text = MakeRecord<StringData>(
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x81\xF0\x9F\x98\x82"
        "ab");
    // Each of the three emoji takes a surrogate pair, so the length is 3 * 2 + 2 = 8 and "ab"
    // starts at 6.
    EXPECT_EQ(text->length(), 8);
    EXPECT_EQ(text->Length(), 8);
    EXPECT_EQ(text->indexOf("ab"), 6);
    // The accented letter is two UTF-8 bytes but one 16-bit unit, so the position is 2, not 3.
    EXPECT_EQ(MakeRecord<StringData>("h\xC3\xA9llo")->indexOf("llo"), 2);
    EXPECT_EQ(MakeRecord<StringData>("abc")->indexOf("x"), -1);
    EXPECT_EQ(MakeRecord<StringData>()->indexOf("x"), -1);
    EXPECT_EQ(MakeRecord<StringData>()->length(), 0);
}

TEST(StringDataTest, NumberReadsUseTheirOwnMessages)
{
    RecordLog log;
    const auto text = MakeRecord<StringData>("x");
    EXPECT_EQ(text->IntValue(), 0);
    EXPECT_EQ(text->LongValue(), 0);
    EXPECT_EQ(text->FloatValue(), 0.0f);
    EXPECT_EQ(text->DoubleValue(), 0.0);
    // The four failed reads leave two lines in each channel, and only one of them names its target
    // type.
    EXPECT_EQ(log.DebugerErrors(), (std::vector<std::string>{"failed to parse:x", "failed to parse:x to double"}));
    EXPECT_EQ(log.EngineErrors(), (std::vector<std::string>{"failed to parse:x", "failed to parse:x"}));
    log.Clear();
    // Surrounding spaces are accepted, as are a thousands separator and empty text below, all
    // without logging.
    const auto number = MakeRecord<StringData>(" 42 ");
    EXPECT_EQ(number->IntValue(), 42);
    EXPECT_EQ(number->LongValue(), 42);
    EXPECT_EQ(MakeRecord<StringData>("1,000.5")->DoubleValue(), 1000.5);
    EXPECT_EQ(MakeRecord<StringData>("")->IntValue(), 0);
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST(StringDataTest, ComparisonsTreatAMissingTextAsEmpty)
{
    const DataRef none = MakeRecord<StringData>();
    const DataRef empty = MakeRecord<StringData>("");
    EXPECT_TRUE(empty->IsEqual(DataRef(DValue::CreateNull())));
    EXPECT_TRUE(none->IsEqual(DataRef()));
    EXPECT_TRUE(none->IsEqual(empty));
    // Missing and empty text are equal, so neither orders before the other.
    EXPECT_FALSE(none->lessThan(empty));
    EXPECT_TRUE(none->lessThan(DataRef(MakeRecord<StringData>("a"))));
    // Equality crosses record types: the text "1" matches the integer 1.
    EXPECT_TRUE(MakeRecord<StringData>("1")->IsEqual(DataRef(MakeRecord<IntData>(1))));
    EXPECT_FALSE(MakeRecord<StringData>("a")->IsEqual(DataRef(MakeRecord<StringData>("A"))));
}

TEST(StringDataTest, OrderComparesLettersBeforeCase)
{
    const auto a = MakeRecord<StringData>("a");
    EXPECT_TRUE(a->lessThan(DataRef(MakeRecord<StringData>("b"))));
    EXPECT_TRUE(a->lessThan(DataRef(MakeRecord<StringData>("B"))));
    // Case decides only between equal letters, lower case first. By character code "A" would come
    // before "a".
    EXPECT_TRUE(a->lessThan(DataRef(MakeRecord<StringData>("A"))));
    EXPECT_TRUE(a->lessThanOrEqualTo(DataRef(MakeRecord<StringData>("a"))));
    EXPECT_TRUE(MakeRecord<StringData>("b")->greaterThan(DataRef(MakeRecord<StringData>("a"))));
}

TEST(StringDataTest, TextFormsOfTheTextValue)
{
    EXPECT_EQ(MakeRecord<StringData>("x")->ToString(), "x");
    EXPECT_EQ(MakeRecord<StringData>("x")->ToString(Formatting::None), "\"x\"");
    EXPECT_EQ(MakeRecord<StringData>()->ToString(Formatting::None), "null");
    EXPECT_TRUE(MakeRecord<StringData>("x")->IsEqual("x"));
    // Missing text yields a value of kind None, not an empty string.
    EXPECT_EQ(MakeRecord<StringData>()->Value().GetKind(), AnyValue::Kind::None);
}

}  // namespace
