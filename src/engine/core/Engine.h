#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Callback.h"
#include "engine/core/Clock.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/IBackend.h"
#include "engine/core/TimeState.h"
#include "engine/core/object/ObjectStore.h"
#include "engine/core/resources/JsonLoader.h"
#include "engine/core/scene/SceneStore.h"

namespace engine {

struct EngineConfig {
    // None: a back end that shows nothing and never asks to quit.
    std::unique_ptr<IBackend> backend;
    // None: the steady wall clock.
    std::unique_ptr<IClock> clock;
    // None: Resources::LoadJson.
    JsonLoader jsonLoader;
    // The empty scene the engine starts in, before the first load.
    std::string firstSceneName = "Untitled";
};

// One running game: its objects, scenes, routines, time, clock and back end, and the frame loop.
// Constructing it makes it the current engine, which the static facades (Time, SceneManager,
// Application, GameObject::Create, Object::FindObjectsOfType ...) act on; destroying it destroys every
// object (with its OnDisable and OnDestroy) and leaves no current engine. One engine at a time.
//
// A frame (RunFrame), in this order:
//   time step -> back-end events -> focus change -> input -> Start of pending components -> Update ->
//   routines -> LateUpdate -> delayed destroys due -> end-of-frame destroys -> pending scene load ->
//   quit handling -> Present -> memory of destroyed objects freed.
// Each walk visits the components in creation order; components made during a walk are left to
// the next frame.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine* Current();
    // The current engine, or null after an error naming the operation (logged once until an engine exists).
    static Engine* CurrentOrLog(std::string_view operation);

    void RunFrame();
    // The application's main loop: runs frames until the application quits, or for maxFrames frames
    // (negative: no limit); running out of frames ends the application too, with the same quit
    // notifications after the last frame. Answers the exit code given to Application::Quit (0 otherwise).
    int Run(int maxFrames = -1);
    bool inFrame() const { return mInFrame; }

    IBackend& backend() { return *mBackend; }
    IClock& clock() { return *mClock; }
    ObjectStore& objects() { return mObjects; }
    SceneStore& scenes() { return mScenes; }
    CoroutineScheduler& routines() { return mRoutines; }
    TimeState& time() { return mTime; }
    const JsonLoader& jsonLoader() const { return mJsonLoader; }

    // --- Application state ---
    void RequestQuit(int exitCode);
    bool quitRequested() const { return mQuitRequested; }
    // OnApplicationQuit and the quit listeners have run; Run stops.
    bool hasQuit() const { return mQuitDone; }
    int exitCode() const { return mExitCode; }
    void AddQuitListener(Callback<void()> listener);
    void RemoveQuitListener(const Callback<void()>& listener);
    // The back end's focus as of this frame's events (true before the first frame).
    bool hasFocus() const { return mHasFocus; }
    int targetFrameRate() const { return mTargetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { mTargetFrameRate = framesPerSecond; }

private:
    enum class Walk { Update, LateUpdate };

    void RunStarts();
    void RunWalk(Walk walk);
    void HandleFocus();
    void HandleQuit();
    void WaitForNextFrame(double frameStart);

    std::unique_ptr<IBackend> mBackend;
    std::unique_ptr<IClock> mClock;
    JsonLoader mJsonLoader;
    TimeState mTime;
    // Before the objects, so component destructors can still reach it; ~Engine stops the routines first.
    CoroutineScheduler mRoutines;
    ObjectStore mObjects;
    SceneStore mScenes;
    bool mInFrame = false;
    bool mHasFocus = true;
    bool mQuitRequested = false;
    bool mQuitDone = false;
    int mExitCode = 0;
    int mTargetFrameRate = -1;
    std::vector<Callback<void()>> mQuitListeners;
};

}  // namespace engine
