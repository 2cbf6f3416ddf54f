#pragma once

#include <string>
#include <vector>

namespace engine {

class InputState;

// Where the touches, keys and controllers come from: the SDL window's events, or a script in tests.
// The engine calls Poll once per frame, after the back end's events and before any Update, right after
// the state's BeginFrame; the source writes what happened since the previous Poll.
class IInputSource {
public:
    virtual ~IInputSource() = default;

    virtual const char* Name() const = 0;
    virtual void Poll(InputState& state) = 0;
    // The names of the connected game controllers.
    virtual std::vector<std::string> ControllerNames() const { return {}; }
};

}  // namespace engine
