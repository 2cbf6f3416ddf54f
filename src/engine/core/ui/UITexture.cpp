/*
 * Draws a single quad over the whole widget rectangle, textured or plain. The setters and
 * ApplyFields only store state, and OnFill turns it into geometry once the base class's Render
 * finds the widget changed.
 */
#include "engine/core/ui/UITexture.h"

#include <utility>

#include "engine/core/templates/FieldReader.h"

namespace engine {

void UITexture::SetMainTexture(std::shared_ptr<Texture2D> texture)
{
    // The geometry holds just a raw pointer to the texture, so the mark below matters: it makes
    // Render fill the geometry again before drawing.
    mTexture = std::move(texture);
    MarkAsChanged();
}

void UITexture::SetUvRect(Rect rect)
{
    mUvRect = rect;
    MarkAsChanged();
}

void UITexture::SetFlip(Flip flip)
{
    mFlip = flip;
    MarkAsChanged();
}

void UITexture::OnFill(Geometry& geometry)
{
    // Without a texture the widget is a flat panel of its colour (a shade, a plain button).
    Vector2 uvMin(mUvRect.xMin(), mUvRect.yMin());
    Vector2 uvMax(mUvRect.xMax(), mUvRect.yMax());
    // AddQuad ties uvMin to the lower left corner, so swapping one coordinate mirrors that axis: a
    // uvRect of (0, 0, 0.5, 1) flipped horizontally runs u from 0.5 to 0.
    if (mFlip == Flip::Horizontally || mFlip == Flip::Both) std::swap(uvMin.x, uvMax.x);
    if (mFlip == Flip::Vertically || mFlip == Flip::Both) std::swap(uvMin.y, uvMax.y);
    geometry.texture = mTexture.get();
    geometry.AddQuad(localRect(), uvMin, uvMax, vertexColor());
}

bool UITexture::ApplyFields(const nlohmann::ordered_json& fields)
{
    if (!UIWidget::ApplyFields(fields)) return false;
    FieldReader reader(fields);
    std::string path;
    if (reader.ReadAsset("texture", path) && !path.empty()) {
        mTexture = Texture2D::Load(path);
        if (mTexture == nullptr) return false;
    }
    if (reader.Has("uvRect")) {
        const auto& value = fields.at("uvRect");
        // Size and number checks come before get<float>, which throws on other kinds of value. The
        // numbers are stored without clamping.
        if (!value.is_array() || value.size() != 4) return false;
        for (const auto& number : value) {
            if (!number.is_number()) return false;
        }
        mUvRect = Rect(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>());
    }
    reader.ReadEnum("flip", mFlip,
                    {{"Nothing", Flip::Nothing},
                     {"Horizontally", Flip::Horizontally},
                     {"Vertically", Flip::Vertically},
                     {"Both", Flip::Both}});
    return reader.ok();
}

}  // namespace engine
