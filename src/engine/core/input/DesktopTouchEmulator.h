#pragma once

#include "engine/core/input/InputState.h"
#include "engine/core/math/Vector2.h"

namespace engine {

// Touches made from a desktop mouse, so a game written for fingers can be played there:
// - the mouse with its left button down is one touch;
// - with the mirror modifier held when the button goes down, a second touch mirrored about a centre
//   (the window's middle) follows it, so dragging pinches;
// - wheel notches with the pinch modifier held put two fingers down around the pointer and move
//   them apart (notches up) or together (notches down); they are lifted when the modifier is
//   released or the wheel rests for kPinchIdleFrames frames.
// The fingers take the state's lowest free ids.
class DesktopTouchEmulator {
public:
    static constexpr float kPinchStartDistance = 200.0f;
    // Each finger moves this far per notch, so the distance changes by twice as much.
    static constexpr float kPinchStepPixels = 12.0f;
    static constexpr float kPinchMinDistance = 20.0f;
    static constexpr int kPinchIdleFrames = 15;

    void MouseDown(InputState& state, Vector2 position, bool mirror, Vector2 mirrorCentre);
    void MouseMove(InputState& state, Vector2 position);
    void MouseUp(InputState& state, Vector2 position);
    void PinchWheel(InputState& state, Vector2 pointer, float notches);
    void EndPinch(InputState& state);
    // Once per frame, after the frame's events: moves the pinch fingers by the wheel, or lifts them
    // after a rest.
    void Update(InputState& state);
    // Every emulated touch is cancelled (focus lost).
    void CancelAll(InputState& state);

    bool mouseTouchDown() const { return mMouseFinger >= 0; }
    bool pinching() const { return mPinchA >= 0; }
    float pinchDistance() const { return mPinchDistance; }

private:
    Vector2 Mirror(Vector2 position) const;
    void PlacePinch(InputState& state);

    int mMouseFinger = -1;
    int mMirrorFinger = -1;
    Vector2 mMirrorCentre;
    int mPinchA = -1;
    int mPinchB = -1;
    Vector2 mPinchCentre;
    float mPinchDistance = kPinchStartDistance;
    float mPendingNotches = 0.0f;
    int mIdleFrames = 0;
    // The pinch fingers went down this frame; they move from the next one, so the move is seen.
    bool mPinchFresh = false;
};

}  // namespace engine
