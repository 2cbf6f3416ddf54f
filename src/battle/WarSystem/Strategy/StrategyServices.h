#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "battle/WarSystem/AudioType.h"
#include "battle/WarSystem/WarMatType.h"

namespace engine {
class GameObject;
}

// The presentation hooks formations call, handed to the formation manager at construction. Every
// hook may be empty (headless): then nothing plays or is painted. The managers, the battlefield, the
// clock and the object pool come through the manager's context instead.
struct StrategyServices {
    // The camp of a player the manager has not seen registered (true: the player camp); none when
    // unknown.
    std::function<std::optional<bool>(std::int32_t playerId)> playerCamp;

    std::function<void(AudioType sound, int level, float stereo)> playSound;
    std::function<void(AudioType sound)> registerSound;
    std::function<void(WarMatType mat, const std::vector<std::int32_t>& colorIds)> registerMat;
    std::function<void(engine::GameObject* obj, WarMatType mat, std::int32_t colorId)> setObjMat;

    // The hooks of a battle that is shown: materials through the installed material manager, sounds
    // through the installed audio.
    static StrategyServices FromRunningBattle();

    void PlaySound(AudioType sound, int level, float stereo) const
    {
        if (playSound) playSound(sound, level, stereo);
    }
};
