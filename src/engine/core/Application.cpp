/*
 * Forwards each static call to the engine current at that moment and keeps no state of its own.
 * Every function fetches the engine anew and tests it for null, so a call has a defined result
 * before an engine exists and after it is gone.
 */
#include "engine/core/Application.h"

#include <utility>

#include "engine/core/Engine.h"

namespace engine {

void Application::Quit(int exitCode)
{
    if (Engine* engine = Engine::CurrentOrLog("Application.Quit")) engine->RequestQuit(exitCode);
}

bool Application::isQuitting()
{
    Engine* engine = Engine::CurrentOrLog("Application.isQuitting");
    return engine != nullptr && engine->quitRequested();
}

bool Application::isPlaying()
{
    // Current, not CurrentOrLog: having no engine is an ordinary answer here, so asking must not
    // log an error.
    return Engine::Current() != nullptr;
}

bool Application::isFocused()
{
    Engine* engine = Engine::Current();
    return engine == nullptr || engine->hasFocus();
}

void Application::AddQuitListener(Callback<void()> listener)
{
    if (Engine* engine = Engine::CurrentOrLog("Application.AddQuitListener"))
        engine->AddQuitListener(std::move(listener));
}

void Application::RemoveQuitListener(const Callback<void()>& listener)
{
    if (Engine* engine = Engine::CurrentOrLog("Application.RemoveQuitListener")) engine->RemoveQuitListener(listener);
}

int Application::targetFrameRate()
{
    Engine* engine = Engine::CurrentOrLog("Application.targetFrameRate");
    // Without an engine the answer equals the default rate, so callers cannot tell the two apart.
    return engine != nullptr ? engine->targetFrameRate() : -1;
}

void Application::SetTargetFrameRate(int framesPerSecond)
{
    if (Engine* engine = Engine::CurrentOrLog("Application.SetTargetFrameRate")) {
        engine->SetTargetFrameRate(framesPerSecond);
    }
}

}  // namespace engine
