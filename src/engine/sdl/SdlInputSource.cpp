/*
 * Turns SDL events into touches, mouse, key and text input for InputState. HandleEvent runs as the
 * window backend delivers events and just queues them in mPending, with positions and modifier
 * keys already resolved. Poll later hands the queue, in order, to Apply, which changes the state.
 * Real fingers go through mFingers, which maps SDL finger ids to the state's own ids, while the
 * left mouse button, mouse movement and Ctrl with the wheel also drive mEmulator. Positions have
 * their origin at the bottom left, so SDL's y is flipped.
 */
#include "engine/sdl/SdlInputSource.h"

#include <SDL.h>

#include <utility>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/input/Input.h"
#include "engine/core/input/InputState.h"
#include "engine/sdl/SdlWindowBackend.h"

namespace engine {

SdlInputSource::SdlInputSource()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        // The destructor and ControllerNames go by this flag. A failed start costs the controller
        // names; the events handled below do not depend on it.
        mControllersStarted = true;
    } else {
        Log::Warning(std::string("SdlInputSource: no game controller support: ") + SDL_GetError());
    }
}

SdlInputSource::~SdlInputSource()
{
    if (mControllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::shared_ptr<SdlInputSource> SdlInputSource::InstallOn(SdlWindowBackend& backend)
{
    auto source = std::make_shared<SdlInputSource>();
    // The listener holds a weak pointer, so it does not keep the source alive, and events that
    // arrive after the source is gone are ignored.
    std::weak_ptr<SdlInputSource> weak = source;
    backend.AddEventListener([weak](const SDL_Event& event) {
        if (const auto alive = weak.lock()) alive->HandleEvent(event);
    });
    Input::SetSource(source);
    return source;
}

// Scales window coordinates to screen pixels, then flips y. In an 800x600 window on a 1600x1200
// screen, (100, 50) scales to (200, 100) and becomes (200, 1100). With window id 0 or an unknown
// window the scale stays 1.
Vector2 SdlInputSource::MousePoint(std::uint32_t windowId, int x, int y)
{
    const float screenWidth = static_cast<float>(Device::ScreenWidth());
    const float screenHeight = static_cast<float>(Device::ScreenHeight());
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Window coordinates may differ from the drawable's pixels (high-density displays).
    if (SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        // Keeps a window with no area from causing a division by zero.
        if (width > 0 && height > 0) {
            scaleX = screenWidth / static_cast<float>(width);
            scaleY = screenHeight / static_cast<float>(height);
        }
    }
    return {static_cast<float>(x) * scaleX, screenHeight - static_cast<float>(y) * scaleY};
}

// SDL gives finger positions as fractions of the window, so no window size is needed: y 0.25 on a
// 1000-pixel-high screen becomes 750.
Vector2 SdlInputSource::FingerPoint(float x, float y)
{
    const float screenWidth = static_cast<float>(Device::ScreenWidth());
    const float screenHeight = static_cast<float>(Device::ScreenHeight());
    return {x * screenWidth, (1.0f - y) * screenHeight};
}

// Returns true when the event was queued and false when it was ignored. The InputState is not
// touched here, so a queued event has no effect until the next Poll.
bool SdlInputSource::HandleEvent(const SDL_Event& event)
{
    Pending pending;
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Touches SDL makes from the mouse: the mouse is emulated here instead.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            pending.kind = event.type == SDL_FINGERDOWN ? Kind::FingerDown
                           : event.type == SDL_FINGERUP ? Kind::FingerUp
                                                        : Kind::FingerMove;
            pending.finger = static_cast<std::int64_t>(event.tfinger.fingerId);
            pending.position = FingerPoint(event.tfinger.x, event.tfinger.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events SDL makes from fingers: the fingers are read as they are.
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            pending.position = MousePoint(event.button.windowID, event.button.x, event.button.y);
            const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                               : event.button.button == SDL_BUTTON_RIGHT  ? 1
                               : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
            // Further buttons, such as the side ones, have no number here and are dropped.
            if (button < 0) return false;
            if (button != 0) {
                pending.kind = down ? Kind::ButtonDown : Kind::ButtonUp;
                pending.button = button;
                break;
            }
            pending.kind = down ? Kind::MouseDown : Kind::MouseUp;
            // Shift is read now because it may have been released by the time Poll applies the
            // event.
            pending.modifier = (SDL_GetModState() & KMOD_SHIFT) != 0;
            break;
        }
        case SDL_MOUSEMOTION:
            // Motion that SDL makes from a finger still moves the mouse position, but as MouseAt
            // it skips the emulator; otherwise one finger could count both as itself and as an
            // emulated touch.
            pending.kind = event.motion.which == SDL_TOUCH_MOUSEID ? Kind::MouseAt : Kind::MouseMove;
            pending.position = MousePoint(event.motion.windowID, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            pending.kind = Kind::Wheel;
            float notches = event.wheel.preciseY;
            // A flipped wheel reports the opposite sign, so -1.5 becomes 1.5 and both settings
            // scroll alike.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            pending.amount = notches;
            pending.modifier = (SDL_GetModState() & KMOD_CTRL) != 0;
            pending.position = MousePoint(event.wheel.windowID, event.wheel.mouseX, event.wheel.mouseY);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode sym = event.key.keysym.sym;
            if (event.type == SDL_KEYUP && (sym == SDLK_LCTRL || sym == SDLK_RCTRL)) {
                // Queued ahead of the key's own KeyUp, so Apply ends the pinch before it releases
                // the Ctrl key. The values are given by position and depend on the order of
                // Pending's members.
                mPending.push_back({Kind::PinchModifierUp, 0, {}, 0.0f, false, KeyCode::None, 0, {}});
            }
            pending.key = TranslateKey(static_cast<std::int32_t>(sym));
            // A key without a KeyCode is dropped here, but the character it types still arrives
            // through SDL_TEXTINPUT.
            if (pending.key == KeyCode::None) return false;
            pending.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
            break;
        }
        case SDL_TEXTINPUT:
            pending.kind = Kind::Text;
            pending.text = event.text.text;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            pending.kind = Kind::FocusLost;
            break;
        default:
            return false;
    }
    mPending.push_back(std::move(pending));
    return true;
}

// Swapping first leaves mPending empty while the loop runs, so an event queued during Apply waits
// for the next Poll and cannot disturb the iteration. Swapping also lets both vectors keep their
// storage between calls. The emulator is updated last, once it has seen this round's events.
void SdlInputSource::Poll(InputState& state)
{
    mApplying.clear();
    std::swap(mApplying, mPending);
    for (const Pending& event : mApplying) Apply(state, event);
    mApplying.clear();
    mEmulator.Update(state);
}

void SdlInputSource::Apply(InputState& state, const Pending& event)
{
    switch (event.kind) {
        case Kind::FingerDown: {
            // A second down for the same SDL finger means its up was not seen. The old touch is
            // cancelled before its id is overwritten, since no later event could reach it through
            // mFingers.
            if (const auto known = mFingers.find(event.finger); known != mFingers.end())
                state.TouchCancelled(known->second);
            const int id = state.FreeFingerId();
            mFingers[event.finger] = id;
            state.TouchBegan(id, event.position);
            break;
        }
        case Kind::FingerMove: {
            auto known = mFingers.find(event.finger);
            if (known == mFingers.end()) {
                // A finger that went down before we saw it starts here.
                known = mFingers.emplace(event.finger, state.FreeFingerId()).first;
            }
            state.TouchMoved(known->second, event.position);
            break;
        }
        case Kind::FingerUp: {
            const auto known = mFingers.find(event.finger);
            // An up for an unknown finger has no touch to end. This happens, for example, when
            // FocusLost has cleared mFingers while the finger was down.
            if (known == mFingers.end()) break;
            state.TouchEnded(known->second, event.position);
            mFingers.erase(known);
            break;
        }
        case Kind::MouseDown: {
            // The position is set before the press, so the state already has the right point when
            // the button goes down.
            state.SetMousePosition(event.position);
            state.MouseButtonPressed(0);
            const Vector2 centre(static_cast<float>(Device::ScreenWidth()) * 0.5f,
                                 static_cast<float>(Device::ScreenHeight()) * 0.5f);
            // The emulator also gets the Shift state and the middle of the screen, (800, 600) on a
            // 1600x1200 screen.
            mEmulator.MouseDown(state, event.position, event.modifier, centre);
            break;
        }
        case Kind::MouseMove:
            state.SetMousePosition(event.position);
            mEmulator.MouseMove(state, event.position);
            break;
        case Kind::MouseAt:
            state.SetMousePosition(event.position);
            break;
        case Kind::MouseUp:
            state.SetMousePosition(event.position);
            state.MouseButtonReleased(0);
            mEmulator.MouseUp(state, event.position);
            break;
        case Kind::ButtonDown:
            // The right and middle buttons change the state alone and do not reach the emulator.
            state.MouseButtonPressed(event.button);
            break;
        case Kind::ButtonUp:
            state.MouseButtonReleased(event.button);
            break;
        case Kind::Wheel:
            // The scroll is added with or without Ctrl; with Ctrl held the same notches also drive
            // a pinch at the pointer.
            state.AddScroll(Vector2(0.0f, event.amount));
            if (event.modifier) mEmulator.PinchWheel(state, event.position, event.amount);
            break;
        case Kind::PinchModifierUp:
            mEmulator.EndPinch(state);
            break;
        case Kind::KeyDown:
            state.KeyPressed(event.key);
            break;
        case Kind::KeyUp:
            state.KeyReleased(event.key);
            break;
        case Kind::Text:
            state.AddText(event.text);
            break;
        case Kind::FocusLost:
            // Ups may not arrive once focus is lost, so emulated and real touches are cancelled
            // now. Clearing mFingers drops the old ids, and a finger that moves afterwards gets a
            // new one.
            mEmulator.CancelAll(state);
            state.CancelAllTouches();
            mFingers.clear();
            break;
    }
}

std::vector<std::string> SdlInputSource::ControllerNames() const
{
    std::vector<std::string> names;
    if (!mControllersStarted) return names;
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        // Joysticks that are not game controllers are skipped, so a place in the list is not a
        // joystick index: with a plain joystick at 0 and a controller at 1, names[0] belongs to
        // index 1.
        if (!SDL_IsGameController(index)) continue;
        const char* name = SDL_GameControllerNameForIndex(index);
        // A controller without a name still takes a place in the list, as an empty string.
        names.emplace_back(name != nullptr ? name : "");
    }
    return names;
}

// Letters, digits and F1 to F12 are mapped by their offset, so KeyCode must keep each of those
// runs consecutive and in SDL's order. SDLK_d is 3 after SDLK_a and gives the code 3 after
// KeyCode::A.
KeyCode SdlInputSource::TranslateKey(std::int32_t sdlKey)
{
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
    }
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKey - SDLK_0));
    }
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
    }
    switch (sdlKey) {
        case SDLK_ESCAPE:
        // The system back button, as on Android, acts as Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            // HandleEvent takes None as the sign to ignore the key.
            return KeyCode::None;
    }
}

}  // namespace engine
