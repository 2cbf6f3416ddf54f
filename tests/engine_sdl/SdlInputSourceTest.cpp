/*
 * Feeds hand-made SDL events to the input source and checks the touches, keys, mouse and text that
 * reach InputState. HandleEvent only takes an event in; its effect shows after Frame, which
 * advances the state and then polls the source into it. The expected positions assume a 1280 by
 * 720 screen with y counted from the bottom, whereas SDL counts from the top.
 */
#include "engine/sdl/SdlInputSource.h"

#include <SDL2/SDL.h>

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/core/input/InputState.h"
#include "support/ScopedEnvironment.h"

namespace {

using engine::InputState;
using engine::KeyCode;
using engine::SdlInputSource;
using engine::TouchPhase;
using engine::Vector2;

class SdlInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The drivers are chosen before the source is made, so that the test needs neither a
        // display nor a sound device.
        environment.Set("SDL_VIDEODRIVER", "dummy");
        environment.Set("SDL_AUDIODRIVER", "dummy");
        engine::Device::ResetForTest();
        source = std::make_unique<SdlInputSource>();
        // SDL keeps the modifier state globally, so a Shift or Ctrl left over from another test
        // would turn a plain click into a gesture.
        SDL_SetModState(KMOD_NONE);
    }
    void TearDown() override
    {
        SDL_SetModState(KMOD_NONE);
        source.reset();
    }
    // The frame: the state moves on, then the source writes what it took.
    void Frame()
    {
        // BeginFrame must come first: it closes the previous frame, and Poll then writes the new
        // input into the fresh one.
        state.BeginFrame();
        source->Poll(state);
    }
    // Finger coordinates are fractions of the screen, 0 to 1 from the top left. The default touch
    // id stands for a real touch device, not SDL's mark for touches made from the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = touch;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }

    ScopedEnvironment environment;
    std::unique_ptr<SdlInputSource> source;
    InputState state;
};

TEST_F(SdlInputSourceTest, FingersBecomeTouchesInScreenPixelsFromTheBottomLeft)
{
    // SDL finger ids can be huge or negative; the state is to see small ids from 0 up. The
    // position is 0.25 * 1280 = 320 and (1 - 0.25) * 720 = 540.
    EXPECT_TRUE(source->HandleEvent(Finger(SDL_FINGERDOWN, 0x7000000012345678LL, 0.25f, 0.25f)));
    EXPECT_TRUE(source->HandleEvent(Finger(SDL_FINGERDOWN, -9, 0.5f, 0.5f)));
    Frame();
    ASSERT_EQ(state.touchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
    EXPECT_EQ(state.GetTouch(0).position, Vector2(320, 540));
    EXPECT_EQ(state.GetTouch(1).fingerId, 1);
    EXPECT_EQ(state.GetTouch(1).position, Vector2(640, 360));

    // Moving up from 0.5 to 0.25 takes y from 360 to 540, hence the delta of +180.
    source->HandleEvent(Finger(SDL_FINGERMOTION, -9, 0.5f, 0.25f));
    source->HandleEvent(Finger(SDL_FINGERUP, 0x7000000012345678LL, 0.25f, 0.25f));
    Frame();
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(state.GetTouch(1).deltaPosition, Vector2(0, 180));
    // An ended touch is reported for one frame and gone in the next, which frees id 0 for the new
    // finger below.
    Frame();
    ASSERT_EQ(state.touchCount(), 1);
    // A new finger takes the lowest free id again.
    source->HandleEvent(Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f));
    Frame();
    EXPECT_EQ(state.FindTouch(0)->position, Vector2(0, 0));
}

TEST_F(SdlInputSourceTest, MouseIsOneTouchAndSynthesisedDuplicatesAreDropped)
{
    // SDL can turn touches into mouse events and mouse clicks into touches. Both kinds of copy
    // must be refused, or one press would count twice.
    EXPECT_FALSE(source->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(source->HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)));
    SDL_Event fromFinger{};
    fromFinger.type = SDL_MOUSEMOTION;
    fromFinger.motion.which = SDL_TOUCH_MOUSEID;
    fromFinger.motion.x = 10;
    fromFinger.motion.y = 20;
    EXPECT_TRUE(source->HandleEvent(fromFinger));  // moves the mouse position only
    Frame();
    EXPECT_EQ(state.touchCount(), 0);
    // SDL's y of 20 from the top is 720 - 20 = 700 from the bottom.
    EXPECT_EQ(state.mousePosition(), Vector2(10, 700));
    source->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 100, 20));
    Frame();
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).position, Vector2(100, 700));
    EXPECT_TRUE(state.GetMouseButtonDown(0));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 150;
    motion.motion.y = 20;
    source->HandleEvent(motion);
    // Motion and release arrive in the same frame, so the touch ends with its last movement, 150 -
    // 100 = 50, still in the delta.
    source->HandleEvent(Button(SDL_MOUSEBUTTONUP, 150, 20));
    source->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.GetTouch(0).deltaPosition, Vector2(50, 0));
    EXPECT_TRUE(state.GetMouseButtonDown(1));
    // The right press at (1, 1) is expected to leave the mouse position where the left button was
    // released.
    EXPECT_EQ(state.mousePosition(), Vector2(150, 700));
}

