#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/render/RenderTypes.h"
#include "engine/core/render/Texture.h"

namespace engine {

class Shader;

// A shader with property values: colours, floats, vectors and textures by property id (see
// Shader::PropertyToID and Shader for what the renderer makes of them) and a blend mode.
// Materials are shared through std::shared_ptr; Copy makes an independent one (textures shared).
//
// Material files (Load) are JSON:
//   { "shader": "Custom/TextureClip", "texture": "Textures/NumText/NumText_Gold",
//     "blend": "alpha" | "additive", "wrap": "repeat" | "clamp",
//     "properties": { "_Color": [1, 1, 1, 1] or "#rrggbbaa", "_Alpha": 1,
//                     "_Range": [x, y, w, h], "_OtherTex": "Textures/..." } }
// Every member is optional; a number is a float, an array of 4 numbers a vector (a colour for
// names containing "Color"), a string a texture path (a colour for names containing "Color").
class Material {
public:
    // A packaged material file by resource path ("Materials/Env/BaseEnvBg" is
    // Materials/Env/BaseEnvBg.json). Loads of the same path share one material while it is alive.
    // Null with a warning when the file is missing or not a material.
    static std::shared_ptr<Material> Load(std::string_view path);
    // From the JSON of a material file; unknown members and values of the wrong kind are skipped
    // with a warning. Texture paths are loaded through Texture2D::Load.
    static std::shared_ptr<Material> FromJson(const nlohmann::ordered_json& json, std::string name = {});
    // An independent copy: same shader, blend and values, the same (shared) textures.
    static std::shared_ptr<Material> Copy(const Material& source);

    // Null means the default shader.
    explicit Material(const Shader* shader = nullptr);
    explicit Material(std::string_view shaderName);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const Shader* shader() const { return mShader; }
    // Null means the default shader; the blend mode becomes the shader's default.
    void SetShader(const Shader* shader);
    BlendMode blend() const { return mBlend; }
    void SetBlend(BlendMode blend) { mBlend = blend; }
    // Kept for callers that order by it; drawing orders by sorting order and depth.
    int renderQueue() const { return mRenderQueue; }
    void SetRenderQueue(int queue) { mRenderQueue = queue; }

    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const;

    // Unset colours answer white, floats 0 (but "_Alpha" 1), vectors zero, textures null.
    void SetColor(int id, Color value);
    void SetColor(std::string_view name, Color value);
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const;
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    void SetVector(int id, Vector4 value);
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    // "_Color" and "_MainTex".
    Color color() const;
    void SetColor(Color value);
    std::shared_ptr<Texture> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);
    // Texture coordinates are scaled, then offset, before "_Range" applies.
    Vector2 mainTextureScale() const { return mTextureScale; }
    void SetMainTextureScale(Vector2 scale) { mTextureScale = scale; }
    Vector2 mainTextureOffset() const { return mTextureOffset; }
    void SetMainTextureOffset(Vector2 offset) { mTextureOffset = offset; }

    // What the renderer needs, gathered (cheap: no allocation).
    struct DrawParams {
        const Texture* texture = nullptr;
        Color tint = Color::white();  // "_Color" with "_Alpha" multiplied into alpha
        bool hasRange = false;
        Vector4 range;  // x, y, w, h
        float factor = 0.0f;
        Vector2 uvScale = Vector2::one();
        Vector2 uvOffset = Vector2::zero();
        BlendMode blend = BlendMode::Alpha;
    };
    DrawParams drawParams() const;

private:
    enum class Kind { Color, Float, Vector, Texture };
    struct Property {
        int id = 0;
        Kind kind = Kind::Float;
        Vector4 value;  // colours and floats live here too
        std::shared_ptr<Texture> texture;
    };

    const Property* Find(int id, Kind kind) const;
    Property& Slot(int id, Kind kind);

    std::string mName;
    const Shader* mShader = nullptr;
    BlendMode mBlend = BlendMode::Alpha;
    int mRenderQueue = 3000;
    Vector2 mTextureScale = Vector2::one();
    Vector2 mTextureOffset = Vector2::zero();
    std::vector<Property> mProperties;
};

}  // namespace engine
