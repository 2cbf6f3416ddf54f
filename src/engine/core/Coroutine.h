#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/IYieldInstruction.h"
#include "base/Routine.h"

namespace engine {

class Component;

// An engine routine: a Routine run for a component by the engine, one step per frame after Update
// and before LateUpdate. Made by Component::StartCoroutine, which runs the first step at once.
//
// What a step yields decides when the next one runs:
// - nothing (co_yield nullptr), or any value the engine does not know: the next frame;
// - an IYieldInstruction (WaitForSeconds, WaitForSecondsRealtime, WaitUntil, WaitWhile, a custom
//   one): the first frame in which its Update, given the scaled frame time, answers true;
// - a Coroutine (another routine started with StartCoroutine): the frame after it has ended.
// A routine ends when its code returns, when stopped, when its component is destroyed or its
// object deactivated; an exception escaping it is logged as an error and ends it.
//
// As an IYieldInstruction a Coroutine answers whether it has ended, so others can wait for it.
class Coroutine final : public IYieldInstruction {
public:
    Coroutine(Component* owner, Routine routine);

    bool IsRunning() const { return mRunning; }
    // The component that started it; do not use once IsRunning is false.
    Component* owner() const { return mOwner; }
    bool Update(float deltaTime) override;

private:
    friend class CoroutineScheduler;

    // The next step, if what the last one yielded lets it run now.
    void Tick(float deltaTime);
    void Resume();
    void Stop();

    Component* mOwner = nullptr;
    std::string mOwnerName;  // for the log, after the owner is gone
    Routine mRoutine;
    bool mRunning = true;
    bool mInStep = false;
};

// Waits for an amount of game time (scaled by the time scale), counted from the frame after the
// yield. A zero or negative time waits for the next frame.
class WaitForSeconds final : public IYieldInstruction {
public:
    explicit WaitForSeconds(float seconds) : mSeconds(seconds) {}
    bool Update(float deltaTime) override;

private:
    float mSeconds = 0.0f;
    double mElapsed = 0.0;
};

// Waits for an amount of real time (the unscaled frame times of the current engine).
class WaitForSecondsRealtime final : public IYieldInstruction {
public:
    explicit WaitForSecondsRealtime(float seconds) : mSeconds(seconds) {}
    bool Update(float deltaTime) override;

private:
    float mSeconds = 0.0f;
    double mElapsed = 0.0;
};

// Waits until the predicate answers true, checked once per frame. No predicate waits for nothing.
class WaitUntil final : public IYieldInstruction {
public:
    explicit WaitUntil(std::function<bool()> predicate) : mPredicate(std::move(predicate)) {}
    bool Update(float) override { return !mPredicate || mPredicate(); }

private:
    std::function<bool()> mPredicate;
};

// Waits while the predicate answers true, checked once per frame. No predicate waits for nothing.
class WaitWhile final : public IYieldInstruction {
public:
    explicit WaitWhile(std::function<bool()> predicate) : mPredicate(std::move(predicate)) {}
    bool Update(float) override { return !mPredicate || !mPredicate(); }

private:
    std::function<bool()> mPredicate;
};

}  // namespace engine
