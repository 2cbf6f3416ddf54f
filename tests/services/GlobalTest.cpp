/*
 * Checks the number scaling, the shared text builder, the shield lists and the timing helper. The
 * builder and the lists are shared by the whole process, so a test that changes the lists puts
 * them back itself. The timing test needs its own fixture to make the messages visible to
 * LogCapture.
 */
#include "services/Global.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Debuger.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(GlobalTest, FloatToIntScalesByTenThousandTowardZeroAndClamps)
{
    struct Case {
        float value;
        int expected;
    };
    // 1.23456 * 10000 is 12345.6 and loses its fraction. -0.00019 becomes -1.9 and then -1, where
    // rounding down would give -2. Values too large for an int stop at its limits, and NaN gives
    // 0.
    const Case cases[] = {
        {1.23456f, 12345},
        {-0.00019f, -1},
        {0.0003f, 3},
        {0.0f, 0},
        {100000.0f, 1000000000},
        {1e10f, kMax},
        {-1e10f, kMin},
        {std::numeric_limits<float>::infinity(), kMax},
        {-std::numeric_limits<float>::infinity(), kMin},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Global::FloatToInt(c.value), c.expected);
    }
}

TEST(GlobalTest, SBIsOneSharedBuilderHandedOutCleared)
{
    std::string& first = Global::SB();
    first += "left over";
    std::string& second = Global::SB();
    // Both calls return the same string, so a text still held from the first call is lost when the
    // second one clears it.
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(second.empty());
}

TEST(GlobalTest, ShieldListsApplyOnlyWhileTheFilterIsOn)
{
    Global::ShieldIds = {7};
    EXPECT_FALSE(Global::IsShieldId(7));
    Global::isCheckSexy = true;
    EXPECT_TRUE(Global::IsShieldId(7));
    EXPECT_FALSE(Global::IsShieldId(8));
    // Resource ids have a list of their own, so an id in ShieldIds does not shield the resource
    // with the same number.
    EXPECT_FALSE(Global::IsShieldResourceIds(7));
    Global::isCheckSexy = false;
    Global::ShieldIds.clear();
}

class GlobalCostTimeTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Sends Debuger messages to the engine log, which is where LogCapture looks for them.
        engine::Log::InstallAsDebugerSink();
    }
};

TEST_F(GlobalCostTimeTest, ShowCostTimeRunsTheActionAndLogsItsCost)
{
    LogCapture log;
    int runs = 0;
    const float cost = Global::ShowCostTime("Load", [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_GE(cost, 0.0f);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Info, "执行函数:Load costTime:")) << log.Dump();

    // Without an action nothing is timed, so the result is exactly 0 and the message carries only
    // the name.
    EXPECT_EQ(Global::ShowCostTime("Mark"), 0.0f);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Info, "执行函数:Mark ")) << log.Dump();
}

}  // namespace
