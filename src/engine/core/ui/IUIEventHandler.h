#pragma once

#include "engine/core/math/Vector2.h"

namespace engine {

// What the UI camera tells the components of a touched object. A component that implements it
// makes its object a target of hit tests (over the object's widget rectangle) while it is live and
// AcceptsHits answers true.
class IUIEventHandler {
public:
    virtual ~IUIEventHandler() = default;

    virtual bool AcceptsHits() const { return true; }
    // Down when a touch begins on the object, up when that touch ends or is cancelled.
    virtual void OnPress(bool pressed) { (void)pressed; }
    // A touch began and ended on the object.
    virtual void OnClick() {}
    // The pressed touch moved, by that much in world units.
    virtual void OnDrag(Vector2 worldDelta) { (void)worldDelta; }

protected:
    IUIEventHandler() = default;
    IUIEventHandler(const IUIEventHandler&) = default;
    IUIEventHandler& operator=(const IUIEventHandler&) = default;
};

}  // namespace engine
