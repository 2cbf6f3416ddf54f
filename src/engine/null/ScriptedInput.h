#pragma once

#include <string>
#include <vector>

#include "engine/core/input/DesktopTouchEmulator.h"
#include "engine/core/input/IInputSource.h"
#include "engine/core/input/KeyCode.h"
#include "engine/core/math/Vector2.h"

namespace engine {

// An input source for tests and headless runs: the calls queue events, and the next frame's poll
// applies them in call order. Any number of fingers; the desktop mouse emulation is reachable too,
// so its touches can be tested without a window.
//
//     auto input = std::make_shared<ScriptedInput>();
//     Input::SetSource(input);
//     input->Press(0, {100, 100});
//     engine.RunFrame();  // Input::GetTouch(0).phase == TouchPhase::Began
class ScriptedInput final : public IInputSource {
public:
    const char* Name() const override { return "scripted"; }
    void Poll(InputState& state) override;
    std::vector<std::string> ControllerNames() const override { return mControllers; }

    void Press(int fingerId, Vector2 position);
    void Move(int fingerId, Vector2 position);
    void Release(int fingerId, Vector2 position);
    // Lifts the finger where it last was.
    void Release(int fingerId);
    void Cancel(int fingerId);

    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // Down and up within one frame.
    void TapKey(KeyCode key);
    // Typed text (UTF-8), read as Input::inputString in the next frame.
    void Type(std::string text);

    void MouseDown(Vector2 position, bool mirror = false, Vector2 mirrorCentre = {});
    void MouseMove(Vector2 position);
    void MouseUp(Vector2 position);
    void PinchWheel(Vector2 pointer, float notches);
    void ReleasePinchModifier();

    void SetControllers(std::vector<std::string> names) { mControllers = std::move(names); }
    // Events queued and not yet polled.
    int pendingCount() const { return static_cast<int>(mQueue.size()); }

private:
    enum class Kind {
        Press,
        Move,
        Release,
        ReleaseHere,
        Cancel,
        KeyDown,
        KeyUp,
        MouseDown,
        MouseMirrorDown,
        MouseMove,
        MouseUp,
        Wheel,
        EndPinch,
        Text
    };
    struct Event {
        Kind kind = Kind::Press;
        int fingerId = 0;
        Vector2 position;
        Vector2 centre;
        float amount = 0.0f;
        KeyCode key = KeyCode::None;
        std::string text;
    };

    std::vector<Event> mQueue;
    std::vector<std::string> mControllers;
    DesktopTouchEmulator mEmulator;
};

}  // namespace engine
