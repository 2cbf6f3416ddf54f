#pragma once

#include <memory>

namespace engine {

class IFontRasterizer;

// The widget kit as a whole: its class-wide switches, the font rasteriser labels draw with, and
// the registration of its component types and operations for templates.
class UIKit {
public:
    UIKit() = delete;

    // While off, the UI camera handles no touch (no press, click or hover) and forgets the pressed
    // widget; the fade switches it off while it covers the screen.
    static bool eventsEnabled();
    static void SetEventsEnabled(bool enabled);
    // While off, the kit's own sounds (button clicks) stay silent.
    static bool soundEnabled();
    static void SetSoundEnabled(bool enabled);

    // Installed by the back end; null: labels measure and draw nothing.
    static std::shared_ptr<IFontRasterizer> fontRasterizer();
    static void SetFontRasterizer(std::shared_ptr<IFontRasterizer> rasterizer);

    // Registers the kit's components (by their class names) and the operations templates bind
    // events to. Called once by the template builder; calling it again does nothing.
    static void RegisterComponents();

    // Switches on, no rasteriser.
    static void ResetForTest();
};

}  // namespace engine
