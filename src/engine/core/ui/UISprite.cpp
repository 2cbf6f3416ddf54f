/*
 * Turns a named atlas sprite into textured quads for the widget's geometry. The setters store
 * state and mark the widget as changed; the base class's Render then calls OnFill, which either
 * hands over to FillSliced or emits one quad cut down by the draw region and the fill. The sprite
 * is looked up by name at each fill and not kept, so atlas and name may be set in either order.
 */
#include "engine/core/ui/UISprite.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/templates/FieldReader.h"

namespace engine {

void UISprite::SetAtlas(std::shared_ptr<UIAtlas> atlas)
{
    mAtlas = std::move(atlas);
    MarkAsChanged();
}

void UISprite::SetSpriteName(std::string name)
{
    if (name == mSpriteName) return;
    mSpriteName = std::move(name);
    MarkAsChanged();
}

void UISprite::SetType(Type type)
{
    mType = type;
    MarkAsChanged();
}

void UISprite::SetFillDirection(FillDirection direction)
{
    mFillDirection = direction;
    MarkAsChanged();
}

void UISprite::SetFillAmount(float amount)
{
    amount = Mathf::Clamp01(amount);
    if (amount == mFillAmount) return;
    mFillAmount = amount;
    MarkAsChanged();
}

void UISprite::SetInvert(bool invert)
{
    mInvert = invert;
    MarkAsChanged();
}

void UISprite::SetDrawRegion(Vector4 region)
{
    // The corner is clamped first because the size limits depend on it: (0.75, 0, 0.5, 1) becomes
    // (0.75, 0, 0.25, 1). A corner beyond 1 would also give std::clamp an upper limit below its
    // lower one, which is undefined.
    region.x = Mathf::Clamp01(region.x);
    region.y = Mathf::Clamp01(region.y);
    region.z = std::clamp(region.z, 0.0f, 1.0f - region.x);
    region.w = std::clamp(region.w, 0.0f, 1.0f - region.y);
    mDrawRegion = region;
    MarkAsChanged();
}

void UISprite::MakePixelPerfect()
{
    if (!isValid()) return;
    const RectInt* sprite = mAtlas->GetSprite(mSpriteName);
    SetDimensions(sprite->width, sprite->height);
}

void UISprite::OnFill(Geometry& geometry)
{
    if (mAtlas == nullptr || mAtlas->texture() == nullptr) return;
    const RectInt* sprite = mAtlas->GetSprite(mSpriteName);
    if (sprite == nullptr) {
        // Remembering the reported name keeps a widget that is refilled often from repeating the
        // warning. An empty name draws nothing and is not reported.
        if (!mSpriteName.empty() && mMissingLogged != mSpriteName) {
            Log::Warning("UISprite '" + name() + "': atlas '" + mAtlas->name() + "' has no sprite '" + mSpriteName +
                         "'");
            mMissingLogged = mSpriteName;
        }
        return;
    }
    if (mType == Type::Sliced) {
        FillSliced(geometry, *sprite);
        return;
    }
    // The part shown, as fractions of the rectangle: the draw region, then the fill.
    float x0 = mDrawRegion.x;
    float y0 = mDrawRegion.y;
    float x1 = mDrawRegion.x + mDrawRegion.z;
    float y1 = mDrawRegion.y + mDrawRegion.w;
    // The fill applies to what the draw region left: a region from 0.2 to 0.7 with a fillAmount of
    // 0.5 shows 0.2 to 0.45, or 0.45 to 0.7 when inverted.
    if (mType == Type::Filled) {
        if (mFillDirection == FillDirection::Horizontal) {
            const float width = (x1 - x0) * mFillAmount;
            if (mInvert)
                x0 = x1 - width;
            else
                x1 = x0 + width;
        } else {
            const float height = (y1 - y0) * mFillAmount;
            if (mInvert)
                y0 = y1 - height;
            else
                y1 = y0 + height;
        }
    }
    if (x1 <= x0 || y1 <= y0) return;
    const Rect rect = localRect();
    const Rect shown = Rect::MinMaxRect(rect.x + rect.width * x0, rect.y + rect.height * y0, rect.x + rect.width * x1,
                                        rect.y + rect.height * y1);
    const float textureWidth = static_cast<float>(std::max(mAtlas->texture()->width(), 1));
    const float textureHeight = static_cast<float>(std::max(mAtlas->texture()->height(), 1));
    // Sprite rectangles count from the top of the image; texture coordinates from the bottom.
    const float u0 = sprite->x / textureWidth;
    const float u1 = (sprite->x + sprite->width) / textureWidth;
    // In a texture 256 high, a sprite at y 0 with height 64 gets v from 0.75 to 1.
    const float v0 = 1.0f - (sprite->y + sprite->height) / textureHeight;
    const float v1 = 1.0f - sprite->y / textureHeight;
    // The texture coordinates are cut by the same fractions as the rectangle, so the sprite is
    // cropped and not squeezed.
    const Vector2 uvMin(u0 + (u1 - u0) * x0, v0 + (v1 - v0) * y0);
    const Vector2 uvMax(u0 + (u1 - u0) * x1, v0 + (v1 - v0) * y1);
    geometry.texture = mAtlas->texture().get();
    geometry.AddQuad(shown, uvMin, uvMax, vertexColor());
}

// Builds a 3 by 3 grid from four cut lines per axis, kept in matching arrays for position and
// texture, so a cell spans the same pair of indices in both. It relies on OnFill having checked
// the atlas and its texture.
void UISprite::FillSliced(Geometry& geometry, const RectInt& sprite) const
{
    const Rect rect = localRect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    // The border holds left, bottom, right and top in x, y, z and w, in sprite pixels.
    const Vector4 border = mAtlas->GetBorder(mSpriteName);
    // Margins wider than the rectangle shrink in proportion, so the corners never overlap.
    const auto fit = [](float low, float high, float room) {
        const float total = low + high;
        const float scale = total > room && total > 0.0f ? room / total : 1.0f;
        return std::pair{low * scale, high * scale};
    };
    // Margins of 20 and 30 in a width of 25 are scaled by 0.5 to 10 and 15, which leaves no room
    // for the middle column.
    const auto [left, right] = fit(border.x, border.z, rect.width);
    const auto [bottom, top] = fit(border.y, border.w, rect.height);
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};

