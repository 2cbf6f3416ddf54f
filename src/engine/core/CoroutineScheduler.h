#pragma once

#include <memory>
#include <vector>

#include "base/Routine.h"

namespace engine {

class Component;
class Coroutine;

// The engine routines of one engine, in start order. Routines started while the others advance take
// their second step in the next frame.
class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;
    ~CoroutineScheduler();

    // Runs the first step at once; null (logged) for no routine.
    std::shared_ptr<Coroutine> Start(Component* owner, Routine routine);
    // Advances every running routine once, with the scaled frame time.
    void Advance(float deltaTime);
    void Stop(const std::shared_ptr<Coroutine>& routine);
    void StopAllOf(const Component* owner);
    void StopAll();
    int runningCount() const;

private:
    std::vector<std::shared_ptr<Coroutine>> mRoutines;
    bool mAdvancing = false;
};

}  // namespace engine
