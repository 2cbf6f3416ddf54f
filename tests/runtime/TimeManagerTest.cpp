#include "runtime/TimeManager.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using runtime::TimeManager;

// The game clock's component on a running engine, the focus scripted through the null back end.
class TimeManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        TimeManager::ResetForTest();
        TimeManager::SetClockSource(nullptr);
        ASSERT_NE(TimeManager::Instance(), nullptr);
    }
};

// A few simulated frames of floating-point seconds.
constexpr float kTolerance = 1e-4f;

TEST_F(TimeManagerTest, UnfocusedSpansAreLeftOutOfBuffFixedTime)
{
    struct Step {
        const char* name;
        bool focused;
        int frames;
    };
    const std::vector<Step> steps = {
        {"focused at first", true, 30},    {"ten frames unfocused", false, 10}, {"focused again", true, 20},
        {"a second unfocused", false, 60}, {"focused again", true, 5},          {"unfocused at the end", false, 15},
    };
    int unfocusedFrames = 0;
    float frozenAt = 0.0f;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        backend().SetFocus(step.focused);
        StepFrames(step.frames);
        if (!step.focused) unfocusedFrames += step.frames;
        const float realTime = engine::Time::realtimeSinceStartup();
        EXPECT_NEAR(TimeManager::FixedTime(), realTime, kTolerance) << "nothing is paused";
        if (step.focused) {
            EXPECT_NEAR(TimeManager::BuffFixedTime(), realTime - unfocusedFrames * kFrameSeconds, kTolerance);
        } else {
            // It stands still from the frame that saw the loss.
            const float lossSeen = realTime - (step.frames - 1) * static_cast<float>(kFrameSeconds);
            EXPECT_NEAR(TimeManager::BuffFixedTime(), lossSeen - (unfocusedFrames - step.frames) * kFrameSeconds,
                        kTolerance);
            frozenAt = TimeManager::BuffFixedTime();
        }
    }
    StepFrames(3);
    EXPECT_EQ(TimeManager::BuffFixedTime(), frozenAt) << "still unfocused";
}

// A pause spans a focus change: the focus gained inside it does not end the unfocused span early.
TEST_F(TimeManagerTest, APauseKeepsBuffFixedTimeStillUntilItEnds)
{
    StepFrames(10);
    TimeManager::IsPaused(true);
    backend().SetFocus(false);
    StepFrames(5);
    backend().SetFocus(true);
    StepFrames(5);
    const float pausedAt = TimeManager::FixedTime();
    EXPECT_NEAR(TimeManager::BuffFixedTime(), pausedAt, kTolerance);
    TimeManager::IsPaused(false);
    StepFrames(10);
    const float realTime = engine::Time::realtimeSinceStartup();
    EXPECT_NEAR(TimeManager::FixedTime(), realTime - 10 * kFrameSeconds, kTolerance);
    EXPECT_NEAR(TimeManager::BuffFixedTime(), realTime - 10 * kFrameSeconds, kTolerance);
}

}  // namespace
