/*
 * Drives the static input state from a scripted source and checks what a game would see frame by
 * frame. Calls on the script queue events, and StepFrames delivers them, so a test queues first,
 * steps, and then reads Input. Phases such as Began and Ended last a single frame, which is why
 * the number of steps between checks matters. The controller list is the exception, as it is read
 * without a step.
 */
#include "engine/null/ScriptedInput.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/input/Input.h"
#include "support/EngineFixture.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::ScriptedInput;
using engine::TouchPhase;
using engine::Vector2;

class ScriptedInputTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the scripted source is installed on top of it.
        EngineFixture::SetUp();
        Input::SetSource(input);
    }

    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
};

TEST_F(ScriptedInputTest, EventsReachTheGameInTheNextFrame)
{
    input->Press(0, {100, 100});
    // Until a frame runs the press is only pending, and Input reports no touch.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(input->pendingCount(), 1);
    StepFrames();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input->pendingCount(), 0);

    StepFrames();
    // A frame without an event for a held finger turns Began into Stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input->Move(0, {100, 141});
    StepFrames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the change since the last frame: 141 - 100 = 41 on y.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 41));
    input->Release(0);
    StepFrames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for one frame at its last position and is gone in the next.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 141));
    StepFrames();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputTest, TwoFingersPinchWithTheirOwnDeltas)
{
    input->Press(0, {400, 300});
    input->Press(1, {600, 300});
    StepFrames();
    ASSERT_EQ(Input::touchCount(), 2);
    input->Move(0, {380, 300});
    input->Move(1, {620, 300});
    StepFrames();
    const engine::Touch a = Input::GetTouch(0);
    const engine::Touch b = Input::GetTouch(1);
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    EXPECT_EQ(b.phase, TouchPhase::Moved);
    // The fingers move by -20 and +20, so their deltas differ by 40 and the gap grows from 200 to
    // 240.
    EXPECT_FLOAT_EQ(Vector2(a.deltaPosition.x - b.deltaPosition.x, 0).magnitude(), 40.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance(a.position, b.position), 240.0f);
    input->Cancel(1);
    StepFrames();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Cancelled);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(ScriptedInputTest, ManyFingersAtOnce)
{
    constexpr int kFingers = 40;
    for (int finger = 0; finger < kFingers; ++finger) input->Press(finger, {10.0f * finger, 5});
    StepFrames();
    ASSERT_EQ(Input::touchCount(), kFingers);
    for (int i = 0; i < kFingers; ++i) EXPECT_EQ(Input::GetTouch(i).fingerId, i);
    for (int finger = 0; finger < kFingers; finger += 2) input->Release(finger);
    // The first frame reports the released touches as Ended and the second drops them, leaving the
    // 20 odd fingers.
    StepFrames(2);
    EXPECT_EQ(Input::touchCount(), kFingers / 2);
}

TEST_F(ScriptedInputTest, BackKeyTapIsReleasedInOneFrame)
{
    input->TapKey(KeyCode::Escape);
    StepFrames();
    // A tap puts press and release in the same frame, so both the key-down and the release show at
    // once.
    EXPECT_TRUE(Input::backKeyReleased());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    StepFrames();
    EXPECT_FALSE(Input::backKeyReleased());

    input->PressKey(KeyCode::Escape);
    StepFrames();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // A held key is not a release; the flag waits for ReleaseKey.
    EXPECT_FALSE(Input::backKeyReleased());
    input->ReleaseKey(KeyCode::Escape);
    StepFrames();
    EXPECT_TRUE(Input::backKeyReleased());
}

TEST_F(ScriptedInputTest, WheelPinchThroughTheScript)
{
    input->PinchWheel({640, 360}, 2.0f);
    StepFrames();
    ASSERT_EQ(Input::touchCount(), 2);
    // The first frame only puts the two fingers down. The spread caused by the wheel shows in the
    // second, as a distance above the starting one.
    StepFrames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_GT(Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position),
              engine::DesktopTouchEmulator::kPinchStartDistance);
    // The wheel turn has been spent on the pinch, so it must not be reported as scrolling too.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero());
    // Letting go of the modifier lifts the emulated fingers.
    input->ReleasePinchModifier();
    StepFrames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(ScriptedInputTest, TypedTextLastsOneFrame)
{
    input->Type("ab");
    input->Type("中");
    StepFrames();
    // Text from several calls within a frame is joined in call order.
    EXPECT_EQ(Input::inputString(), "ab中");
    StepFrames();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(ScriptedInputTest, ControllersAreListedFromTheSource)
{
    EXPECT_TRUE(Input::GetJoystickNames().empty());
    input->SetControllers({"Pad A", "Pad B"});
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Pad A", "Pad B"}));
}

TEST_F(ScriptedInputTest, EndingTheEngineDropsTheSourceAndTheTouches)
{
    input->Press(0, {1, 1});
    StepFrames();
    DestroyEngine();
    // The static Input state must not keep the source or its touches once the engine is gone.
    EXPECT_EQ(Input::source(), nullptr);
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
