#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/input/DesktopTouchEmulator.h"
#include "engine/core/input/IInputSource.h"
#include "engine/core/input/KeyCode.h"
#include "engine/core/math/Vector2.h"

union SDL_Event;

namespace engine {

class SdlWindowBackend;

// The input of an SDL window: finger events as touches, the mouse as one touch (with the desktop
// pinch emulation: Shift held when pressing mirrors a second finger about the window's centre,
// Ctrl with the wheel pinches around the pointer), keys (Escape and Android's back key are the
// back key), focus loss cancelling every touch, and the connected game controllers. The mouse
// events SDL makes from fingers only move the mouse position, as on a phone. Typed text
// (SDL_TEXTINPUT) becomes Input::inputString.
// Events are taken as the back end pumps them and applied at the next poll; positions become screen
// pixels from the bottom-left corner of the screen size Device reports.
class SdlInputSource final : public IInputSource {
public:
    // Starts SDL's game controller support (logged when it cannot).
    SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;
    ~SdlInputSource() override;

    // A source fed by the window's events, installed as the input source.
    static std::shared_ptr<SdlInputSource> InstallOn(SdlWindowBackend& backend);

    const char* Name() const override { return "sdl"; }
    // True when the event was input and is kept for the next poll.
    bool HandleEvent(const SDL_Event& event);
    void Poll(InputState& state) override;
    std::vector<std::string> ControllerNames() const override;

    int pendingCount() const { return static_cast<int>(mPending.size()); }
    static KeyCode TranslateKey(std::int32_t sdlKey);

private:
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        MouseDown,
        MouseMove,
        MouseUp,
        MouseAt,
        Wheel,
        PinchModifierUp,
        KeyDown,
        KeyUp,
        FocusLost,
        ButtonDown,
        ButtonUp,
        Text
    };
    struct Pending {
        Kind kind = Kind::FingerDown;
        std::int64_t finger = 0;
        Vector2 position;
        float amount = 0.0f;
        bool modifier = false;
        KeyCode key = KeyCode::None;
        int button = 0;
        std::string text;
    };

    void Apply(InputState& state, const Pending& event);
    static Vector2 MousePoint(std::uint32_t windowId, int x, int y);
    static Vector2 FingerPoint(float x, float y);

    std::vector<Pending> mPending;
    std::vector<Pending> mApplying;
    // SDL's finger ids (any 64-bit values) to the small ids the game sees.
    std::map<std::int64_t, int> mFingers;
    DesktopTouchEmulator mEmulator;
    bool mControllersStarted = false;
};

}  // namespace engine
