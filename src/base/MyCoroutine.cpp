#include "base/MyCoroutine.h"

#include <exception>
#include <utility>
#include <variant>

#include "base/Debuger.h"

MyCoroutine::MyCoroutine(Routine routine)
    : mIterator(std::move(routine)), mState(mIterator ? EState::Running : EState::Stopped)
{
}

bool MyCoroutine::IsParentPaused() const
{
    // The parent links form no cycle: WaitForChild refuses one.
    for (auto parent = mParentCoroutine.lock(); parent; parent = parent->mParentCoroutine.lock()) {
        if (parent->IsSelfPaused()) return true;
    }
    return false;
}

void MyCoroutine::Pause()
{
    if (mState == EState::Running) mState = EState::Paused;
}

void MyCoroutine::Resume()
{
    if (mState == EState::Paused) mState = EState::Running;
}

void MyCoroutine::Stop()
{
    DropRoutine();
    mState = EState::Stopped;
    // Taken out first, so a child that waits for this routine in turn cannot recurse back.
    if (auto child = std::exchange(mChildCoroutine, nullptr))
        child->Stop();
    else
        mParentCoroutine.reset();
}

bool MyCoroutine::finish()
{
    // The ended routine goes too: its frame may hold its own MyCoroutine (a captured handle or its
    // last yield) and would keep it alive for ever.
    DropRoutine();
    mState = EState::Stopped;
    mParentCoroutine.reset();
    return true;
}

bool MyCoroutine::Update(float deltaTime)
{
    // The last owner may let go of this routine during its own step (a manager reset).
    const auto keepAlive = weak_from_this().lock();
    // Stopped is final, whether by Stop, by finish or by the routine's end.
    if (!mIterator || mState == EState::Stopped) return finish();
    if (IsPause()) return false;
    try {
        return Step(deltaTime);
    } catch (const std::exception& error) {
        Debuger::LogErrorFormat("MyCoroutine: the routine failed and was stopped: {0}", error.what());
    } catch (...) {
        Debuger::LogError("MyCoroutine: the routine failed with an unknown exception and was stopped");
    }
    return finish();
}

bool MyCoroutine::Step(float deltaTime)
{
    const RoutineYield& current = mIterator.Current();
    if (const auto* child = std::get_if<std::shared_ptr<MyCoroutine>>(&current); child && *child) {
        return WaitForChild(*child);
    }
    if (const auto* yielded = std::get_if<std::shared_ptr<IYieldInstruction>>(&current); yielded && *yielded) {
        // A wait condition may itself be a routine; it is waited for as a child then.
        if (auto asChild = std::dynamic_pointer_cast<MyCoroutine>(*yielded)) return WaitForChild(asChild);
        // Engine web requests come here too: they yield as a wait condition answering whether the
        // request is done.
        const std::shared_ptr<IYieldInstruction> wait = *yielded;
        if (!wait->Update(deltaTime)) return false;
        if (Advance()) return finish();
        return IsFinish();
    }
    if (const auto* value = std::get_if<std::any>(&current)) {
        std::any last = *value;
        if (Advance()) {
            mResult = std::move(last);
            return finish();
        }
        return IsFinish();
    }
    // Nothing (or a null pointer): continue at once.
    if (Advance()) return finish();
    return IsFinish();
}

bool MyCoroutine::Advance()
{
    bool more = false;
    mInStep = true;
    try {
        more = mIterator.MoveNext();
    } catch (...) {
        mInStep = false;
        if (std::exchange(mDropPending, false)) mIterator = Routine{};
        throw;
    }
    mInStep = false;
    if (std::exchange(mDropPending, false)) mIterator = Routine{};
    return !more;
}

bool MyCoroutine::WaitForChild(std::shared_ptr<MyCoroutine> child)
{
    if (!mChildCoroutine) {
        if (IsSelfOrAncestor(child.get())) {
            Debuger::LogError("MyCoroutine: a routine cannot wait for itself or for a routine waiting for it");
            return finish();
        }
        mChildCoroutine = child;
        child->mParentCoroutine = weak_from_this();
        return false;
    }
    // The child is advanced by the manager, not from here.
    if (!mChildCoroutine->IsFinish()) return false;
    mResult = mChildCoroutine->Result();
    mChildCoroutine.reset();
    if (Advance()) return finish();
    return IsFinish();
}

void MyCoroutine::DropRoutine()
{
    // A routine stopping itself is still running its step; its frame goes once the step returns.
    if (mInStep)
        mDropPending = true;
    else
        mIterator = Routine{};
}

bool MyCoroutine::IsSelfOrAncestor(const MyCoroutine* other) const
{
    if (other == this) return true;
    for (auto parent = mParentCoroutine.lock(); parent; parent = parent->mParentCoroutine.lock()) {
        if (parent.get() == other) return true;
    }
    return false;
}
