#pragma once

#include "base/Callback.h"

namespace engine {

// The running application, as the current engine sees it. Quit ends the frame loop after the
// current frame; before it ends, every component gets OnApplicationQuit and then the quit
// listeners run, in the order they were added. Without an engine, calls log an error once and do
// nothing (isQuitting answers false).
class Application {
public:
    Application() = delete;

    // The first request's exit code counts.
    static void Quit(int exitCode = 0);
    // True from the quit request on.
    static bool isQuitting();
    // Whether an engine is running.
    static bool isPlaying();
    // Whether the game's window has the input focus (components hear of changes through
    // OnApplicationFocus); true without an engine or window.
    static bool isFocused();

    static void AddQuitListener(Callback<void()> listener);
    static void RemoveQuitListener(const Callback<void()>& listener);

    // Frames per second the loop paces itself to on a real-time clock; -1 (default): as fast as it runs.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
