#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "base/IYieldInstruction.h"
#include "base/Routine.h"

// One tick routine, advanced by MyCoroutineManager (not by the engine) so it stops when the battle
// pauses and goes away with the battle. Each Update takes at most one step; what the routine
// yielded last says what it waits for: nothing (the next update), a child routine (until it has
// stopped), an IYieldInstruction (until its Update answers true) or any other value (the next
// update; a routine whose last yield was such a value has it as its result).
//
// Owned through std::shared_ptr. A parent holds its child; the child links back weakly.
class MyCoroutine : public IYieldInstruction, public std::enable_shared_from_this<MyCoroutine> {
public:
    enum class EState : std::int32_t { NotInit = 0, Stopped = 1, Running = 2, Paused = 3 };

    // Running, or Stopped when routine is empty.
    explicit MyCoroutine(Routine routine);

    EState State() const { return mState; }
    const std::any& Result() const { return mResult; }
    bool HasResult() const { return mResult.has_value(); }
    bool IsRunning() const { return mState == EState::Running; }
    bool IsFinish() const { return mState == EState::Stopped; }
    bool IsSelfPaused() const { return mState == EState::Paused; }
    // Some ancestor, following the parent links, is paused.
    bool IsParentPaused() const;
    bool IsPause() const { return IsSelfPaused() || IsParentPaused(); }

    // Running -> Paused; nothing in any other state.
    void Pause();
    // Paused -> Running; nothing in any other state.
    void Resume();
    // Drops the routine and stops; a child is stopped the same way and dropped, otherwise this
    // detaches itself from its parent.
    void Stop();
    // Drops the routine, stops and detaches from the parent; always true (the "finished" answer of
    // Update).
    bool finish();

    // One step; true when the routine has finished.
    bool Update(float deltaTime) override;

private:
    bool Step(float deltaTime);
    bool Advance();
    bool WaitForChild(std::shared_ptr<MyCoroutine> child);
    void DropRoutine();
    // Whether other is this routine or one of its ancestors (waiting for it would never end).
    bool IsSelfOrAncestor(const MyCoroutine* other) const;

    Routine mIterator;
    std::shared_ptr<MyCoroutine> mChildCoroutine;
    std::weak_ptr<MyCoroutine> mParentCoroutine;
    EState mState;
    std::any mResult;
    bool mInStep = false;       // the routine's own code is running
    bool mDropPending = false;  // Stop was called from inside the routine's own step
};
