/*
 * Keeps coroutines in a list and drives them: Start runs the first step, Advance ticks each one
 * once. Stopping a coroutine only marks it as ended; its entry stays until the end of Advance, so
 * indexes hold while routines stop one another.
 */
#include "engine/core/CoroutineScheduler.h"

#include <algorithm>

#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"

namespace engine {

CoroutineScheduler::~CoroutineScheduler()
{
    StopAll();
}

std::shared_ptr<Coroutine> CoroutineScheduler::Start(Component* owner, Routine routine)
{
    if (!routine) {
        Log::Warning("StartCoroutine: no routine given");
        return nullptr;
    }
    auto coroutine = std::make_shared<Coroutine>(owner, std::move(routine));
    // Listed before its first step, so a StopAllOf or StopAll called from within that step finds
    // it.
    mRoutines.push_back(coroutine);
    coroutine->Resume();
    return coroutine;
}

void CoroutineScheduler::Advance(float deltaTime)
{
    mAdvancing = true;
    // Taken before the loop: with 3 routines, one started by the second lands at index 3 and is
    // not ticked here.
    const std::size_t count = mRoutines.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy: the routine may start others, which can move the list.
        const std::shared_ptr<Coroutine> coroutine = mRoutines[i];
        coroutine->Tick(deltaTime);
    }
    mAdvancing = false;
    std::erase_if(mRoutines, [](const std::shared_ptr<Coroutine>& coroutine) { return !coroutine->IsRunning(); });
}

void CoroutineScheduler::Stop(const std::shared_ptr<Coroutine>& routine)
{
    if (routine != nullptr) routine->Stop();
}

void CoroutineScheduler::StopAllOf(const Component* owner)
{
    for (const auto& coroutine : mRoutines) {
        if (coroutine->IsRunning() && coroutine->owner() == owner) coroutine->Stop();
    }
}

void CoroutineScheduler::StopAll()
{
    // Stopping destroys routine frames, whose locals may start or stop routines in turn.
    const auto routines = mRoutines;
    for (const auto& coroutine : routines) coroutine->Stop();
    // Clearing during Advance would pull the list from under its index loop; there, the erase
    // after the loop removes the stopped entries.
    if (!mAdvancing) mRoutines.clear();
}

int CoroutineScheduler::runningCount() const
{
    // The list's size would not do, as it can include stopped entries.
    return static_cast<int>(std::count_if(mRoutines.begin(), mRoutines.end(),
                                          [](const std::shared_ptr<Coroutine>& c) { return c->IsRunning(); }));
}

}  // namespace engine
