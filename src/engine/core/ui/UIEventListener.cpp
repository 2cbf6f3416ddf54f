/*
 * Finds or adds an object's listener, so repeated calls for one object return the same component.
 */
#include "engine/core/ui/UIEventListener.h"

#include "engine/core/object/GameObject.h"

namespace engine {

UIEventListener* UIEventListener::Get(GameObject* object)
{
    if (object == nullptr) return nullptr;
    if (auto* listener = object->GetComponent<UIEventListener>()) return listener;
    return object->AddComponent<UIEventListener>();
}

}  // namespace engine
