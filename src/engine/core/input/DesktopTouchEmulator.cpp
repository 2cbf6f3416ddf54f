/*
 * Feeds an InputState with made-up fingers driven by mouse and wheel. The mouse finger and its
 * mirror live from MouseDown to MouseUp, the two pinch fingers from the first PinchWheel to
 * EndPinch, and an id of -1 means the finger is not down. PinchWheel just adds up notches, which
 * Update turns into one move per frame.
 */
#include "engine/core/input/DesktopTouchEmulator.h"

#include <cmath>

#include "engine/core/math/Mathf.h"

namespace engine {

void DesktopTouchEmulator::MouseDown(InputState& state, Vector2 position, bool mirror, Vector2 mirrorCentre)
{
    // A second press before the release is ignored; taking it would overwrite the id of a finger
    // that has not been lifted.
    if (mMouseFinger >= 0) return;
    mMouseFinger = state.FreeFingerId();
    state.TouchBegan(mMouseFinger, position);
    if (mirror) {
        mMirrorCentre = mirrorCentre;
        // Asked for after the first finger has begun, otherwise both would get the same free id.
        mMirrorFinger = state.FreeFingerId();
        state.TouchBegan(mMirrorFinger, Mirror(position));
    }
}

void DesktopTouchEmulator::MouseMove(InputState& state, Vector2 position)
{
    if (mMouseFinger < 0) return;
    state.TouchMoved(mMouseFinger, position);
    if (mMirrorFinger >= 0) state.TouchMoved(mMirrorFinger, Mirror(position));
}

void DesktopTouchEmulator::MouseUp(InputState& state, Vector2 position)
{
    if (mMouseFinger < 0) return;
    state.TouchEnded(mMouseFinger, position);
    if (mMirrorFinger >= 0) state.TouchEnded(mMirrorFinger, Mirror(position));
    mMouseFinger = -1;
    mMirrorFinger = -1;
}

void DesktopTouchEmulator::PinchWheel(InputState& state, Vector2 pointer, float notches)
{
    if (!std::isfinite(notches) || notches == 0.0f) return;
    mIdleFrames = 0;
    // Opposite notches within a frame cancel out, and Update then counts that frame as rest.
    mPendingNotches += notches;
    if (mPinchA >= 0) return;
    // The centre is fixed when the pinch starts, so later pointer moves do not shift it. At x 500
    // the fingers go down at 400 and 600.
    mPinchCentre = pointer;
    mPinchDistance = kPinchStartDistance;
    const float half = mPinchDistance * 0.5f;
    mPinchA = state.FreeFingerId();
    state.TouchBegan(mPinchA, Vector2(mPinchCentre.x - half, mPinchCentre.y));
    mPinchB = state.FreeFingerId();
    state.TouchBegan(mPinchB, Vector2(mPinchCentre.x + half, mPinchCentre.y));
    mPinchFresh = true;
}

void DesktopTouchEmulator::EndPinch(InputState& state)
{
    if (mPinchA < 0) return;
    // Lifts the fingers where they were last placed, so the end adds no movement.
    const float half = mPinchDistance * 0.5f;
    state.TouchEnded(mPinchA, Vector2(mPinchCentre.x - half, mPinchCentre.y));
    state.TouchEnded(mPinchB, Vector2(mPinchCentre.x + half, mPinchCentre.y));
    mPinchA = -1;
    mPinchB = -1;
    mPendingNotches = 0.0f;
    mIdleFrames = 0;
    mPinchFresh = false;
}

void DesktopTouchEmulator::Update(InputState& state)
{
    if (mPinchA < 0) return;
    if (mPinchFresh) {
        // The notches stay pending and are applied by the next Update.
        mPinchFresh = false;
        return;
    }
    if (mPendingNotches == 0.0f) {
        if (++mIdleFrames >= kPinchIdleFrames) EndPinch(state);
        return;
    }
    // Three notches up from 200 give 200 + 2 * 12 * 3 = 272. The lower limit keeps the fingers
    // from meeting or crossing.
    mPinchDistance = Mathf::Max(kPinchMinDistance, mPinchDistance + 2.0f * kPinchStepPixels * mPendingNotches);
    mPendingNotches = 0.0f;
    PlacePinch(state);
}

void DesktopTouchEmulator::CancelAll(InputState& state)
{
    for (int finger : {mMouseFinger, mMirrorFinger, mPinchA, mPinchB}) {
        if (finger >= 0) state.TouchCancelled(finger);
    }
    mMouseFinger = mMirrorFinger = mPinchA = mPinchB = -1;
    mPendingNotches = 0.0f;
    mIdleFrames = 0;
    mPinchFresh = false;
}

Vector2 DesktopTouchEmulator::Mirror(Vector2 position) const
{
    // Reflects through a point: with the centre at (400, 300), (450, 320) becomes (350, 280).
    return {2.0f * mMirrorCentre.x - position.x, 2.0f * mMirrorCentre.y - position.y};
}

void DesktopTouchEmulator::PlacePinch(InputState& state)
{
    const float half = mPinchDistance * 0.5f;
    state.TouchMoved(mPinchA, Vector2(mPinchCentre.x - half, mPinchCentre.y));
    state.TouchMoved(mPinchB, Vector2(mPinchCentre.x + half, mPinchCentre.y));
}

}  // namespace engine
