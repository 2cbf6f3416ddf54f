/*
 * Checks how mouse and wheel events on a desktop become touches in an input state. Each test plays
 * whole frames through Frame, which starts the frame, sends the events and then updates the
 * emulator, so phases and movements can be read after each one. One button press gives a single
 * finger, a mirrored press gives two, and the wheel gives a pinch that lives on across frames
 * until it is ended or left idle.
 */
#include "engine/core/input/DesktopTouchEmulator.h"

#include <gtest/gtest.h>

namespace {

using engine::DesktopTouchEmulator;
using engine::InputState;
using engine::TouchPhase;
using engine::Vector2;

class DesktopTouchEmulatorTest : public ::testing::Test {
protected:
    // One frame: the state moves on, the events of the frame arrive, then the emulator's update.
    template <class Events>
    void Frame(Events events)
    {
        // The order counts: starting the frame clears the last frame's movement and drops ended
        // touches, so events sent before it would lose their effect.
        state.BeginFrame();
        events();
        emulator.Update(state);
    }
    void Frame()
    {
        Frame([] {});
    }
    // Reads the first two touches by index, so it fits only frames in which the pair of fingers
    // comes first.
    float Distance() const { return Vector2::Distance(state.GetTouch(0).position, state.GetTouch(1).position); }

    InputState state;
    DesktopTouchEmulator emulator;
};

TEST_F(DesktopTouchEmulatorTest, MouseIsOneTouch)
{
    Frame([&] { emulator.MouseDown(state, {100, 100}, false, {}); });
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    Frame([&] { emulator.MouseMove(state, {130, 100}); });
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(state.GetTouch(0).deltaPosition, Vector2(30, 0));
    Frame([&] { emulator.MouseUp(state, {130, 100}); });
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch stays readable for its own frame and is gone in the next.
    Frame();
    EXPECT_EQ(state.touchCount(), 0);
    // Moving without the button does not touch.
    Frame([&] { emulator.MouseMove(state, {10, 10}); });
    EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(DesktopTouchEmulatorTest, MirroredSecondTouchPinchesAboutTheCentre)
{
    const Vector2 centre(640, 360);
    Frame([&] { emulator.MouseDown(state, {540, 360}, true, centre); });
    ASSERT_EQ(state.touchCount(), 2);
    // The second finger is the first one mirrored through the centre: 2 * 640 - 540 = 740.
    EXPECT_EQ(state.GetTouch(1).position, Vector2(740, 360));
    EXPECT_FLOAT_EQ(Distance(), 200.0f);
    Frame([&] { emulator.MouseMove(state, {500, 360}); });
    // The mouse went 40 to the left, so the mirrored finger went 40 to the right, to 780, and the
    // gap grew by 80.
    EXPECT_FLOAT_EQ(Distance(), 280.0f);
    EXPECT_EQ(state.GetTouch(0).deltaPosition, Vector2(-40, 0));
    EXPECT_EQ(state.GetTouch(1).deltaPosition, Vector2(40, 0));
    Frame([&] { emulator.MouseUp(state, {500, 360}); });
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(DesktopTouchEmulatorTest, WheelWithModifierSpreadsAndClosesTwoFingers)
{
    // One notch moves both fingers by the step, in opposite directions, so the gap changes by
    // twice that.
    const float step = 2.0f * DesktopTouchEmulator::kPinchStepPixels;
    Frame([&] { emulator.PinchWheel(state, {400, 300}, 1.0f); });
    ASSERT_EQ(state.touchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Distance(), DesktopTouchEmulator::kPinchStartDistance);

    // The notch of the first frame moves the fingers in the next one, so the movement is seen.
    Frame();
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Distance(), DesktopTouchEmulator::kPinchStartDistance + step);
    const Vector2 a = state.GetTouch(0).deltaPosition;
    const Vector2 b = state.GetTouch(1).deltaPosition;
    // The difference of the two movements is the change of the gap, which is what a pinch reader
    // would measure.
    EXPECT_FLOAT_EQ(Vector2(a.x - b.x, a.y - b.y).magnitude(), step);

    // The pinch is already under way, so these notches act in the same frame: one step out and
    // three back leave it two below the start.
    Frame([&] { emulator.PinchWheel(state, {400, 300}, -3.0f); });
    EXPECT_FLOAT_EQ(Distance(), DesktopTouchEmulator::kPinchStartDistance - 2.0f * step);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);

    // Closing never lets the fingers cross.
    Frame([&] { emulator.PinchWheel(state, {400, 300}, -100.0f); });
    EXPECT_FLOAT_EQ(Distance(), DesktopTouchEmulator::kPinchMinDistance);
}

TEST_F(DesktopTouchEmulatorTest, PinchEndsOnModifierReleaseOrAfterARest)
{
    Frame([&] { emulator.PinchWheel(state, {400, 300}, 1.0f); });
    Frame();
    // The fingers end at once and can still be read as Ended in this frame, though the emulator no
    // longer counts itself as pinching.
    Frame([&] { emulator.EndPinch(state); });
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_FALSE(emulator.pinching());

    Frame([&] { emulator.PinchWheel(state, {400, 300}, 1.0f); });
    Frame();
    // The frame before this loop still carried the first notch's movement, so the rest starts
    // here. The loop runs one frame less than the limit and the pinch must survive it; the next
    // frame ends it.
    for (int frame = 1; frame < DesktopTouchEmulator::kPinchIdleFrames; ++frame) Frame();
    EXPECT_TRUE(emulator.pinching());
    Frame();
    EXPECT_FALSE(emulator.pinching());
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(DesktopTouchEmulatorTest, PinchFingersTakeIdsBesideTheMouse)
{
    Frame([&] { emulator.MouseDown(state, {10, 10}, false, {}); });
    // The mouse holds finger 0, so the pinch has to take 1 and 2 and must not disturb it.
    Frame([&] { emulator.PinchWheel(state, {400, 300}, 1.0f); });
    ASSERT_EQ(state.touchCount(), 3);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
    EXPECT_EQ(state.GetTouch(1).fingerId, 1);
    EXPECT_EQ(state.GetTouch(2).fingerId, 2);
    Frame([&] { emulator.CancelAll(state); });
    for (const engine::Touch& touch : state.touches()) EXPECT_EQ(touch.phase, TouchPhase::Cancelled);
}

}  // namespace
