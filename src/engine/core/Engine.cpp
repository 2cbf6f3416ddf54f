/*
 * Drives the game from one loop: Run repeats RunFrame until a quit has been handled or the frame
 * budget is spent, sleeping in between when a frame rate is set. RunFrame reads the clock and the
 * back end first, then calls component hooks from the lists that ObjectStore keeps. Quitting takes
 * two steps: RequestQuit records the wish and the exit code, and HandleQuit sends the
 * notifications once. Constructor and destructor maintain one global pointer, through which static
 * callers find the engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/input/Input.h"
#include "engine/core/object/Component.h"
#include "engine/core/resources/Resources.h"

namespace engine {

namespace {

Engine* gCurrent = nullptr;
// Set once a facade has complained about the missing engine; cleared by the next engine.
bool gMissingLogged = false;

// Stands in when no back end is given: shows nothing, never asks to quit.
class IdleBackend final : public IBackend {
public:
    const char* Name() const override { return "none"; }
    // Without a back end, a run therefore ends only through RequestQuit or the frame limit.
    bool PumpEvents() override { return true; }
    void Present() override {}
};

JsonLoader DefaultJsonLoader()
{
    return [](std::string_view path) { return Resources::LoadJson(path); };
}

}  // namespace

// The stores receive an engine still under construction: back end, clock, loader, time and
// routines are ready by then, but flags such as mInFrame are declared later and not yet
// initialised, and gCurrent is set only in the body.
Engine::Engine(EngineConfig config)
    : mBackend(config.backend != nullptr ? std::move(config.backend) : std::make_unique<IdleBackend>()),
      mClock(config.clock != nullptr ? std::move(config.clock) : std::make_unique<SteadyClock>()),
      mJsonLoader(config.jsonLoader ? std::move(config.jsonLoader) : DefaultJsonLoader()),
      mObjects(*this),
      mScenes(*this, std::move(config.firstSceneName))
{
    if (gCurrent != nullptr) Log::Error("Engine: another engine is still running; the new one becomes the current one");
    gCurrent = this;
    gMissingLogged = false;
    mTime.Begin(mClock->Now());
}

Engine::~Engine()
{
    mRoutines.StopAll();
    mObjects.DestroyEverything();
    // The OnDisable and OnDestroy hooks just run may have started new routines, so these are
    // stopped as well. gCurrent is still set up to here, so the hooks can reach the engine.
    mRoutines.StopAll();
    if (gCurrent == this) gCurrent = nullptr;
    // The back end that fed the input is gone with this engine.
    Input::Reset();
}

Engine* Engine::Current()
{
    return gCurrent;
}

Engine* Engine::CurrentOrLog(std::string_view operation)
{
    if (gCurrent != nullptr) return gCurrent;
    if (!gMissingLogged) {
        gMissingLogged = true;
        Log::Error("Engine: no engine is running; " + std::string(operation) +
                   " (and any later call without an engine) answers a default");
    }
    return nullptr;
}

void Engine::RunFrame()
{
    // A component hook that called RunFrame would otherwise nest the walks and free objects whose
    // pointers the outer walk still holds.
    if (mInFrame) {
        Log::Error("Engine.RunFrame: a frame is already running");
        return;
    }
    mInFrame = true;

    mClock->OnFrame();
    mTime.Step(mClock->Now());
    if (!mBackend->PumpEvents()) RequestQuit(0);
    HandleFocus();
    Input::BeginFrame();

    // Starting comes before the Update walk, which skips components without mStarted, so a
    // component gets Start and its first Update in the same frame.
    RunStarts();
    RunWalk(Walk::Update);
    mRoutines.Advance(mTime.deltaTime());
    RunWalk(Walk::LateUpdate);

    mObjects.DestroyDue(mTime.time());
    mObjects.DestroyQueued();
    mScenes.LoadPending();
    HandleQuit();
    mBackend->Present();
    // Last, because the walks and the copied lists in HandleFocus and HandleQuit hold raw
    // component pointers, which must stay valid until then.
    mObjects.Compact();

    mInFrame = false;
}

int Engine::Run(int maxFrames)
{
    if (mInFrame) {
        Log::Error("Engine.Run: called from inside a frame");
        return mExitCode;
    }
    // With maxFrames 3 the frames 0, 1 and 2 run; with 0 none runs, yet the quit notifications
    // below still go out.
    for (int frames = 0; !mQuitDone && (maxFrames < 0 || frames < maxFrames); ++frames) {
        const double frameStart = mClock->Now();
        RunFrame();
        if (!mQuitDone) WaitForNextFrame(frameStart);
    }
    // Running out of frames ends the application as a quit does, so the same notifications go out.
    if (!mQuitDone) {
        // Keeps an earlier code: RequestQuit(3) followed by Run(0) answers 3.
        RequestQuit(0);
        HandleQuit();
    }
    return mExitCode;
}

void Engine::RequestQuit(int exitCode)
{
    // The first request wins and cannot be withdrawn: a later call changes neither the flag nor
    // the exit code.
    if (mQuitRequested) return;
    mQuitRequested = true;
    mExitCode = exitCode;
}

void Engine::AddQuitListener(Callback<void()> listener)
{
    if (listener) mQuitListeners.push_back(std::move(listener));
}

void Engine::RemoveQuitListener(const Callback<void()>& listener)
{
    // Takes out the first match only, so a listener added twice needs two removals; an unknown one
    // is ignored.
    const auto it = std::find(mQuitListeners.begin(), mQuitListeners.end(), listener);
    if (it != mQuitListeners.end()) mQuitListeners.erase(it);
}

void Engine::RunStarts()
{
    // By index and up to the size at the start: components added meanwhile wait for the next frame.
    // The started and the destroyed leave the list; those not live yet stay for a later frame.
    std::vector<Component*>& waiting = mObjects.awaitingStart();
    const std::size_t count = waiting.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The pointer is copied out because Start may add components and make the vector
        // reallocate.
        Component* component = waiting[i];
        if (component->IsDestroyed() || component->IsBeingDestroyed()) continue;
        if (!component->mLive) {
            waiting[kept++] = component;
            // kept never exceeds i, so this overwrites only visited slots. If A starts, B is not
            // live, C is destroyed and D is added meanwhile, B moves to slot 0 and the erase of
            // slots 1 and 2 leaves B, D.
            continue;
        }
        component->mStarted = true;
        component->Invoke(&Component::Start, "Start");
    }
    waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(kept),
                  waiting.begin() + static_cast<std::ptrdiff_t>(count));
}

void Engine::RunWalk(Walk walk)
{
    // By index and up to the size at the start: components added meanwhile wait for the next frame.
    const std::vector<Component*>& components = walk == Walk::Update ? mObjects.updating() : mObjects.lateUpdating();
    const Component::Hook hook = walk == Walk::Update ? &Component::Update : &Component::LateUpdate;
    const char* hookName = walk == Walk::Update ? "Update" : "LateUpdate";
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        // Tested right before each call, since a hook earlier in this walk may have changed the
        // state of this component.
        if (component->IsDestroyed() || component->IsBeingDestroyed() || !component->mLive || !component->mStarted)
            continue;
        component->Invoke(hook, hookName);
    }
}

void Engine::HandleFocus()
{
    const bool focused = mBackend->hasFocus();
    if (focused == mHasFocus) return;
    // Stored before the hooks run, so hasFocus() agrees with the value they are given.
    mHasFocus = focused;
    const std::vector<Component*> components = mObjects.components();
    for (Component* component : components) {
        // Neither mLive nor mStarted is tested, and this runs ahead of RunStarts, so a component
        // can hear of the focus before its Start.
        if (component->IsDestroyed() || component->IsBeingDestroyed()) continue;
        component->Invoke(&Component::OnApplicationFocus, focused, "OnApplicationFocus");
    }
}

void Engine::HandleQuit()
{
    if (!mQuitRequested || mQuitDone) return;
    // Set first, so hasQuit() already answers true inside the hooks and nothing is notified twice.
    mQuitDone = true;
    const std::vector<Component*> components = mObjects.components();
    for (Component* component : components) {
        if (!component->IsDestroyed()) component->Invoke(&Component::OnApplicationQuit, "OnApplicationQuit");
    }
    // A copy, so listeners may add or remove listeners; one removed during this round is still
    // called.
    const std::vector<Callback<void()>> listeners = mQuitListeners;
    for (const auto& listener : listeners) {
        try {
            listener();
        } catch (const std::exception& error) {
            Log::Error(std::string("Application: a quit listener failed: ") + error.what());
        } catch (...) {
            Log::Error("Application: a quit listener failed");
        }
    }
}

void Engine::WaitForNextFrame(double frameStart)
{
    if (!mClock->IsRealtime() || mTargetFrameRate <= 0) return;
    // At 50 frames per second, a frame begun at 10.000 and done at 10.005 leaves 0.015 seconds to
    // sleep. An overlong frame gives a negative rest and no wait.
    const double remaining = frameStart + 1.0 / mTargetFrameRate - mClock->Now();
    if (remaining > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

}  // namespace engine
