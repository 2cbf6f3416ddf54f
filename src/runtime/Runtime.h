#pragma once

#include <memory>

namespace runtime::utils {
class Timer;
}

namespace runtime {

// The runtime's global objects.
class Runtime {
public:
    Runtime() = delete;

    // The global timer; none before InitTimer.
    static std::shared_ptr<utils::Timer> timer() { return sTimer; }
    // A new global timer (the old one, if any, is dropped).
    static void InitTimer();
    // The game clock's component and a new global timer. Needs a running engine. The timer's pass
    // once a frame is the game's pump's (the app's GameState), not the runtime's.
    static void Start();
    // Drops the global timer (tests, shutdown).
    static void Reset();

private:
    static inline std::shared_ptr<utils::Timer> sTimer;
};

}  // namespace runtime
