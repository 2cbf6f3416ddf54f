/*
 * Keeps the size, pivot, anchor and colour that widgets share, and draws them. Render asks the
 * subclass for quads in local space through OnFill, reuses them until the widget is marked as
 * changed, and converts a copy to world space for each draw. Opacity stays out of the vertices and
 * is passed as a tint computed up the parents. Anchoring is separate from drawing: it turns a
 * point of the UIRoot's screen into a local position.
 */
#include "engine/core/ui/UIWidget.h"

#include <algorithm>

#include "engine/core/object/GameObject.h"
#include "engine/core/render/DrawList.h"
#include "engine/core/templates/FieldReader.h"
#include "engine/core/ui/UIPanel.h"
#include "engine/core/ui/UIRoot.h"

namespace engine {

// The corners run from the lower left up and round, and both triangles share the diagonal from 0
// to 2. Indices are offset by the vertices already present, so a second quad uses 4, 5, 6, 4, 6,
// 7.
void UIWidget::Geometry::AddQuad(Rect rect, Vector2 uvMin, Vector2 uvMax, Color32 color)
{
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({{rect.xMin(), rect.yMin(), 0.0f}, {uvMin.x, uvMin.y}, color});
    vertices.push_back({{rect.xMin(), rect.yMax(), 0.0f}, {uvMin.x, uvMax.y}, color});
    vertices.push_back({{rect.xMax(), rect.yMax(), 0.0f}, {uvMax.x, uvMax.y}, color});
    vertices.push_back({{rect.xMax(), rect.yMin(), 0.0f}, {uvMax.x, uvMin.y}, color});
    for (int index : {0, 1, 2, 0, 2, 3}) indices.push_back(first + index);
}

void UIWidget::SetColor(Color color)
{
    if (color == mColor) return;
    mColor = color;
    MarkAsChanged();
}

void UIWidget::SetAlpha(float alpha)
{
    // No change mark is needed, because vertexColor leaves alpha out and Render reads it afresh
    // through finalAlpha.
    mColor.a = Mathf::Clamp01(alpha);
}

// Multiplies the widget's alpha by those of the widgets and panels above it: 0.5 under a panel at
// 0.5 gives 0.25.
float UIWidget::finalAlpha() const
{
    float alpha = mColor.a;
    for (const Transform* at = transform() != nullptr ? transform()->parent() : nullptr; at != nullptr;
         at = at->parent()) {
        if (const auto* widget = at->GetComponent<UIWidget>())
            alpha *= widget->alpha();
        else if (const auto* panel = at->GetComponent<UIPanel>())
            alpha *= panel->alpha();
    }
    return alpha;
}

void UIWidget::SetWidth(int width)
{
    SetDimensions(width, mHeight);
}

void UIWidget::SetHeight(int height)
{
    SetDimensions(mWidth, height);
}

void UIWidget::SetDimensions(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == mWidth && height == mHeight) return;
    mWidth = width;
    mHeight = height;
    MarkAsChanged();
}

void UIWidget::SetPivot(Pivot pivot)
{
    if (pivot == mPivot) return;
    mPivot = pivot;
    MarkAsChanged();
}

