#pragma once

#include "engine/core/Clock.h"

namespace engine {

// The current engine's time, as game code reads it. Scaled values follow timeScale (0 pauses the
// game); unscaled ones and real time do not. Frame times are never negative. Without an engine
// every value is 0 (and timeScale 1), after one logged error.
class Time {
public:
    Time() = delete;

    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    // A negative or non-finite scale is refused with a warning.
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // Game time at the start of this frame, the sum of the scaled frame times.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float timeSinceLevelLoad();
    // Read from the clock at the call, not at the frame start.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    // Frames started so far; 1 during the first frame.
    static int frameCount();
};

}  // namespace engine
