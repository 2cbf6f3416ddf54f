#include "battle/WarSystem/Input/MoveController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Format.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/TickManager.h"
#include "battle/WarSystem/WarManager.h"
#include "engine/core/Log.h"

namespace {

const WarScene* RunningBattlefield()
{
    const WarManager* manager = WarManager::Instance();
    return manager != nullptr ? manager->CurWarScene().get() : nullptr;
}

}  // namespace

MoveController::MoveController(engine::Transform* transform)
    : MoveController(transform, RunningBattlefield(), &MoveController::BattleScaledDeltaTime)
{
}

MoveController::MoveController(engine::Transform* transform, const WarScene* scene, DeltaTimeSource deltaTime)
    : transRefs(transform), deltaTime(deltaTime), curWarScene(scene)
{
    if (transform != nullptr) curPos = transform->position();
    targetPos = curPos;
}

float MoveController::BattleScaledDeltaTime()
{
    return TickManager::Instance()->ScaledWarDeltaTime();
}

void MoveController::Move(std::int64_t expectedTickCount, WarUtils::WarPos startWarPos, WarUtils::WarPos targetWarPos,
                          float zPos)
{
    targetPos = CellPos(targetWarPos, zPos);
    if (expectedTickCount <= 0 || startWarPos == targetWarPos) {
        ResetPos(targetPos);
        return;
    }
    startPos = CellPos(startWarPos, zPos);
    time = 0.0f;
    duration = static_cast<float>(expectedTickCount) * SECONDS_PER_TICK;
    isMoving = true;
}

void MoveController::ResetPos(engine::Vector3 pos)
{
    isMoving = false;
    Place(pos);
}

void MoveController::UpdateMovement()
{
    if (!isMoving) return;
    if (duration < time) {
        ResetPos(targetPos);
        return;
    }
    const float eased = std::clamp(std::sin(time * std::numbers::pi_v<float> / (2.0f * duration)), 0.0f, 1.0f);
    Place(startPos + (targetPos - startPos) * eased);
    if (deltaTime != nullptr) time += deltaTime();
}

engine::Vector3 MoveController::CurPos() const
{
    if (const engine::Transform* transform = transRefs.Get()) return transform->position();
    return curPos;
}

engine::Vector3 MoveController::CellPos(WarUtils::WarPos pos, float z) const
{
    if (curWarScene == nullptr) {
        engine::Log::Warning("MoveController: no battlefield, the slide goes to the origin");
        return {0.0f, 0.0f, z};
    }
    return curWarScene->ConvertScenePosToWorldPos(pos, z);
}

void MoveController::Place(engine::Vector3 pos)
{
    curPos = pos;
    if (engine::Transform* transform = transRefs.Get()) transform->SetPosition(pos);
}
