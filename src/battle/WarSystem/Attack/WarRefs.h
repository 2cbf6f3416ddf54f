#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class WarScene;

// The running battle's battlefield and clock as the commanders, the attack rules and the
// projectiles read them: the battle controller's battlefield and the tick clock, unless a test or
// tool has bound its own. Main thread only; one battle at a time.
class WarRefs {
public:
    using TickSource = std::function<std::int64_t()>;
    using DeltaSource = std::function<float()>;

    WarRefs() = delete;

    // Binds a battlefield and clock; an empty source falls back to the tick clock.
    static void Bind(std::shared_ptr<WarScene> scene, TickSource curTick, DeltaSource scaledDeltaTime = {});
    static void Unbind();

    // The battlefield; null when no battle runs.
    static WarScene* Scene();
    static std::shared_ptr<WarScene> SharedScene();
    static std::int64_t CurTick();
    // The frame's scaled battle time.
    static float ScaledDeltaTime();
};
