#pragma once

#include <cstdint>

namespace engine {

// The time of one engine: frame lengths, game time (scaled) and real time, and the frame count.
// The Time facade reads the current engine's.
class TimeState {
public:
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

    // The engine starts counting at this clock reading.
    void Begin(double now);
    // A new frame at this clock reading. A reading earlier than the last one gives a frame of 0 s.
    // The scaled frame time is capped at maximumDeltaTime before scaling; the unscaled one is not.
    void Step(double now);
    // Time since level load counts from here.
    void MarkLevelLoaded() { mLevelLoadTime = mTime; }

    float deltaTime() const { return mDeltaTime; }
    float unscaledDeltaTime() const { return mUnscaledDeltaTime; }
    double time() const { return mTime; }
    double unscaledTime() const { return mUnscaledTime; }
    double timeSinceLevelLoad() const { return mTime - mLevelLoadTime; }
    // Never goes down, even with a clock that does.
    double RealtimeSinceStartup(double now);
    std::int64_t frameCount() const { return mFrameCount; }

    float timeScale() const { return mTimeScale; }
    // False (unchanged) for a negative or non-finite scale.
    bool SetTimeScale(float scale);
    float maximumDeltaTime() const { return mMaximumDeltaTime; }
    // False (unchanged) for a value that is not positive and finite.
    bool SetMaximumDeltaTime(float seconds);

private:
    double mStart = 0.0;
    double mLast = 0.0;
    double mRealtime = 0.0;
    float mDeltaTime = 0.0f;
    float mUnscaledDeltaTime = 0.0f;
    double mTime = 0.0;
    double mUnscaledTime = 0.0;
    double mLevelLoadTime = 0.0;
    std::int64_t mFrameCount = 0;
    float mTimeScale = 1.0f;
    float mMaximumDeltaTime = kDefaultMaximumDeltaTime;
};

}  // namespace engine
