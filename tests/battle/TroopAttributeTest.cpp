/*
 * Covers how a troop's attributes are read from JSON and combined. A full read sets a unit's own
 * values, while a difference read gives an effect that the plus and minus operators add to or take
 * from them. The attack threshold follows the range in both, so it stays right when the two are
 * added. Reading goes through a DataRecordReader with a report, or straight from JSON, in which
 * case problems end up in the log.
 */
#include "battle/WarSystem/Troops/TroopAttribute.h"

#include <limits>

#include <gtest/gtest.h>

#include "battle/WarSystem/DataRecordReader.h"
#include "support/LogCapture.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads a complete set without a report, so a bad value shows up just in the log and as 0 in the
// result.
TroopAttribute Full(const Json& attrs)
{
    TroopAttribute attr;
    attr.LoadAllDatas(attrs);
    return attr;
}

// Reads the same keys as a change to apply to another set, starting from default values.
TroopAttribute Diff(const Json& attrs)
{
    TroopAttribute attr;
    attr.LoadDiffDatas(attrs);
    return attr;
}

TEST(TroopAttributeTest, AFullSetReadsEveryKeyAndDerivesItsLevels)
{
    const TroopAttribute attr = Full({{"attack", 12},
                                      {"damage", 6},
                                      {"defense", 4},
                                      {"live", 99},
                                      {"ticksPerGrid", 4},
                                      {"strikeLevel", 1},
                                      {"stability", 2},
                                      {"chongjili", 3},
                                      {"attackInterval", 5},
                                      {"range", 3}});
    EXPECT_EQ(attr.Attack, 12);
    EXPECT_EQ(attr.BuildingDamage, 6);
    EXPECT_EQ(attr.Defense, 4);
    EXPECT_EQ(attr.Live, 99);
    // The JSON has no key for the life level or for the threshold; both are worked out from other
    // keys.
    EXPECT_EQ(attr.LiveLevel, 3);
    EXPECT_EQ(attr.TicksPerGrid, 4);
    EXPECT_EQ(attr.StrikeLevel, 1);
    EXPECT_EQ(attr.Stability, 2);
    EXPECT_EQ(attr.Chongjili, 3);
    EXPECT_EQ(attr.AttackInterval, 5);
    EXPECT_EQ(attr.AttackRange, 3);
    // Range 3 gives 500 - 3 x 20 = 440.
    EXPECT_EQ(attr.AttackablePFPoint, 440);
}

TEST(TroopAttributeTest, ADifferenceSkipsLifeAndLowersTheThresholdPerRange)
{
    TroopAttribute attr;
    attr.Live = 70;
    attr.LiveLevel = 2;
    attr.LoadDiffDatas(Json{{"range", 3}, {"live", 500}, {"defense", 2}});
    // A difference has no base of 500, so range 3 gives just -3 x 20 = -60. The life of 500 in the
    // JSON is skipped, which is why 70 and its level stay.
    EXPECT_EQ(attr.AttackablePFPoint, -60);
    EXPECT_EQ(attr.Defense, 2);
    EXPECT_EQ(attr.Live, 70);
    EXPECT_EQ(attr.LiveLevel, 2);
    // Absent keys read 0, even where the target held a value.
    EXPECT_EQ(attr.Attack, 0);
}

TEST(TroopAttributeTest, AddingARangeDifferenceMovesTheThresholdWithIt)
{
    // The threshold comes out as 480 - 60 = 420, the same as a full read of range 4 would give:
    // 500 - 4 x 20.
    const TroopAttribute sum = Full({{"range", 1}}) + Diff({{"range", 3}});
    EXPECT_EQ(sum.AttackRange, 4);
    EXPECT_EQ(sum.AttackablePFPoint, 420);
}

