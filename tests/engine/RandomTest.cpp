/*
 * Checks the seeded random generator: repeatable draws, the bounds of integer and float ranges, an
 * even spread, and its use as the source of MyRandom's tables. The generator is global state, so
 * the fixture seeds it before each test. Bounds are tested by drawing many times and checking each
 * value, while spread and mean are compared with a tolerance.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "base/MFList.h"
#include "base/MyRandom.h"

namespace {

using engine::Random;

class RandomTest : public ::testing::Test {
protected:
    // The fixed seed makes the statistical tests draw the same numbers on each run, so they cannot
    // fail now and then.
    void SetUp() override { Random::InitState(12345); }
};

TEST_F(RandomTest, SameSeedGivesTheSameDraws)
{
    // One sequence mixes the integer, float and unit draws, so the seed must fix the order across
    // all three kinds.
    auto draw = [] {
        std::vector<double> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(Random::Range(0, 1000));
            values.push_back(Random::Range(-1.0f, 1.0f));
            values.push_back(Random::Value());
        }
        return values;
    };
    Random::InitState(7);
    const std::vector<double> first = draw();
    Random::InitState(7);
    EXPECT_EQ(draw(), first);
    Random::InitState(8);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, IntegerRangeExcludesItsMaximum)
{
    struct Case {
        const char* name;
        int min;
        int max;
    };
    // The whole int range matters because INT_MAX - INT_MIN does not fit in an int, so a width
    // computed in int would overflow.
    const Case cases[] = {
        {"one value", 0, 1},
        {"around zero", -3, 3},
        {"whole int range", INT_MIN, INT_MAX},
        {"top of the range", INT_MAX - 2, INT_MAX},
        {"bottom of the range", INT_MIN, INT_MIN + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 2000; ++i) {
            const int value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
        }
    }
}

TEST_F(RandomTest, IntegerRangeAnswersMinWhenEmptyOrReversed)
{
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed integer range answers its first argument and does not swap the two, unlike the
    // float range.
    EXPECT_EQ(Random::Range(10, 3), 10);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST_F(RandomTest, IntegerRangeHitsEveryValueAboutEquallyOften)
{
    constexpr int kDraws = 40000;
    std::vector<int> counts(8, 0);
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(Random::Range(0, 8))];
    // Each of the 8 values is expected 5000 times, give or take 500.
    for (int count : counts) EXPECT_NEAR(count, kDraws / 8, kDraws / 8 / 10);
}

TEST_F(RandomTest, FloatRangeIncludesBothEndsInEitherOrder)
{
    struct Case {
        const char* name;
        float min;
        float max;
        // The bounds expected of the result, kept apart from the arguments because a reversed pair
        // such as 5 and -2 still draws from -2 to 5.
        float low;
        float high;
    };
    const Case cases[] = {
        {"unit", 0.0f, 1.0f, 0.0f, 1.0f},
        {"negative to positive", -2.0f, 5.0f, -2.0f, 5.0f},
        {"reversed", 5.0f, -2.0f, -2.0f, 5.0f},
        {"single value", 3.0f, 3.0f, 3.0f, 3.0f},
        {"whole float range", -FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 2000; ++i) {
            const float value = Random::Range(c.min, c.max);
            // For the widest case FLT_MAX - -FLT_MAX overflows a float, so a result computed that
            // way would not be finite.
            ASSERT_TRUE(std::isfinite(value));
            ASSERT_GE(value, c.low);
            ASSERT_LE(value, c.high);
        }
    }
    // An end that is not finite yields the minimum as it was given, here 1 and then minus
    // infinity.
    EXPECT_EQ(Random::Range(1.0f, std::nanf("")), 1.0f);
    EXPECT_EQ(Random::Range(-INFINITY, 1.0f), -INFINITY);
}

TEST_F(RandomTest, ValueStaysInTheUnitIntervalWithAMeanOfAHalf)
{
    constexpr int kDraws = 20000;
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.02);
}

TEST_F(RandomTest, MyRandomTablesComeFromThisGeneratorOnceInstalled)
{
    Random::InstallAsMyRandomGenerator();
    Random::InitState(99);
    const std::shared_ptr<MFList<int>> table = MyRandom::CreateRandomSeeds();
    // The hook is global too, so it is cleared before the checks and does not reach later tests.
    MyRandom::SetGenerator({});

    Random::InitState(99);
    ASSERT_EQ(table->size, MyRandom::DEFAULT_SEED_SIZE);
    for (int i = 0; i < table->size; ++i) {
        SCOPED_TRACE(i);
        // Replaying the seed shows that the table took one draw per entry, in index order; an
        // extra draw would shift the rest.
        EXPECT_EQ(table->Get(i), Random::Range(0, MyRandom::kMaxTableValue));
    }
}

}  // namespace
