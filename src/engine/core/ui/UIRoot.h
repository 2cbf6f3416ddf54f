#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/object/Component.h"

namespace engine {

// The top of a 2D interface. It scales its object so that the screen is always manualHeight UI
// units high (and as wide as the screen's aspect asks), whatever its pixel size: with the UI camera
// under it at orthographic size 1, one UI unit is one pixel of a manualHeight-high screen.
//
// Fields: "manualHeight" (default 720).
class UIRoot : public Component {
public:
    static constexpr int kDefaultHeight = 720;

    int manualHeight() const { return mManualHeight; }
    // Values below 1 become 1.
    void SetManualHeight(int height);
    // The virtual screen size in UI units.
    float activeHeight() const { return static_cast<float>(mManualHeight); }
    float activeWidth() const;
    // UI units per screen pixel.
    float pixelSizeAdjustment() const;
    // The virtual screen in the root's own space, centred on its origin.
    Rect screenRect() const;

    // Applies the scale for the current screen size (each frame, and on demand).
    void UpdateScale();

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void Awake() override { UpdateScale(); }
    void Update() override { UpdateScale(); }

private:
    int mManualHeight = kDefaultHeight;
};

}  // namespace engine
