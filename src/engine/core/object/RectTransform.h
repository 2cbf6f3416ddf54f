#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/object/Transform.h"

namespace engine {

// The layout node of a 2D interface element: a rectangle placed by anchors (fractions of the
// parent's rectangle), a pivot (a fraction of its own rectangle), a size relative to the anchors
// and an anchored position of the pivot. Its local position follows from these and the parent's
// rectangle (a parent that is no layout node counts as an empty rectangle at its origin), so the
// layout survives a change of parent.
//
// Scene-file fields: those of Transform, and "anchorMin", "anchorMax", "pivot", "sizeDelta",
// "anchoredPosition" ([x, y]), "anchoredPosition3D" ([x, y, z]), "offsetMin", "offsetMax".
class RectTransform : public Transform {
public:
    RectTransform() = default;

    Vector2 anchorMin() const { return mAnchorMin; }
    void SetAnchorMin(Vector2 anchor) { mAnchorMin = anchor; }
    Vector2 anchorMax() const { return mAnchorMax; }
    void SetAnchorMax(Vector2 anchor) { mAnchorMax = anchor; }
    Vector2 pivot() const { return mPivot; }
    void SetPivot(Vector2 pivot) { mPivot = pivot; }
    Vector2 sizeDelta() const { return mSizeDelta; }
    void SetSizeDelta(Vector2 size) { mSizeDelta = size; }
    Vector2 anchoredPosition() const { return mAnchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { mAnchoredPosition = position; }
    Vector3 anchoredPosition3D() const { return {mAnchoredPosition.x, mAnchoredPosition.y, mDepth}; }
    void SetAnchoredPosition3D(Vector3 position);
    // The lower left and upper right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // The node's rectangle in its own space (the pivot at the origin).
    Rect rect() const;

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;

    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mPivot{0.5f, 0.5f};
    Vector2 mSizeDelta{100.0f, 100.0f};
    Vector2 mAnchoredPosition;
    float mDepth = 0.0f;
};

}  // namespace engine
