#pragma once

#include "engine/core/object/RectTransform.h"
#include "engine/core/object/Ref.h"

// The layout of one layout node, carried through a re-ordering of its parent's children so that
// the node comes back exactly as it was.
struct ComponentSwap {
    engine::Ref<engine::RectTransform> target;
    engine::Vector2 anchoredPosition;
    engine::Vector2 offsetMax;
    engine::Vector2 offsetMin;
    engine::Vector2 anchorMin;
    engine::Vector2 anchorMax;
    engine::Vector3 anchoredPosition3D;
    engine::Vector2 sizeDelta;
    engine::Vector2 pivot;
    engine::Vector3 localScale;

    // The layout of the node's layout node; a record without target (logged) when the node is none.
    static ComponentSwap Create(engine::Transform* value);
    // Puts the target under root (local placement) and restores the recorded layout.
    void Reset(engine::Transform* root) const;
};