// Gives fractions of the size, counted from the lower left corner with y upwards. For Top, (0.5,
// 1), localRect makes a 100 by 40 widget span x from -50 to 50 and y from -40 to 0.
Vector2 UIWidget::PivotOffset(Pivot pivot)
{
    switch (pivot) {
        case Pivot::TopLeft:
            return {0.0f, 1.0f};
        case Pivot::Top:
            return {0.5f, 1.0f};
        case Pivot::TopRight:
            return {1.0f, 1.0f};
        case Pivot::Left:
            return {0.0f, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1.0f, 0.5f};
        case Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case Pivot::Bottom:
            return {0.5f, 0.0f};
        case Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

void UIWidget::SetAnchor(Anchor anchor, Vector2 offset)
{
    mAnchor = anchor;
    mAnchorOffset = offset;
    UpdateAnchor();
}

// Goes from the root's space to world and then into the parent's space, so objects between root
// and widget may be moved or scaled. Without a UIRoot above, the position is left alone.
void UIWidget::UpdateAnchor()
{
    if (mAnchor == Anchor::None || transform() == nullptr) return;
    const UIRoot* root = GetComponentInParent<UIRoot>(true);
    if (root == nullptr) return;
    const Rect screen = root->screenRect();
    // The table follows the order of Anchor's values after None, so a change to that order must be
    // made here too. On a 1280 by 720 screen centred on the origin, TopRight with an offset of
    // (-10, -10) lands at (630, 350).
    static constexpr Vector2 kFractions[] = {{0, 1},    {0.5f, 1}, {1, 1},    {0, 0.5f}, {0.5f, 0.5f},
                                             {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};
    const Vector2 fraction = kFractions[static_cast<int>(mAnchor) - 1];
    const Vector2 point = screen.position() + Vector2::Scale(screen.size(), fraction) + mAnchorOffset;
    const Vector3 world = root->transform()->TransformPoint({point.x, point.y, 0.0f});
    Vector3 local = transform()->parent() != nullptr ? transform()->parent()->InverseTransformPoint(world) : world;
    // Keeping the local z means that anchoring does not move the widget in depth.
    local.z = transform()->localPosition().z;
    transform()->SetLocalPosition(local);
}

Rect UIWidget::localRect() const
{
    const Vector2 offset = pivotOffset();
    const float w = static_cast<float>(mWidth);
    const float h = static_cast<float>(mHeight);
    return {-offset.x * w, -offset.y * h, w, h};
}

std::array<Vector3, 4> UIWidget::worldCorners() const
{
    const Rect rect = localRect();
    const std::array<Vector3, 4> local = {Vector3(rect.xMin(), rect.yMin(), 0), Vector3(rect.xMin(), rect.yMax(), 0),
                                          Vector3(rect.xMax(), rect.yMax(), 0), Vector3(rect.xMax(), rect.yMin(), 0)};
    if (transform() == nullptr) return local;
    std::array<Vector3, 4> world;
    for (std::size_t i = 0; i < 4; ++i) world[i] = transform()->TransformPoint(local[i]);
    return world;
}

Rect UIWidget::absoluteBounds() const
{
    const auto corners = worldCorners();
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Vector3& corner : corners) {
        xMin = std::min(xMin, corner.x);
        xMax = std::max(xMax, corner.x);
        yMin = std::min(yMin, corner.y);
        yMax = std::max(yMax, corner.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// Testing in local space accounts for rotation and scale. Points on the edges count as inside, and
// the local z is ignored.
bool UIWidget::ContainsWorldPoint(Vector3 world) const
{
    if (transform() == nullptr) return false;
    const Vector3 local = transform()->InverseTransformPoint(world);
    const Rect rect = localRect();
    return local.x >= rect.xMin() && local.x <= rect.xMax() && local.y >= rect.yMin() && local.y <= rect.yMax();
}

Color32 UIWidget::vertexColor() const
{
    return Color32::FromColor({mColor.r, mColor.g, mColor.b, 1.0f});
}

void UIWidget::LateUpdate()
{
    UpdateAnchor();
}

void UIWidget::Render(DrawList& list)
{
    const float alpha = finalAlpha();
    // This return leaves mChanged set, so a change made while the widget is invisible is filled
    // once it shows again.
    if (alpha <= 0.001f || transform() == nullptr) return;
    // Runs before mChanged is tested, so a change marked in it is filled in the same call.
    OnUpdateContent();
    if (mChanged) {
        mGeometry.Clear();
        OnFill(mGeometry);
        mChanged = false;
    }
    if (mGeometry.indices.empty()) return;
    // Positions are converted at every draw, so moving the object needs no refill. mWorld is a
    // member so that its storage can be reused.
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    mWorld.resize(mGeometry.vertices.size());
    for (std::size_t i = 0; i < mWorld.size(); ++i) {
        mWorld[i] = mGeometry.vertices[i];
        mWorld[i].position = toWorld.MultiplyPoint3x4(mGeometry.vertices[i].position);
    }
    DrawOptions options;
    options.sortingOrder = mDepth;
    options.tint = Color(1.0f, 1.0f, 1.0f, alpha);
    if (const UIPanel* panel = GetComponentInParent<UIPanel>(); panel != nullptr && panel->clipping()) {
        // The clip rectangle is given in world space to match the converted vertices.
        options.clipped = true;
        options.worldClip = panel->worldClipRect();
    }
    list.AddTriangles(mWorld.data(), static_cast<int>(mWorld.size()), mGeometry.indices.data(),
                      static_cast<int>(mGeometry.indices.size()), mGeometry.texture, BlendMode::Alpha, options);
}

bool UIWidget::ApplyFields(const nlohmann::ordered_json& fields)
{
    FieldReader reader(fields);
    reader.Read("depth", mDepth);
    reader.Read("color", mColor);
    // Read after the colour, so a given "alpha" replaces the one that came with "color".
    float alpha = mColor.a;
    if (reader.Read("alpha", alpha)) mColor.a = Mathf::Clamp01(alpha);
    reader.Read("width", mWidth);
    reader.Read("height", mHeight);
    mWidth = std::max(mWidth, 0);
    mHeight = std::max(mHeight, 0);
    reader.ReadEnum("pivot", mPivot,
                    {{"TopLeft", Pivot::TopLeft},
                     {"Top", Pivot::Top},
                     {"TopRight", Pivot::TopRight},
                     {"Left", Pivot::Left},
                     {"Center", Pivot::Center},
                     {"Right", Pivot::Right},
                     {"BottomLeft", Pivot::BottomLeft},
                     {"Bottom", Pivot::Bottom},
                     {"BottomRight", Pivot::BottomRight}});
    reader.ReadEnum("anchor", mAnchor,
                    {{"None", Anchor::None},
                     {"TopLeft", Anchor::TopLeft},
                     {"Top", Anchor::Top},
                     {"TopRight", Anchor::TopRight},
                     {"Left", Anchor::Left},
                     {"Center", Anchor::Center},
                     {"Right", Anchor::Right},
                     {"BottomLeft", Anchor::BottomLeft},
                     {"Bottom", Anchor::Bottom},
                     {"BottomRight", Anchor::BottomRight}});
    reader.Read("anchorOffset", mAnchorOffset);
    // This mark also covers the members that subclasses write after calling this method. A new
    // anchor is only stored here and takes effect at the next UpdateAnchor.
    MarkAsChanged();
    return reader.ok();
}

}  // namespace engine
