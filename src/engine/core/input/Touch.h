#pragma once

#include "engine/core/math/Vector2.h"

namespace engine {

// Where a touch is in its life during one frame.
enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved this frame
    Stationary,  // it is down and did not move this frame
    Ended,       // it was lifted this frame
    Cancelled,   // the system took it away (focus lost, too many fingers); no click follows
};

// One finger on the screen, as the game reads it. Positions are screen pixels with the origin at the
// bottom-left corner and y up, the convention of the cameras' screen conversions.
struct Touch {
    // Small and stable for the life of the touch; the lowest free number when the finger goes down.
    int fingerId = 0;
    Vector2 position;
    // Where the touch began.
    Vector2 rawPosition;
    // The movement since the previous frame (zero in the frame it began).
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

constexpr const char* TouchPhaseName(TouchPhase phase)
{
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Cancelled:
            return "Cancelled";
    }
    return "?";
}

}  // namespace engine
