// The runtime on a running engine: the game clock follows the engine's clock and the global
// timer's pass runs once a frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "runtime/Runtime.h"
#include "runtime/TimeManager.h"
#include "runtime/utils/Timer.h"
#include "support/EngineFixture.h"
#include "support/TimerPassForTest.h"

namespace {

using runtime::Runtime;
using runtime::utils::Callback;

class Owner : public Caller {
public:
    bool destroyed() const override { return false; }
};

class RuntimeHeadlessTest : public EngineFixture {
protected:
    // The engine comes up first, since the runtime runs on its clock. The null source removes a
    // clock that an earlier test may have set.
    void SetUp() override
    {
        EngineFixture::SetUp();
        runtime::TimeManager::SetClockSource(nullptr);
        Runtime::Start();
        TimerPassForTest::ResetForTest();
        TimerPassForTest::Instance();
    }
    // Reverse order: the runtime is reset while the engine is still there.
    void TearDown() override
    {
        Runtime::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(RuntimeHeadlessTest, TwentySimulatedSecondsFireAOneShotOnceAndARearmedOneLater)
{
    const auto owner = std::make_shared<Owner>();
    // Each callback stores the engine time at which it ran, so the size shows how often it fired
    // and the value shows when.
    std::vector<float> first;
    std::vector<float> rearmed;
    const Callback a(
        "a", {},
        [&](std::span<const AnyValue>) {
            first.push_back(engine::Time::realtimeSinceStartup());
            return AnyValue();
        },
        nullptr);
    const Callback b(
        "b", {},
        [&](std::span<const AnyValue>) {
            rearmed.push_back(engine::Time::realtimeSinceStartup());
            return AnyValue();
        },
        nullptr);
    Runtime::timer()->once(15000, owner, a);
    Runtime::timer()->once(15000, owner, b);
    StepFrames(4 * 60);
    // Arming the same callback for the same owner replaces the waiting timer. Were it added beside
    // the old one, rearmed would hold two times, about 15 and 19.
    Runtime::timer()->once(15000, owner, b);  // re-armed at 4 s: due at 19 s
    // 240 + 960 frames at 60 a second make 20 seconds, enough to pass the due time of 19.
    StepFrames(16 * 60);
    ASSERT_EQ(first.size(), 1u);
    // 0.05 s is three frames of 1/60 s, as a timer can only fire on a frame.
    EXPECT_NEAR(first[0], 15.0f, 0.05f);
    ASSERT_EQ(rearmed.size(), 1u);
    EXPECT_NEAR(rearmed[0], 19.0f, 0.05f);
}

}  // namespace
