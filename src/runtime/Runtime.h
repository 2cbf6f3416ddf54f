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
    // The game start-up's part: the game clock's component, the global timer, and the per-frame
    // pass of the timer (in LateUpdate, after every object's Update). Needs a running engine.
    static void Start();
    // Drops the global timer (tests, shutdown).
    static void Reset();

private:
    static inline std::shared_ptr<utils::Timer> sTimer;
};

}  // namespace runtime
