#pragma once

#include <array>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/render/RenderTypes.h"
#include "engine/core/render/Renderer.h"

namespace engine {

class Texture;

// Base of everything the widget kit draws: a rectangle of width × height UI units placed on its
// transform by a pivot, with a colour whose alpha cascades to the widgets and panels below it, and a
// depth that orders widgets (higher on top) for drawing and for hit tests. A widget may anchor itself
// to an edge or corner of the screen (the UI root's virtual screen) with an offset.
//
// Subclasses fill their geometry in local space (OnFill); the widget caches it until MarkAsChanged
// and hands it to the draw list in world space each frame.
//
// Fields: "depth", "color", "alpha", "width", "height", "pivot" (TopLeft .. BottomRight),
// "anchor" (None, TopLeft .. BottomRight), "anchorOffset" ([x, y]).
class UIWidget : public Renderer {
public:
    enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
    enum class Anchor { None, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    // Widgets lay themselves out in LateUpdate; a derived widget passes any other hook it overrides.
    explicit UIWidget(FrameHooks hooks = FrameHooks::None) : Renderer(hooks | FrameHooks::LateUpdate) {}

    int depth() const { return mDepth; }
    void SetDepth(int depth) { mDepth = depth; }
    Color color() const { return mColor; }
    void SetColor(Color color);
    float alpha() const { return mColor.a; }
    void SetAlpha(float alpha);
    // The alpha times that of every widget and panel above it.
    float finalAlpha() const;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // Negative sizes become 0.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDimensions(int width, int height);
    Vector2 localSize() const { return {static_cast<float>(mWidth), static_cast<float>(mHeight)}; }

    Pivot pivot() const { return mPivot; }
    void SetPivot(Pivot pivot);
    // The pivot as a fraction of the rectangle from its bottom-left (TopLeft is (0, 1)).
    Vector2 pivotOffset() const { return PivotOffset(mPivot); }
    static Vector2 PivotOffset(Pivot pivot);

    Anchor anchor() const { return mAnchor; }
    Vector2 anchorOffset() const { return mAnchorOffset; }
    // Places the widget's pivot at that point of the screen plus the offset (UI units), now and
    // whenever the screen changes; None leaves the position alone.
    void SetAnchor(Anchor anchor, Vector2 offset = {});
    // Moves an anchored widget to its anchor (done every LateUpdate).
    void UpdateAnchor();

    // The rectangle in local space (the pivot at the origin).
    Rect localRect() const;
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> worldCorners() const;
    // The world rectangle (x-y plane) holding the corners.
    Rect absoluteBounds() const;
    // Whether the world point lies inside the widget's rectangle.
    bool ContainsWorldPoint(Vector3 world) const;

    // Asks for the geometry to be filled again before the next draw.
    void MarkAsChanged() { mChanged = true; }
    // Another name for the same request, which game code uses.
    void Refresh() { MarkAsChanged(); }

    void Render(DrawList& list) override;
    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    // Local-space triangles of the widget; the texture drawn with them (null: untextured).
    struct Geometry {
        std::vector<WorldVertex> vertices;
        std::vector<int> indices;
        const Texture* texture = nullptr;
        void Clear()
        {
            vertices.clear();
            indices.clear();
            texture = nullptr;
        }
        // A quad of the local rectangle with uv corners (bottom-left, top-right) and a colour.
        void AddQuad(Rect rect, Vector2 uvMin, Vector2 uvMax, Color32 color);
    };

    // Fills the geometry; the default draws nothing (a plain container widget).
    virtual void OnFill(Geometry& geometry) { (void)geometry; }
    // Before filling, a subclass may bring its size up to date (a label measures its text).
    virtual void OnUpdateContent() {}
    void LateUpdate() override;

    // The colour as vertex colour (alpha is applied through the draw's tint).
    Color32 vertexColor() const;

private:
    int mDepth = 0;
    Color mColor = Color::white();
    int mWidth = 100;
    int mHeight = 100;
    Pivot mPivot = Pivot::Center;
    Anchor mAnchor = Anchor::None;
    Vector2 mAnchorOffset;
    bool mChanged = true;
    Geometry mGeometry;
    std::vector<WorldVertex> mWorld;
};

}  // namespace engine
