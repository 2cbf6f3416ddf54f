/*
 * Checks the frame clock through the engine fixture, whose steps last a sixtieth of a second.
 * Tests move the fixture's clock or step frames, then compare scaled time, unscaled time and real
 * time, which part ways under a time scale, a long frame or a clock that runs backwards. The last
 * test has no engine and looks at the default answers.
 */
#include "engine/core/Time.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::Time;

constexpr float kFrame = 1.0f / 60.0f;

using TimeTest = EngineFixture;

TEST_F(TimeTest, ScaledAndUnscaledTimeAdvancePerFrame)
{
    EXPECT_EQ(Time::frameCount(), 0);
    StepFrames(3);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_NEAR(Time::deltaTime(), kFrame, 1e-6f);
    EXPECT_NEAR(Time::time(), 3 * kFrame, 1e-5f);

    Time::SetTimeScale(0.5f);
    StepFrames(2);
    EXPECT_NEAR(Time::deltaTime(), kFrame / 2, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), kFrame, 1e-6f);
    // Three full frames and two at half scale make 4 frames of game time, against 5 of unscaled
    // time.
    EXPECT_NEAR(Time::time(), 4 * kFrame, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 5 * kFrame, 1e-5f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5 * kFrame, 1e-5f);

    Time::SetTimeScale(0.0f);
    StepFrames(1);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), kFrame, 1e-6f);
}

TEST_F(TimeTest, ClockGoingBackwardsGivesAFrameOfZero)
{
    StepFrames(2);
    const float before = Time::time();
    // The step adds only a sixtieth of a second, so the new reading is still behind the last one.
    clock().Advance(-1.0);
    StepFrames(1);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.0f);
    EXPECT_EQ(Time::time(), before);
    EXPECT_GE(Time::realtimeSinceStartup(), 2 * kFrame - 1e-6f) << "real time never goes down";
    StepFrames(1);
    EXPECT_NEAR(Time::deltaTime(), kFrame, 1e-6f) << "the next frame counts from the new reading";
}

TEST_F(TimeTest, LongFramesAreCappedInGameTimeOnly)
{
    clock().Advance(2.0);
    StepFrames(1);
    // The frame really lasted 2 seconds and a sixtieth; game time takes only the maximum, while
    // the unscaled delta keeps the full length.
    EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 2.0f + kFrame, 1e-5f);
    Time::SetMaximumDeltaTime(1.0f);
    clock().Advance(2.0);
    StepFrames(1);
    EXPECT_NEAR(Time::deltaTime(), 1.0f, 1e-6f);
}

TEST_F(TimeTest, InvalidScalesAreRefused)
{
    LogCapture log;
    Time::SetTimeScale(2.0f);
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        Time::SetTimeScale(bad);
        // The earlier 2 must survive, which shows that a bad value is dropped and not replaced by
        // a default.
        EXPECT_EQ(Time::timeScale(), 2.0f);
    }
    Time::SetMaximumDeltaTime(0.0f);
    EXPECT_NEAR(Time::maximumDeltaTime(), 1.0f / 3.0f, 1e-6f);
    // Three bad scales and one maximum of zero give one warning each.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4) << log.Dump();
}

TEST_F(TimeTest, TimeSinceLevelLoadRestartsWithEachScene)
{
    engine::Engine& current = engine();
    current.scenes().Register("Next", [] {});
    StepFrames(3);
    current.scenes().RequestLoad("Next");
    // The requested load happens in this step, and the level time then counts the two frames after
    // it.
    StepFrames(1);
    StepFrames(2);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 2 * kFrame, 1e-5f);
}

TEST(TimeWithoutEngineTest, AnswersDefaultsAndLogsOnce)
{
    {
        engine::Engine passing;
    }  // a new engine re-arms the one-time complaint
    LogCapture log;
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    Time::SetTimeScale(3.0f);
    // Five calls were made without an engine, yet they share one error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
}

}  // namespace
