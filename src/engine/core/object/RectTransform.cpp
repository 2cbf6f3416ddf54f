/*
 * Derives a layout node's rectangle and local position from its anchors, pivot, size and the
 * parent's rectangle. Nothing derived is stored: rect and localPosition work up through the layout
 * parents on each call, so a change to a parent shows at once. Writes go the other way, turning a
 * local position or a corner offset back into the stored anchored position and size.
 */
#include "engine/core/object/RectTransform.h"

#include "engine/core/templates/FieldReader.h"

namespace engine {

void RectTransform::SetAnchoredPosition3D(Vector3 position)
{
    mAnchoredPosition = {position.x, position.y};
    mDepth = position.z;
}

Vector2 RectTransform::offsetMin() const
{
    return mAnchoredPosition - Vector2::Scale(mSizeDelta, mPivot);
}

void RectTransform::SetOffsetMin(Vector2 offset)
{
    // The opposite corner stays put. With size 100, pivot 0.5 and position 0, moving the lower
    // offset from -50 to -30 gives size 80 and position 10, so the upper offset is still 50.
    const Vector2 change = offset - offsetMin();
    mSizeDelta -= change;
    mAnchoredPosition += Vector2::Scale(change, Vector2::one() - mPivot);
}

Vector2 RectTransform::offsetMax() const
{
    return mAnchoredPosition + Vector2::Scale(mSizeDelta, Vector2::one() - mPivot);
}

void RectTransform::SetOffsetMax(Vector2 offset)
{
    const Vector2 change = offset - offsetMax();
    mSizeDelta += change;
    mAnchoredPosition += Vector2::Scale(change, mPivot);
}

Rect RectTransform::ParentRect() const
{
    const auto* layoutParent = dynamic_cast<const RectTransform*>(parent());
    return layoutParent != nullptr ? layoutParent->rect() : Rect();
}

Rect RectTransform::rect() const
{
    const Rect parentRect = ParentRect();
    // With a parent 400 wide, anchors 0 and 1 and a size delta of -20, the width is 380; equal
    // anchors leave the size delta alone.
    const Vector2 size = Vector2::Scale(parentRect.size(), mAnchorMax - mAnchorMin) + mSizeDelta;
    return {-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const
{
    const Rect parentRect = ParentRect();
    const Vector2 anchor = mAnchorMin + Vector2::Scale(mAnchorMax - mAnchorMin, mPivot);
    return parentRect.position() + Vector2::Scale(parentRect.size(), anchor);
}

Vector3 RectTransform::localPosition() const
{
    const Vector2 at = AnchorReference() + mAnchoredPosition;
    return {at.x, at.y, mDepth};
}

void RectTransform::SetLocalPosition(Vector3 position)
{
    mAnchoredPosition = Vector2(position.x, position.y) - AnchorReference();
    mDepth = position.z;
}

bool RectTransform::ApplyFields(const nlohmann::ordered_json& fields)
{
    // The base class writes through the overridden SetLocalPosition, so a local position lands in
    // mAnchoredPosition first.
    if (!Transform::ApplyFields(fields)) return false;
    FieldReader reader(fields);
    reader.Read("anchorMin", mAnchorMin);
    reader.Read("anchorMax", mAnchorMax);
    reader.Read("pivot", mPivot);
    reader.Read("sizeDelta", mSizeDelta);
    reader.Read("anchoredPosition", mAnchoredPosition);
    Vector3 position3D = anchoredPosition3D();
    if (reader.Has("anchoredPosition3D") && reader.Read("anchoredPosition3D", position3D))
        SetAnchoredPosition3D(position3D);
    // The offsets come last because they are solved against the pivot, size and position read
    // above.
    Vector2 offset;
    if (reader.Has("offsetMin") && reader.Read("offsetMin", offset)) SetOffsetMin(offset);
    if (reader.Has("offsetMax") && reader.Read("offsetMax", offset)) SetOffsetMax(offset);
    return reader.ok();
}

}  // namespace engine
