#include "base/MyRandom.h"

#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DebugerLines.h"
#include "base/MFList.h"

namespace {

class MyRandomTest : public ::testing::Test {
protected:
    void SetUp() override { MyRandom::ResetForTest(); }
    void TearDown() override { MyRandom::ResetForTest(); }

    static std::shared_ptr<MFList<int>> Install(const std::vector<int>& values)
    {
        auto table = std::make_shared<MFList<int>>();
        for (int v : values) table->Add(v);
        MyRandom::UpdateRandomSeeds(table);
        return table;
    }

    // A table whose values are their own indices: every draw shows where the position is.
    static void InstallIdentity(int count)
    {
        std::vector<int> values(static_cast<std::size_t>(count));
        std::iota(values.begin(), values.end(), 0);
        Install(values);
    }

    static std::vector<int> Draw(int count)
    {
        std::vector<int> values;
        for (int i = 0; i < count; ++i) values.push_back(MyRandom::GetValue());
        return values;
    }
};

TEST_F(MyRandomTest, PositionMovesBeforeItReadsAndCycles)
{
    InstallIdentity(100);
    const auto first = Draw(101);
    for (int i = 0; i < 99; ++i) ASSERT_EQ(first[static_cast<std::size_t>(i)], i + 1);
    EXPECT_EQ(first[99], 0);
    EXPECT_EQ(first[100], 1);
    EXPECT_EQ(MyRandom::RandomSeedsIndex(), 1);

    InstallIdentity(5);
    EXPECT_EQ(Draw(6), (std::vector<int>{1, 2, 3, 4, 0, 1}));

    Install({42});
    EXPECT_EQ(Draw(3), (std::vector<int>{42, 42, 42}));
}

TEST_F(MyRandomTest, ResetReplaysTheSameSequence)
{
    MyRandom::UpdateRandomSeeds(MyRandom::CreateRandomSeeds());
    const auto firstRun = Draw(150);
    MyRandom::ResetRandomSeedsStatus();
    EXPECT_EQ(MyRandom::RandomSeedsIndex(), 0);
    EXPECT_EQ(Draw(150), firstRun);
}

TEST_F(MyRandomTest, FirstDrawOnAFreshStartBuildsATableAndReadsIndexOne)
{
    EXPECT_EQ(MyRandom::RandomSeeds()->size, 0);
    const int value = MyRandom::GetValue();
    const auto table = MyRandom::RandomSeeds();
    ASSERT_EQ(table->size, MyRandom::DEFAULT_SEED_SIZE);
    EXPECT_EQ(value, (*table)[1]);
    EXPECT_EQ(MyRandom::RandomSeedsIndex(), 1);
}

TEST_F(MyRandomTest, RangeMapsTheDrawnValue)
{
    struct RangeCase {
        const char* name;
        int tableValue;
        int min;
        int max;
        int expected;
        bool draws;
    };
    const RangeCase cases[] = {
        {"equal bounds answer min", 900, 5, 5, 5, false},
        {"reversed bounds answer min", 900, 7, 3, 7, false},
        {"0..999 is the value itself", 999, 0, 999, 999, true},
        {"0..999 on the value 1000 is 0", 1000, 0, 999, 0, true},
        {"0..1 is the parity", 537, 0, 1, 1, true},
        {"offset range", 17, 10, 14, 12, true},
        {"negative range", 3, -5, -4, -4, true},
        {"span wider than the table", 999, 0, 100000, 999, true},
        {"whole int range does not overflow", 1000, INT_MIN, INT_MAX, INT_MIN + 1000, true},
        {"reversed extreme bounds", 1000, INT_MAX, INT_MIN, INT_MAX, false},
        {"top of the int range", 0, INT_MAX - 1, INT_MAX, INT_MAX - 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install({0, c.tableValue});
        EXPECT_EQ(MyRandom::Range(c.min, c.max), c.expected);
        EXPECT_EQ(MyRandom::RandomSeedsIndex(), c.draws ? 1 : 0);
    }
}

TEST_F(MyRandomTest, GetBooleanIsTrueFrom500)
{
    Install({0, 499, 500, 1000, 0});
    EXPECT_FALSE(MyRandom::GetBoolean());
    EXPECT_TRUE(MyRandom::GetBoolean());
    EXPECT_TRUE(MyRandom::GetBoolean());
    EXPECT_FALSE(MyRandom::GetBoolean());
}

TEST_F(MyRandomTest, TypedUpdateInstallsTheListItself)
{
    const auto table = Install({1, 2, 3});
    EXPECT_EQ(MyRandom::RandomSeeds(), table);
    (*table)[1] = 50;  // a change after installing is seen
    EXPECT_EQ(MyRandom::GetValue(), 50);

    MyRandom::UpdateRandomSeeds(std::shared_ptr<MFList<int>>());
    EXPECT_EQ(MyRandom::RandomSeeds(), table);
    EXPECT_EQ(MyRandom::RandomSeedsIndex(), 1);
}

TEST_F(MyRandomTest, EmptiedTableIsRefilledOnTheNextDraw)
{
    const auto table = Install({1, 2, 3});
    MyRandom::GetValue();
    table->Clear();
    MyRandom::GetValue();
    EXPECT_NE(MyRandom::RandomSeeds(), table);
    EXPECT_EQ(MyRandom::RandomSeeds()->size, MyRandom::DEFAULT_SEED_SIZE);
    EXPECT_EQ(MyRandom::RandomSeedsIndex(), 2);  // the position kept moving
}

TEST_F(MyRandomTest, CreateRandomSeedsDrawsHundredValuesFrom0To999)
{
    std::vector<std::pair<int, int>> requests;
    int next = 0;
    MyRandom::SetGenerator([&](int minInclusive, int maxExclusive) {
        requests.emplace_back(minInclusive, maxExclusive);
        return next++ * 7 % 1000;
    });
    const auto seeds = MyRandom::CreateRandomSeeds();
    ASSERT_EQ(seeds->size, 100);
    EXPECT_EQ(requests.size(), 100u);
    EXPECT_EQ(requests.front(), std::make_pair(0, 1000));
    EXPECT_EQ((*seeds)[3], 21);
    EXPECT_EQ(MyRandom::RandomSeeds()->size, 0);  // not installed

    MyRandom::SetGenerator(nullptr);  // back to the default generator
    for (int round = 0; round < 20; ++round) {
        const auto table = MyRandom::CreateRandomSeeds();
        for (int value : *table) ASSERT_TRUE(value >= 0 && value <= 999) << value;
    }
}

TEST_F(MyRandomTest, GeneratorValuesOutsideTheTableRangeAreClampedAndLogged)
{
    MyRandom::SetGenerator([](int, int) { return 5000; });
    DebugerLines log;
    const auto seeds = MyRandom::CreateRandomSeeds();
    EXPECT_EQ((*seeds)[0], 999);
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(MyRandomTest, ValidateTableNamesTheFirstBadValue)
{
    struct ValidateCase {
        const char* name;
        std::vector<long long> values;
        std::optional<std::string> error;
    };
    const ValidateCase cases[] = {
        {"empty", {}, std::nullopt},
        {"bounds", {0, 1000, 500}, std::nullopt},
        {"above 1000", {1, 2, 3, 1200, 5000}, "random table value 1200 at index 3 is outside 0..1000"},
        {"negative", {-1}, "random table value -1 at index 0 is outside 0..1000"},
        {"past int", {1LL << 40}, "random table value 1099511627776 at index 0 is outside 0..1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MyRandom::ValidateTable(c.values), c.error);
    }
}

TEST_F(MyRandomTest, UntypedUpdateRefillsTheTableInPlace)
{
    const auto table = Install({9, 9});
    MyRandom::GetValue();
    const std::vector<std::any> values = {std::any(4), std::any(5LL), std::any(6.0), std::any(7u)};
    MyRandom::UpdateRandomSeeds(values);
    EXPECT_EQ(MyRandom::RandomSeeds(), table);
    EXPECT_EQ(table->ToArray(), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(MyRandom::RandomSeedsIndex(), 0);

    MyRandom::UpdateRandomSeeds(std::vector<long long>{1000, 0});
    EXPECT_EQ(table->ToArray(), (std::vector<int>{1000, 0}));
}

TEST_F(MyRandomTest, UntypedUpdateRefusesBadValuesAndKeepsTheTable)
{
    struct RefusedCase {
        const char* name;
        std::vector<std::any> values;
        std::string logged;
    };
    const RefusedCase cases[] = {
        {"out of range",
         {std::any(1), std::any(2), std::any(3), std::any(1200)},
         "random table value 1200 at index 3 is outside 0..1000"},
        {"text", {std::any(1), std::any(std::string("7"))}, "random table value at index 1 is not an integer"},
        {"fraction", {std::any(2.5)}, "random table value at index 0 is not an integer"},
        {"empty value", {std::any()}, "random table value at index 0 is not an integer"},
        {"huge unsigned", {std::any(~0ULL)}, "is outside 0..1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = Install({10, 20, 30});
        MyRandom::GetValue();
        DebugerLines log;
        MyRandom::UpdateRandomSeeds(c.values);
        EXPECT_TRUE(log.ErrorContains(c.logged)) << log.Dump();
        EXPECT_EQ(MyRandom::RandomSeeds(), table);
        EXPECT_EQ(table->ToArray(), (std::vector<int>{10, 20, 30}));
        EXPECT_EQ(MyRandom::RandomSeedsIndex(), 1);
    }
}

TEST_F(MyRandomTest, ResetForTestRestoresTheStartState)
{
    Install({1, 2, 3});
    MyRandom::GetValue();
    MyRandom::SetGenerator([](int, int) { return 3; });
    MyRandom::ResetForTest();
    EXPECT_EQ(MyRandom::RandomSeeds()->size, 0);
    EXPECT_EQ(MyRandom::RandomSeedsIndex(), 0);
    // The default generator is back: a constant table from it is all but impossible.
    const auto table = MyRandom::CreateRandomSeeds();
    bool varied = false;
    for (int value : *table) varied = varied || value != (*table)[0];
    EXPECT_TRUE(varied);
}

}  // namespace
