/*
 * Gives game code static access to the time of the current engine. Each call looks the engine up
 * through CurrentOrLog, passing the name to log, and then reads or changes that engine's
 * TimeState; without an engine, getters return a fixed fallback and setters do nothing. Totals are
 * kept as double and narrowed to float only on return.
 */
#include "engine/core/Time.h"

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

float Time::deltaTime()
{
    Engine* engine = Engine::CurrentOrLog("Time.deltaTime");
    return engine != nullptr ? engine->time().deltaTime() : 0.0f;
}

float Time::unscaledDeltaTime()
{
    Engine* engine = Engine::CurrentOrLog("Time.unscaledDeltaTime");
    return engine != nullptr ? engine->time().unscaledDeltaTime() : 0.0f;
}

float Time::timeScale()
{
    Engine* engine = Engine::CurrentOrLog("Time.timeScale");
    return engine != nullptr ? engine->time().timeScale() : 1.0f;
}

void Time::SetTimeScale(float scale)
{
    Engine* engine = Engine::CurrentOrLog("Time.SetTimeScale");
    if (engine == nullptr) return;
    if (!engine->time().SetTimeScale(scale)) {
        // The refused call changed nothing, so reading the scale back gives the value still in
        // force.
        Log::Warning("Time.SetTimeScale: the time scale must be 0 or more; kept " +
                     std::to_string(engine->time().timeScale()));
    }
}

float Time::maximumDeltaTime()
{
    Engine* engine = Engine::CurrentOrLog("Time.maximumDeltaTime");
    // Without an engine this is the default cap, not 0.
    return engine != nullptr ? engine->time().maximumDeltaTime() : TimeState::kDefaultMaximumDeltaTime;
}

void Time::SetMaximumDeltaTime(float seconds)
{
    Engine* engine = Engine::CurrentOrLog("Time.SetMaximumDeltaTime");
    if (engine == nullptr) return;
    if (!engine->time().SetMaximumDeltaTime(seconds)) {
        Log::Warning("Time.SetMaximumDeltaTime: the maximum frame time must be above 0");
    }
}

float Time::time()
{
    // Narrowing loses precision as the total grows: near 131072 s, neighbouring floats are 1/64 s
    // apart, about a frame at 60 fps. Use the double version for long runs.
    return static_cast<float>(timeAsDouble());
}

double Time::timeAsDouble()
{
    Engine* engine = Engine::CurrentOrLog("Time.time");
    return engine != nullptr ? engine->time().time() : 0.0;
}

float Time::unscaledTime()
{
    return static_cast<float>(unscaledTimeAsDouble());
}

double Time::unscaledTimeAsDouble()
{
    Engine* engine = Engine::CurrentOrLog("Time.unscaledTime");
    return engine != nullptr ? engine->time().unscaledTime() : 0.0;
}

float Time::timeSinceLevelLoad()
{
    Engine* engine = Engine::CurrentOrLog("Time.timeSinceLevelLoad");
    return engine != nullptr ? static_cast<float>(engine->time().timeSinceLevelLoad()) : 0.0f;
}

float Time::realtimeSinceStartup()
{
    return static_cast<float>(realtimeSinceStartupAsDouble());
}

double Time::realtimeSinceStartupAsDouble()
{
    Engine* engine = Engine::CurrentOrLog("Time.realtimeSinceStartup");
    // Passes a fresh clock reading, so two calls within one frame can differ.
    return engine != nullptr ? engine->time().RealtimeSinceStartup(engine->clock().Now()) : 0.0;
}

int Time::frameCount()
{
    Engine* engine = Engine::CurrentOrLog("Time.frameCount");
    if (engine == nullptr) return 0;
    const auto count = engine->time().frameCount();
    // The counter is 64-bit, so it is held at the int maximum instead of wrapping to a negative
    // number.
    return count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(count);
}

}  // namespace engine
