#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/ui/IUIEventHandler.h"

// Hides its object the first time the widget kit reports a tap on it, then turns itself off, so it
// acts once. The object needs a widget rectangle for the kit's hit test.
class TapToHide : public engine::Component, public engine::IUIEventHandler {
public:
    TapToHide() : engine::Component(engine::FrameHooks::None) {}

    void OnClick() override;
};
