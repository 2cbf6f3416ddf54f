#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/input/IInputSource.h"
#include "engine/core/input/InputState.h"
#include "engine/core/input/KeyCode.h"
#include "engine/core/input/Touch.h"

namespace engine {

// The game's view of the input of this frame (one per process, like the screen): touches, keys, the
// mouse and the connected controllers. The back end (or a test) installs the source; the engine
// calls BeginFrame at the start of every frame. The back key is KeyCode::Escape.
class Input {
public:
    Input() = delete;

    static int touchCount();
    // Out of range: a warning and a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool multiTouchEnabled() { return true; }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // The back key was released this frame.
    static bool backKeyReleased() { return GetKeyUp(KeyCode::Escape); }

    // Pixels, origin bottom-left.
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();
    // The text typed this frame (UTF-8).
    static const std::string& inputString();

    // The connected game controllers, by name (empty without a source).
    static std::vector<std::string> GetJoystickNames();

    // Null removes the source (the state stays as it is until the next frame clears it).
    static void SetSource(std::shared_ptr<IInputSource> source);
    static IInputSource* source();
    static InputState& state();

    // Called by the engine: advances the state to a new frame and polls the source.
    static void BeginFrame();
    // Drops the source and clears the state (the engine does this when it ends).
    static void Reset();
};

}  // namespace engine
