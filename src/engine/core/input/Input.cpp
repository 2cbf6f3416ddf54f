/*
 * Puts one process-wide InputState and an optional source behind static calls. BeginFrame drives
 * the flow: it moves the state on to a new frame, then has the source write its events into it.
 * The queries just read that state, so they answer for the latest BeginFrame.
 */
#include "engine/core/input/Input.h"

#include <utility>

namespace engine {

namespace {

struct InputGlobals {
    InputState state;
    std::shared_ptr<IInputSource> source;
};

InputGlobals& Globals()
{
    // Built at the first call, so it is ready even when another file's static initialiser asks for
    // input.
    static InputGlobals globals;
    return globals;
}

}  // namespace

int Input::touchCount()
{
    return Globals().state.touchCount();
}

Touch Input::GetTouch(int index)
{
    return Globals().state.GetTouch(index);
}

const std::vector<Touch>& Input::touches()
{
    // Refers to the state's own list, which the next BeginFrame changes; copy it to keep touches
    // longer.
    return Globals().state.touches();
}

bool Input::GetKey(KeyCode key)
{
    return Globals().state.GetKey(key);
}

bool Input::GetKeyDown(KeyCode key)
{
    return Globals().state.GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key)
{
    return Globals().state.GetKeyUp(key);
}

bool Input::anyKeyDown()
{
    return Globals().state.anyKeyDown();
}

Vector2 Input::mousePosition()
{
    return Globals().state.mousePosition();
}

bool Input::GetMouseButton(int button)
{
    return Globals().state.GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button)
{
    return Globals().state.GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button)
{
    return Globals().state.GetMouseButtonUp(button);
}

Vector2 Input::mouseScrollDelta()
{
    return Globals().state.mouseScrollDelta();
}

const std::string& Input::inputString()
{
    return Globals().state.inputString();
}

std::vector<std::string> Input::GetJoystickNames()
{
    const auto& source = Globals().source;
    return source != nullptr ? source->ControllerNames() : std::vector<std::string>{};
}

void Input::SetSource(std::shared_ptr<IInputSource> source)
{
    Globals().source = std::move(source);
}

IInputSource* Input::source()
{
    // A borrowed pointer, good while the source stays installed; null without one.
    return Globals().source.get();
}

InputState& Input::state()
{
    return Globals().state;
}

void Input::BeginFrame()
{
    InputGlobals& globals = Globals();
    // Must come before the poll: it wipes the press and release marks, and would wipe the new ones
    // too if the source had written them already.
    globals.state.BeginFrame();
    // A copy keeps the source alive should it replace itself while polling.
    const std::shared_ptr<IInputSource> source = globals.source;
    if (source != nullptr) source->Poll(globals.state);
}

void Input::Reset()
{
    // Unlike SetSource with null, this also forgets held keys and touches.
    Globals().source.reset();
    Globals().state.Clear();
}

}  // namespace engine
