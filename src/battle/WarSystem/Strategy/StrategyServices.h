#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/WarSystem/AudioType.h"
#include "battle/WarSystem/Input/MoveController.h"
#include "battle/WarSystem/WarMatType.h"

class IPlayerItemManager;
class IPlayerManager;
class ITroopsManager;
class ObjManager;
class ScoreManager;
class WarScene;

namespace engine {
class GameObject;
}

// What formations use of the running battle, taken by the formation manager at battle set-up
// (FromRunningBattle) or handed in by a test. Empty members are tolerated: no battlefield makes
// every cell invalid, no troops manager no free troops, empty hooks do nothing, no clock tick 0.
struct StrategyServices {
    WarScene* scene = nullptr;
    std::shared_ptr<ITroopsManager> troops;
    std::shared_ptr<IPlayerManager> players;
    std::shared_ptr<IPlayerItemManager> playerItems;
    ScoreManager* score = nullptr;
    ObjManager* objs = nullptr;
    // The battle tick being processed.
    std::function<std::int64_t()> curTick;
    MoveController::DeltaTimeSource scaledDeltaTime = nullptr;
    // The battle controller shows the army selection (WAR_SELECT_COHORTS).
    std::function<bool()> isSelectingCohorts;
    // The camp of a player (true: the player camp); none when unknown.
    std::function<std::optional<bool>(std::int32_t playerId)> playerCamp;

    // --- sounds and materials (the presentation layer's; empty hooks headless) ---
    std::function<void(AudioType sound, int level, float stereo)> playSound;
    std::function<void(AudioType sound)> registerSound;
    std::function<void(WarMatType mat, const std::vector<std::int32_t>& colorIds)> registerMat;
    std::function<void(engine::GameObject* obj, WarMatType mat, std::int32_t colorId)> setObjMat;

    // The running battle's battlefield, managers, clock and controller state; object pool and
    // score manager instances.
    static StrategyServices FromRunningBattle();

    std::int64_t CurTick() const { return curTick ? curTick() : 0; }
    bool IsSelectingCohorts() const { return isSelectingCohorts && isSelectingCohorts(); }
    void PlaySound(AudioType sound, int level, float stereo) const
    {
        if (playSound) playSound(sound, level, stereo);
    }
};
