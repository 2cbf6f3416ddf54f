/*
 * Finds the look of an object or of a named direct child, turning each missing link into null so
 * callers test one result.
 */
#include "battle/Presentation/IObjLook.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"

IObjLook* IObjLook::Of(engine::GameObject* obj)
{
    return obj != nullptr ? obj->GetComponent<IObjLook>() : nullptr;
}

engine::Transform* IObjLook::Child(engine::Transform* parent, const char* childName)
{
    if (parent == nullptr) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        // The first match in child order wins when names repeat; grandchildren are not searched.
        if (child != nullptr && child->name() == childName) return child;
    }
    return nullptr;
}

IObjLook* IObjLook::OfChild(engine::GameObject* obj, const char* childName)
{
    engine::Transform* child = obj != nullptr ? Child(obj->transform(), childName) : nullptr;
    return child != nullptr ? Of(child->gameObject()) : nullptr;
}
