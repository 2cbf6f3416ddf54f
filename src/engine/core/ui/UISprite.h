#pragma once

#include <memory>
#include <string>

#include "engine/core/math/Vector4.h"
#include "engine/core/ui/UIAtlas.h"
#include "engine/core/ui/UIWidget.h"

namespace engine {

// A widget showing a sprite of an atlas by name, tinted by its colour. A filled sprite shows only
// fillAmount of itself, emptied from one end (horizontal: from the right, vertical: from the top;
// invert swaps the end); the draw region (x, y, w, h in 0..1) limits it to a part of its rectangle.
// A sliced sprite keeps its atlas border (the corners, one unit per pixel) at its size and stretches
// the edges and the middle over the rest, so one sprite makes panels and buttons of any size; a
// rectangle smaller than the two margins shrinks them alike. It ignores fill and draw region.
//
// Fields (besides UIWidget's): "atlas" (asset path), "spriteName", "type" (Simple, Filled, Sliced),
// "fillDirection" (Horizontal, Vertical), "fillAmount", "invert", "drawRegion" ([x, y, w, h]).
class UISprite : public UIWidget {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillDirection { Horizontal, Vertical };

    UISprite() = default;

    const std::shared_ptr<UIAtlas>& atlas() const { return mAtlas; }
    void SetAtlas(std::shared_ptr<UIAtlas> atlas);
    const std::string& spriteName() const { return mSpriteName; }
    // An unknown name is kept (and logged once per name) and draws nothing.
    void SetSpriteName(std::string name);
    bool isValid() const { return mAtlas != nullptr && mAtlas->GetSprite(mSpriteName) != nullptr; }

    Type type() const { return mType; }
    void SetType(Type type);
    FillDirection fillDirection() const { return mFillDirection; }
    void SetFillDirection(FillDirection direction);
    float fillAmount() const { return mFillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool invert() const { return mInvert; }
    void SetInvert(bool invert);
    // x, y, w, h as fractions of the rectangle, clamped to 0..1.
    Vector4 drawRegion() const { return mDrawRegion; }
    void SetDrawRegion(Vector4 region);

    // Sets the widget's size to the sprite's pixel size.
    void MakePixelPerfect();

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void OnFill(Geometry& geometry) override;

private:
    void FillSliced(Geometry& geometry, const RectInt& sprite) const;

    std::shared_ptr<UIAtlas> mAtlas;
    std::string mSpriteName;
    std::string mMissingLogged;
    Type mType = Type::Simple;
    FillDirection mFillDirection = FillDirection::Horizontal;
    float mFillAmount = 1.0f;
    bool mInvert = false;
    Vector4 mDrawRegion{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
