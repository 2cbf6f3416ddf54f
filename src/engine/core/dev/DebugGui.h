#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

namespace engine {

// A minimal immediate-mode interface for developer tools: call Button every frame while it should
// show; it answers true in the frame a touch (or the mouse) that went down on it is lifted on it.
// Rectangles are in GUI pixels: origin at the top-left of the screen, y down. The buttons asked
// for in the current frame are kept (buttons()); a DebugGuiRenderer, made with the first button,
// draws them over the game.
class DebugGui {
public:
    struct DebugButton {
        Rect rect;
        std::string label;
        // A finger that went down on it is still down on it.
        bool held = false;
    };

    DebugGui() = delete;

    static bool Button(const Rect& rect, std::string_view label);
    // The buttons of the current frame, in call order; valid until the next Button or Reset.
    static std::span<const DebugButton> buttons();
    // A screen point (origin bottom-left) in GUI pixels.
    static Vector2 ToGuiPoint(Vector2 screen);
    static void Reset();
};

}  // namespace engine
