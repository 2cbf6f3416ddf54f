#include "engine/core/Coroutine.h"

#include <exception>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/TypeName.h"

namespace engine {

namespace {

// Floating sums of frame times fall a hair short of round numbers.
constexpr double kWaitTolerance = 1e-5;

}  // namespace

Coroutine::Coroutine(Component* owner, Routine routine)
    : mOwner(owner), mRoutine(std::move(routine)), mRunning(static_cast<bool>(mRoutine))
{
    if (owner != nullptr) mOwnerName = TypeName(typeid(*owner)) + " on '" + owner->name() + "'";
}

bool Coroutine::Update(float)
{
    return !mRunning;
}

void Coroutine::Tick(float deltaTime)
{
    if (!mRunning) return;
    const RoutineYield& last = mRoutine.Current();
    if (const auto* wait = std::get_if<std::shared_ptr<IYieldInstruction>>(&last); wait && *wait) {
        // Keep the wait alive through its own Update, whatever that does to the routine.
        const std::shared_ptr<IYieldInstruction> condition = *wait;
        bool over = true;
        try {
            over = condition->Update(deltaTime);
        } catch (const std::exception& error) {
            Log::Error("Coroutine of " + mOwnerName + ": its wait condition failed: " + error.what());
            Stop();
            return;
        } catch (...) {
            Log::Error("Coroutine of " + mOwnerName + ": its wait condition failed");
            Stop();
            return;
        }
        if (!over || !mRunning) return;
    }
    Resume();
}

void Coroutine::Resume()
{
    if (!mRunning || mInStep) return;
    mInStep = true;
    bool more = false;
    try {
        more = mRoutine.MoveNext();
    } catch (const std::exception& error) {
        Log::Error("Coroutine of " + mOwnerName + " ended by an exception: " + error.what());
    } catch (...) {
        Log::Error("Coroutine of " + mOwnerName + " ended by an unknown exception");
    }
    mInStep = false;
    if (!more) mRunning = false;
    // A routine stopped from inside its own step keeps its frame until the step has returned.
    if (!mRunning) mRoutine = Routine{};
}

void Coroutine::Stop()
{
    mRunning = false;
    if (!mInStep) mRoutine = Routine{};
}

bool WaitForSeconds::Update(float deltaTime)
{
    mElapsed += deltaTime;
    return mElapsed + kWaitTolerance >= mSeconds;
}

bool WaitForSecondsRealtime::Update(float)
{
    mElapsed += Time::unscaledDeltaTime();
    return mElapsed + kWaitTolerance >= mSeconds;
}

}  // namespace engine