TEST_F(SdlInputSourceTest, ShiftMirrorsAndCtrlWheelPinches)
{
    // With Shift held, one press makes a second touch mirrored through the screen centre: 2 * 640
    // - 540 = 740, while y stays on the middle line at 360.
    SDL_SetModState(KMOD_LSHIFT);
    source->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 540, 360));
    Frame();
    ASSERT_EQ(state.touchCount(), 2);
    EXPECT_EQ(state.GetTouch(1).position, Vector2(740, 360));
    source->HandleEvent(Button(SDL_MOUSEBUTTONUP, 540, 360));
    Frame();
    // The first frame reports the touches as ended and the second removes them.
    Frame();
    ASSERT_EQ(state.touchCount(), 0);

    SDL_SetModState(KMOD_LCTRL);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.0f;
    wheel.wheel.mouseX = 640;
    wheel.wheel.mouseY = 360;
    source->HandleEvent(wheel);
    Frame();
    ASSERT_EQ(state.touchCount(), 2);
    // The first wheel step puts two touches down; this one must move them further apart than the
    // starting distance.
    source->HandleEvent(wheel);
    Frame();
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_GT(Vector2::Distance(state.GetTouch(0).position, state.GetTouch(1).position),
              engine::DesktopTouchEmulator::kPinchStartDistance);
    // The modifier state still says Ctrl here, so it is the key-up event itself that has to end
    // the pinch.
    source->HandleEvent(Key(SDL_KEYUP, SDLK_LCTRL));
    Frame();
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);

    // Without the modifier the wheel only scrolls.
    SDL_SetModState(KMOD_NONE);
    source->HandleEvent(wheel);
    Frame();
    // The second frame clears the ended pinch touches and shows that the scroll delta does not
    // carry over.
    Frame();
    EXPECT_EQ(state.touchCount(), 0);
    EXPECT_EQ(state.mouseScrollDelta(), Vector2::zero());
}

TEST_F(SdlInputSourceTest, EscapeAndAndroidBackAreTheBackKey)
{
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(key);
        // Press and release fall in one frame, and the release must still be seen. The extra Frame
        // at the end of the loop keeps the first key's release from counting for the second.
        source->HandleEvent(Key(SDL_KEYDOWN, key));
        source->HandleEvent(Key(SDL_KEYUP, key));
        Frame();
        EXPECT_TRUE(state.GetKeyUp(KeyCode::Escape));
        Frame();
    }
    EXPECT_FALSE(source->HandleEvent(Key(SDL_KEYDOWN, SDLK_CAPSLOCK)));
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_q), KeyCode::Q);
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_7), KeyCode::Alpha7);
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_F12), KeyCode::F12);
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_RETURN), KeyCode::Return);
}

TEST_F(SdlInputSourceTest, TextInputBecomesTheFramesInputString)
{
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The copy is bounded by SDL's fixed text buffer. The accented letter takes two bytes in
    // UTF-8, so the text must pass through unaltered byte by byte.
    SDL_strlcpy(text.text.text, "héllo", sizeof text.text.text);
    EXPECT_TRUE(source->HandleEvent(text));
    Frame();
    EXPECT_EQ(state.inputString(), "héllo");
    Frame();
    EXPECT_TRUE(state.inputString().empty());
}

TEST_F(SdlInputSourceTest, FocusLossCancelsEveryTouch)
{
    source->HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    // One finger and the mouse together make two touches, so the focus loss is checked for both
    // sources.
    source->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 10, 10));
    Frame();
    ASSERT_EQ(state.touchCount(), 2);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(source->HandleEvent(focus));
    Frame();
    // Cancelled touches stay listed for this frame, so that game code can react, and are gone
    // after the next one.
    for (const engine::Touch& touch : state.touches()) EXPECT_EQ(touch.phase, TouchPhase::Cancelled);
    // The lifted finger after the loss is unknown and ignored.
    source->HandleEvent(Finger(SDL_FINGERUP, 5, 0.1f, 0.1f));
    Frame();
    EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(SdlInputSourceTest, ControllersAreListedWithoutDevices)
{
    // The test machine has no pads; the list is simply empty.
    EXPECT_TRUE(source->ControllerNames().empty());
}

}  // namespace
