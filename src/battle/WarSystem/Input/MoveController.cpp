/*
 * Turns a move between cells into a timed slide between world positions and advances it frame by
 * frame. Move converts the cells and hands over to Slide, which only records the slide;
 * UpdateMovement then does the placing. Every placement goes through Place, which keeps curPos and
 * the transform in step.
 */
#include "battle/WarSystem/Input/MoveController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Format.h"
#include "battle/WarScene/WarScene.h"
#include "engine/core/Log.h"

MoveController::MoveController(engine::Transform* transform, const WarScene* scene, Easing easing)
    : easing(easing), transRefs(transform), curWarScene(scene)
{
    if (transform != nullptr) curPos = transform->position();
    targetPos = curPos;
}

void MoveController::Move(std::int64_t expectedTickCount, WarUtils::WarPos startWarPos, WarUtils::WarPos targetWarPos,
                          float zPos)
{
    const engine::Vector3 target = CellPos(targetWarPos, zPos);
    if (expectedTickCount <= 0 || startWarPos == targetWarPos) {
        // Stored here because ResetPos leaves targetPos alone; TargetPos would otherwise still
        // tell the previous target.
        targetPos = target;
        ResetPos(targetPos);
        return;
    }
    Slide(expectedTickCount, CellPos(startWarPos, zPos), target);
}

void MoveController::Slide(std::int64_t tickCount, engine::Vector3 from, engine::Vector3 to)
{
    targetPos = to;
    if (tickCount <= 0) {
        ResetPos(targetPos);
        return;
    }
    startPos = from;
    time = 0.0f;
    // Above 0 at this point, since counts of 0 or less returned earlier; UpdateMovement divides by
    // it. 5 ticks give 1.0.
    duration = static_cast<float>(tickCount) * SECONDS_PER_TICK;
    isMoving = true;
}

void MoveController::ResetPos(engine::Vector3 pos)
{
    isMoving = false;
    Place(pos);
}

void MoveController::UpdateMovement(float deltaTime)
{
    if (!isMoving) return;
    if (easing == Easing::LINEAR) {
        // Capped at the duration, so the factor below ends at exactly 1 however long the last
        // frame is.
        time = std::min(time + deltaTime, duration);
        Place(engine::Vector3::Lerp(startPos, targetPos, time / duration));
        if (time >= duration) isMoving = false;
        return;
    }
    // Easing out places first and advances the time afterwards, so the end is noticed one frame
    // after the time has passed the duration, and that frame sets the exact target.
    if (duration < time) {
        ResetPos(targetPos);
        return;
    }
    // A quarter sine wave: with duration 1.0 and time 0.5 it gives sin(pi/4), about 0.71, so 71%
    // of the way is done at half time.
    const float eased = std::clamp(std::sin(time * std::numbers::pi_v<float> / (2.0f * duration)), 0.0f, 1.0f);
    Place(startPos + (targetPos - startPos) * eased);
    time += deltaTime;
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