TEST(TroopAttributeTest, PlusAndMinusWorkFieldWiseButKeepTheLeftLiveLevel)
{
    TroopAttribute a;
    a.Attack = 10;
    a.Defense = 5;
    a.BuildingDamage = 3;
    a.TicksPerGrid = 4;
    a.Stability = 2;
    a.Chongjili = 1;
    a.StrikeLevel = 1;
    a.Live = 100;
    a.LiveLevel = 4;
    a.AttackInterval = 3;
    a.AttackRange = 1;
    a.AttackablePFPoint = 480;
    TroopAttribute b;
    b.Attack = 2;
    b.Defense = -1;
    b.BuildingDamage = 1;
    b.TicksPerGrid = 2;
    b.Stability = 1;
    b.Chongjili = 1;
    b.StrikeLevel = 2;
    b.Live = 25;
    b.LiveLevel = 9;
    b.AttackInterval = 1;
    b.AttackRange = 2;
    b.AttackablePFPoint = -40;

    const TroopAttribute sum = a + b;
    EXPECT_EQ(sum.Attack, 12);
    EXPECT_EQ(sum.Defense, 4);
    EXPECT_EQ(sum.BuildingDamage, 4);
    EXPECT_EQ(sum.TicksPerGrid, 6);
    EXPECT_EQ(sum.Stability, 3);
    EXPECT_EQ(sum.Chongjili, 2);
    EXPECT_EQ(sum.StrikeLevel, 3);
    EXPECT_EQ(sum.Live, 125);
    // Level 4 comes from the left side alone; a plain sum would be 13. Swapping the operands
    // therefore changes the result.
    EXPECT_EQ(sum.LiveLevel, 4);
    EXPECT_EQ(sum.AttackInterval, 4);
    EXPECT_EQ(sum.AttackRange, 3);
    EXPECT_EQ(sum.AttackablePFPoint, 440);

    const TroopAttribute difference = a - b;
    EXPECT_EQ(difference.Attack, 8);
    EXPECT_EQ(difference.Defense, 6);
    EXPECT_EQ(difference.Live, 75);
    EXPECT_EQ(difference.LiveLevel, 4);
    // Taking away a negative raises the value: 480 - (-40) = 520. The result is not held to the
    // base of 500.
    EXPECT_EQ(difference.AttackablePFPoint, 520);
    // Adding then removing an effect leaves a unit as it was (LiveLevel aside, which stays a's).
    EXPECT_EQ((a + b) - b, a);
}

// Both integer widths and both ends are tried, as signed overflow is undefined in C++. A result
// that was cut off can't be undone: the maximum plus 1 stays the maximum, and taking 1 away again
// leaves one less than at the start.
TEST(TroopAttributeTest, ArithmeticSaturatesInsteadOfOverflowing)
{
    TroopAttribute big;
    big.Attack = std::numeric_limits<std::int32_t>::max();
    big.TicksPerGrid = std::numeric_limits<std::int64_t>::min();
    TroopAttribute one;
    one.Attack = 1;
    one.TicksPerGrid = 1;
    EXPECT_EQ((big + one).Attack, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ((big - one).TicksPerGrid, std::numeric_limits<std::int64_t>::min());
}

TEST(TroopAttributeTest, BadValuesAreReportedAndReadAsZero)
{
    struct Case {
        const char* name;
        Json attrs;
        const char* expected;
    };
    // Values are not converted to fit: the text "12" is not parsed, 1.5 is not rounded, and true
    // is not taken as 1. 5000000000 is whole but does not fit in 32 bits.
    const Case cases[] = {
        {"a text", {{"attack", "12"}}, "attrs.attack: must be a whole number, found \"12\""},
        {"a fraction", {{"defense", 1.5}}, "attrs.defense: must be a whole number, found 1.5"},
        {"past 32 bits", {{"live", 5000000000LL}}, "attrs.live: must be a whole number, found 5000000000"},
        {"a boolean", {{"range", true}}, "attrs.range: must be a whole number, found a boolean true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataReport report;
        TroopAttribute attr;
        attr.LoadAllDatas(DataRecordReader(c.attrs, "DB/TroopDatas/ARCHER", "attrs", report));
        EXPECT_TRUE(report.Contains(c.expected)) << report.ToString();
        EXPECT_EQ(attr.Attack + attr.Defense + attr.Live + attr.AttackRange, 0);
    }
}

// What counts is the value and not how JSON stores it: 3.0 is held as a floating-point number but
// is whole, while 1.5 is refused.
TEST(TroopAttributeTest, WholeNumbersWrittenWithAFractionPartAreAccepted)
{
    DataReport report;
    TroopAttribute attr;
    attr.LoadAllDatas(DataRecordReader(Json{{"attack", 3.0}}, "f", "attrs", report));
    EXPECT_TRUE(report.Empty()) << report.ToString();
    EXPECT_EQ(attr.Attack, 3);
}

TEST(TroopAttributeTest, TheJsonReadersLogTheirProblems)
{
    // The capture has to exist before the read, or the message would be gone by the time it is
    // checked.
    LogCapture log;
    const TroopAttribute attr = Full({{"attack", "x"}});
    EXPECT_EQ(attr.Attack, 0);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "attrs: attack: must be a whole number")) << log.Dump();
}

}  // namespace
