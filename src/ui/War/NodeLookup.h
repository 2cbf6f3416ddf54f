#pragma once

#include <string_view>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"

// The widgets of the HUD's controls by child name or path ("ResultBtnsRoot/RestartBtn") under a
// node; null when the node, the child or the component is missing.
template <class T>
T* ComponentAt(engine::Transform* node, std::string_view path)
{
    engine::Transform* found = node != nullptr ? node->Find(path) : nullptr;
    return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

inline engine::GameObject* ObjectAt(engine::Transform* node, std::string_view path)
{
    engine::Transform* found = node != nullptr ? node->Find(path) : nullptr;
    return found != nullptr ? found->gameObject() : nullptr;
}
