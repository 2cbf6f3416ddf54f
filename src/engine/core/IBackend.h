#pragma once

namespace engine {

// What the engine needs from the platform layer that shows the game: a window (or none), its events
// and the presentation of each frame. The engine calls PumpEvents at the start of every frame and
// Present at its end, on the main thread.
class IBackend {
public:
    virtual ~IBackend() = default;

    // A short name for logs ("null", "sdl").
    virtual const char* Name() const = 0;
    // Handles pending window and input events; false when the user asked to quit.
    virtual bool PumpEvents() = 0;
    // Whether the game's window has the input focus, as the last PumpEvents left it; the engine
    // tells the components when this changes. Without a window the game always has it.
    virtual bool hasFocus() const { return true; }
    // Shows the frame just run.
    virtual void Present() = 0;
};

}  // namespace engine
