#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/math/RectInt.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/render/Texture2D.h"

namespace engine {

// Named sprites in one texture. An atlas file ("UI/Atlases/Main", JSON):
//
//     {"texture": "UI/Atlases/Main", "sprites": [{"name": "btn_ok", "x": 0, "y": 0, "width": 64, "height": 64}]}
//
// with pixel rectangles measured from the top-left of the image. A sprite drawn sliced (a panel or a
// button of any size) gives its fixed margins as "border": [left, bottom, right, top] in pixels, which
// fit inside its rectangle. Loads of the same path share one atlas while it is alive.
class UIAtlas {
public:
    UIAtlas(std::string name, std::shared_ptr<Texture2D> texture) : mName(std::move(name)), mTexture(std::move(texture))
    {
    }

    // Null (logged) when the file or its texture is missing or malformed.
    static std::shared_ptr<UIAtlas> Load(std::string_view path);
    // Null (logged) when the description is malformed.
    static std::shared_ptr<UIAtlas> FromJson(const nlohmann::ordered_json& json, std::string_view name,
                                             std::shared_ptr<Texture2D> texture = nullptr);

    const std::string& name() const { return mName; }
    const std::shared_ptr<Texture2D>& texture() const { return mTexture; }
    void AddSprite(std::string name, RectInt pixels) { mSprites[std::move(name)] = pixels; }
    // Null when there is no sprite of that name.
    const RectInt* GetSprite(std::string_view name) const;
    // Margins (left, bottom, right, top) in pixels; zero when the sprite has none.
    void SetBorder(const std::string& name, Vector4 border) { mBorders[name] = border; }
    Vector4 GetBorder(std::string_view name) const;
    int spriteCount() const { return static_cast<int>(mSprites.size()); }

private:
    std::string mName;
    std::shared_ptr<Texture2D> mTexture;
    std::map<std::string, RectInt, std::less<>> mSprites;
    std::map<std::string, Vector4, std::less<>> mBorders;
};

}  // namespace engine