    const float textureWidth = static_cast<float>(std::max(mAtlas->texture()->width(), 1));
    const float textureHeight = static_cast<float>(std::max(mAtlas->texture()->height(), 1));
    // Sprite rectangles count from the top of the image; texture coordinates from the bottom.
    const float spriteLeft = static_cast<float>(sprite.x);
    const float spriteBottom = static_cast<float>(sprite.y + sprite.height);
    // The texture cuts use the full border even when the margins shrank, so a small corner still
    // shows all of its art, scaled down.
    const float us[4] = {spriteLeft / textureWidth, (spriteLeft + border.x) / textureWidth,
                         (spriteLeft + static_cast<float>(sprite.width) - border.z) / textureWidth,
                         (spriteLeft + static_cast<float>(sprite.width)) / textureWidth};
    const float vs[4] = {1.0f - spriteBottom / textureHeight, 1.0f - (spriteBottom - border.y) / textureHeight,
                         1.0f - (static_cast<float>(sprite.y) + border.w) / textureHeight,
                         1.0f - static_cast<float>(sprite.y) / textureHeight};
    geometry.texture = mAtlas->texture().get();
    const Color32 color = vertexColor();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Skips cells without area, as left by a border of 0 or a middle that the margins used
            // up.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            geometry.AddQuad(Rect::MinMaxRect(xs[column], ys[row], xs[column + 1], ys[row + 1]), {us[column], vs[row]},
                             {us[column + 1], vs[row + 1]}, color);
        }
    }
}

bool UISprite::ApplyFields(const nlohmann::ordered_json& fields)
{
    // The base class marks the widget as changed, so the members written directly below take
    // effect at the next fill.
    if (!UIWidget::ApplyFields(fields)) return false;
    FieldReader reader(fields);
    std::string atlasPath;
    if (reader.ReadAsset("atlas", atlasPath) && !atlasPath.empty()) {
        mAtlas = UIAtlas::Load(atlasPath);
        if (mAtlas == nullptr) return false;
    }
    reader.Read("spriteName", mSpriteName);
    reader.ReadEnum("type", mType, {{"Simple", Type::Simple}, {"Filled", Type::Filled}, {"Sliced", Type::Sliced}});
    reader.ReadEnum("fillDirection", mFillDirection,
                    {{"Horizontal", FillDirection::Horizontal}, {"Vertical", FillDirection::Vertical}});
    if (reader.Read("fillAmount", mFillAmount)) mFillAmount = Mathf::Clamp01(mFillAmount);
    reader.Read("invert", mInvert);
    if (reader.Has("drawRegion")) {
        const auto& value = fields.at("drawRegion");
        // The shape is checked by hand because get<float> throws on a value that is not a number.
        // Fields read before a failure keep their new values.
        if (!value.is_array() || value.size() != 4 || !value[0].is_number() || !value[1].is_number() ||
            !value[2].is_number() || !value[3].is_number()) {
            return false;
        }
        SetDrawRegion({value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()});
    }
    return reader.ok();
}

}  // namespace engine
