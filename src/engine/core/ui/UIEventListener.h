#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/ui/IUIEventHandler.h"
#include "engine/core/ui/UICallbackList.h"

namespace engine {

class GameObject;

// Tap and press notifications on any object with a widget, each handed the object (the sender):
// UIEventListener::Get(object)->onClick.Add(Callback<void(GameObject*)>(this, &Foo::OnTap), this).
class UIEventListener : public Component, public IUIEventHandler {
public:
    UIEventListener() = default;

    // The object's listener, added when it has none; null for a null object.
    static UIEventListener* Get(GameObject* object);

    UICallbackList<GameObject*> onClick;
    UICallbackList<GameObject*, bool> onPress;
    UICallbackList<GameObject*, Vector2> onDrag;

    void OnPress(bool pressed) override { onPress.Invoke(gameObject(), pressed); }
    void OnClick() override { onClick.Invoke(gameObject()); }
    void OnDrag(Vector2 worldDelta) override { onDrag.Invoke(gameObject(), worldDelta); }
};

}  // namespace engine
