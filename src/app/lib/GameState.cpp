/*
 * Does the per-frame work in a fixed order, network, queued actions, timer, then the profile's
 * retry clock, and averages the frame rate over short windows. Awake and Update go on only for the
 * instance the singleton has registered.
 */
#include "app/lib/GameState.h"

#include "engine/core/Time.h"
#include "online/net/MainThreadActionQueue.h"
#include "online/net/Network.h"
#include "online/net/NetworkManager.h"
#include "runtime/Runtime.h"
#include "runtime/utils/Timer.h"
#include "shell/GameUser.h"

void GameState::Awake()
{
    Singleton<GameState>::Awake();
    if (RawInstance() != this) return;
    runtime::Runtime::Start();
}

void GameState::Start()
{
    ResetFPSCalculator();
}

void GameState::ResetFPSCalculator()
{
    fpsTimeLeft = fpsCalInterval;
    accum = 0.0f;
    frames = 0;
}

void GameState::Update()
{
    if (RawInstance() != this) return;
    const float delta = engine::Time::deltaTime();
    // A paused frame (scale 0) has no rate to add.
    if (delta > 0.0f) {
        fpsTimeLeft -= delta;
        // Takes the time scale out again: at scale 2 a frame of 0.02 s has a delta of 0.04, and 2
        // / 0.04 gives 50.
        accum += engine::Time::timeScale() / delta;
        ++frames;
        if (fpsTimeLeft <= 0.0f) {
            fps = accum / static_cast<float>(frames);
            ResetFPSCalculator();
        }
    }
    if (mPumpsNetwork) {
        NetworkManager::GetInstance().Update();
        Network::Instance().OnUpdate();
    }
    MainThreadActionQueue::Process();
    if (const auto timer = runtime::Runtime::timer()) timer->Update();
    // Unscaled, so retries go on while the game is paused.
    if (mUser) mUser->Update(engine::Time::unscaledDeltaTime());
}
