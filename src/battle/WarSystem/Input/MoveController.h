#pragma once

#include <cstdint>

#include "battle/WarSystem/WarUtils.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"

class WarScene;

// Slides a scene object from one world position to another over a number of ticks, in scaled
// battle time: a slide of n ticks lasts n ticks at either battle speed and stands still while the
// clock waits for a tick. The owner calls UpdateMovement every frame with the frame's scaled battle
// time from its context. Formations ease out (fast start, slow end) between cells; troops glide at
// an even pace, first advancing the time and then placing, so the last frame lands exactly.
//
// Headless the object may be missing (no engine or an empty pool): the controller then keeps the
// position itself, so CurPos still tells where the object would be.
class MoveController {
public:
    static constexpr float SECONDS_PER_TICK = 0.2f;

    enum class Easing { EASE_OUT, LINEAR };

    // A null scene converts every cell to the origin (logged once per Move).
    MoveController(engine::Transform* transform, const WarScene* scene, Easing easing = Easing::EASE_OUT);

    // Starts a slide to targetWarPos at depth zPos. With expectedTickCount 0 or less, or start and
    // target the same cell, the object is placed at once. The slide starts from the start cell,
    // not from where the object is (an unfinished slide jumps).
    void Move(std::int64_t expectedTickCount, WarUtils::WarPos startWarPos, WarUtils::WarPos targetWarPos, float zPos);
    // Starts a slide between two world positions; with tickCount 0 or less the object is placed at
    // the target at once. Nothing moves until the next UpdateMovement.
    void Slide(std::int64_t tickCount, engine::Vector3 from, engine::Vector3 to);
    // Places the object and stops any slide.
    void ResetPos(engine::Vector3 pos);
    // One frame of the slide; deltaTime is the frame's scaled battle time.
    void UpdateMovement(float deltaTime);

    engine::Vector3 CurPos() const;
    engine::Vector3 TargetPos() const { return targetPos; }
    bool IsMoving() const { return isMoving; }
    float Duration() const { return duration; }

private:
    engine::Vector3 CellPos(WarUtils::WarPos pos, float z) const;
    void Place(engine::Vector3 pos);

    engine::Vector3 targetPos;
    engine::Vector3 startPos;
    bool isMoving = false;
    float duration = 0.0f;
    float time = 0.0f;
    Easing easing = Easing::EASE_OUT;
    engine::Ref<engine::Transform> transRefs;
    const WarScene* curWarScene = nullptr;
    // Where the object is (or would be, without one).
    engine::Vector3 curPos;
};
