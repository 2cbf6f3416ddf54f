/*
 * Computes a panel's clip rectangle in local and world space, keeping alpha within 0..1 and clip
 * sizes at zero or more whether they come from setters or from template fields.
 */
#include "engine/core/ui/UIPanel.h"

#include <algorithm>

#include "engine/core/math/Mathf.h"
#include "engine/core/object/Transform.h"
#include "engine/core/templates/FieldReader.h"

namespace engine {

void UIPanel::SetAlpha(float alpha)
{
    mAlpha = Mathf::Clamp01(alpha);
}

void UIPanel::SetClipRegion(Vector2 center, Vector2 size)
{
    mClipCenter = center;
    mClipSize = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
}

Rect UIPanel::localClipRect() const
{
    const Vector2 center = mClipCenter + mClipOffset;
    // With centre (10, 0), offset (0, -50) and size (100, 40), the rectangle starts at (-40, -70).
    return {center.x - mClipSize.x * 0.5f, center.y - mClipSize.y * 0.5f, mClipSize.x, mClipSize.y};
}

Rect UIPanel::worldClipRect() const
{
    const Rect local = localClipRect();
    if (transform() == nullptr) return local;
    const Vector3 a = transform()->TransformPoint({local.xMin(), local.yMin(), 0.0f});
    const Vector3 b = transform()->TransformPoint({local.xMax(), local.yMax(), 0.0f});
    // A negative scale swaps the two corners, so minimum and maximum are taken afresh on each
    // axis.
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

bool UIPanel::ApplyFields(const nlohmann::ordered_json& fields)
{
    FieldReader reader(fields);
    if (reader.Read("alpha", mAlpha)) mAlpha = Mathf::Clamp01(mAlpha);
    reader.Read("clipping", mClipping);
    Vector2 center = mClipCenter;
    Vector2 size = mClipSize;
    reader.Read("clipRegion", center);
    reader.Read("clipSize", size);
    // Going through SetClipRegion turns a negative size from a template into 0.
    SetClipRegion(center, size);
    return reader.ok();
}

}  // namespace engine
