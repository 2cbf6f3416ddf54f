/*
 * Pins down how records behave as operands of arithmetic, text joining and comparison. Small
 * helpers build the operands, the tests apply the operators to them, and RecordLog shows which
 * conversions complained. Null records come in two forms, an empty DataRef and a record holding
 * the JSON null, and the tests cover both.
 */
#include "record/RecordOperators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RecordLog.h"
#include "record/DValue.h"
#include "record/LogicData.h"
#include "record/LongData.h"
#include "record/RecordAllocator.h"

namespace {

DataRef Int(std::int32_t v)
{
    // The parameter type picks the Parse overload, so Long(1) passes a 64-bit value although the
    // literal is an int.
    return DataBase::Parse(v);
}
DataRef Long(std::int64_t v)
{
    return DataBase::Parse(v);
}
DataRef Text(const char* v)
{
    return DataBase::Parse(v);
}
DataRef Null()
{
    return DValue::CreateNull();
}

// An int or float operand gives float, a 64-bit one stays integral, a double gives double, and two
// records give float. With 2^40 the difference shows: a float has 24 significant bits, so adding 1
// rounds back to 2^40, while the 64-bit sum is exact.
TEST(RecordOperatorsTest, ThePlainOperandChoosesTheArithmetic)
{
    RecordLog log;
    const auto sum = Int(3) + 2;
    static_assert(std::is_same_v<decltype(sum), const float>);
    EXPECT_EQ(sum, 5.0f);
    const std::int64_t big = std::int64_t{1} << 40;
    EXPECT_EQ(Long(big) + std::int64_t{1}, big + 1);
    EXPECT_EQ(Long(big) + 1, static_cast<float>(big));
    EXPECT_EQ(Long(big) + Long(1), static_cast<float>(big));
    const auto widened = Long(5) + 1.0;
    static_assert(std::is_same_v<decltype(widened), const double>);
    EXPECT_EQ(widened, 6.0);
    EXPECT_EQ(Int(10) - 3, 7.0f);
    EXPECT_EQ(3 - Int(10), -7.0f);
    EXPECT_EQ(Int(4) * 2.5f, 10.0f);
    // Float division by zero gives infinity; in int arithmetic it would be undefined.
    EXPECT_TRUE(std::isinf(1.0f / Int(0)));
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST(RecordOperatorsTest, ANullRecordCountsAsZeroWithALine)
{
    RecordLog log;
    EXPECT_EQ(Null() + 1.5f, 1.5f);
    EXPECT_EQ(DataRef() * 2.0, 0.0);
    EXPECT_EQ(std::string("a") + DataRef(), "a");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>(3, "v is null")));
    // Empties the log so that the next list holds only the lines of the object operands, which
    // also count as zero or as empty text.
    log.Clear();
    EXPECT_EQ(MakeRecord<LogicData>() + 1.0, 1.0);
    EXPECT_EQ("t" + DataRef(MakeRecord<LogicData>()), "t");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>(2, "没重写:LogicData")));
    EXPECT_EQ("n" + Int(12), "n12");
    EXPECT_EQ(Int(12) + std::string_view("n"), "12n");
}

// The comparison has already run when the row is built, so a failure shows two bools and only the
// name tells which operator was wrong.
struct CompareCase {
    const char* name;
    bool result;
    bool expected;
};

TEST(RecordOperatorsTest, RecordComparisons)
{
    // Equal content in two separate objects: they compare unequal, because objects are compared by
    // identity.
    const auto a = LogicData::parse(R"({"k":1})");
    const auto b = LogicData::parse(R"({"k":1})");
    const std::vector<CompareCase> cases = {
        {"NullEqualsNoRecord", Null() == DataRef(), true},
        {"NullIsNotUnequalToNoRecord", Null() != DataRef(), false},
        {"NullAgainstEmptyText", Null() == Text(""), false},
        {"IntAgainstText", Int(1) == Text("1"), true},
        {"TextAgainstInt", Text("1") == Int(1), true},
        {"DistinctObjects", DataRef(a) == DataRef(b), false},
        {"DistinctObjectsUnequal", DataRef(a) != DataRef(b), true},
        {"SameObject", DataRef(a) == DataRef(a), true},
        {"TextsOrder", Text("a") < Text("b"), true},
        {"NullAtMostNoRecord", Null() <= DataRef(), true},
        {"NullBelowAText", Null() < Text("x"), true},
        {"NullAboveANegative", Null() > Int(-1), true},
        {"NullNotBelowNull", DataRef() < Null(), false},
        {"IntAgainstNumber", Int(2) == 2, true},
        {"NumberAgainstInt", 3.0 > Int(2), true},
        {"NaNIsUnordered", DataBase::Parse(std::nan("")) == std::nan(""), false},
        {"NaNIsUnequal", DataBase::Parse(std::nan("")) != std::nan(""), true},
        {"PresenceTestSkipsTheJsonNull", Null() != nullptr, false},
    };
    for (const CompareCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.result, row.expected);
    }
}

// Neither text parses as a number, so both sides fall back to the same value and the result is
// true, although "a" < "b" is true as well. So >= must not be replaced by a negated <. The error
// order shows that the left side is read first.
TEST(RecordOperatorsTest, AtLeastComparesFloatValuesEvenForTexts)
{
    RecordLog log;
    EXPECT_TRUE(Text("a") >= Text("b"));
    EXPECT_EQ(log.EngineErrors(), (std::vector<std::string>{"failed to parse:a", "failed to parse:b"}));
    EXPECT_TRUE(Int(2) >= Int(2));
    EXPECT_FALSE(Int(1) >= Int(2));
}

}  // namespace
