#pragma once

#include <memory>

#include "engine/core/math/Rect.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/ui/UIWidget.h"

namespace engine {

// A widget showing a whole texture (or the part uvRect names), tinted by its colour and optionally
// mirrored; without a texture, a flat rectangle of its colour. Fields (besides UIWidget's): "texture" (asset path),
// "uvRect" ([x, y, w, h]), "flip" (Nothing, Horizontally, Vertically, Both).
class UITexture : public UIWidget {
public:
    enum class Flip { Nothing, Horizontally, Vertically, Both };

    UITexture() = default;

    const std::shared_ptr<Texture2D>& mainTexture() const { return mTexture; }
    void SetMainTexture(std::shared_ptr<Texture2D> texture);
    Rect uvRect() const { return mUvRect; }
    void SetUvRect(Rect rect);
    Flip flip() const { return mFlip; }
    void SetFlip(Flip flip);

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void OnFill(Geometry& geometry) override;

private:
    std::shared_ptr<Texture2D> mTexture;
    Rect mUvRect{0.0f, 0.0f, 1.0f, 1.0f};
    Flip mFlip = Flip::Nothing;
};

}  // namespace engine
