/*
 * Holds what a draw needs besides geometry: a shader, a blend mode and a list of properties keyed
 * by integer id, each tagged with the kind of its value. Load reads a JSON file and shares the
 * result while something still holds it; FromJson turns the JSON entries into setter calls.
 * Overloads that take a name map it through Shader::PropertyToID to the id overloads, which write
 * through Slot and read through Find. At draw time drawParams reduces the list to the values a
 * draw uses.
 */
#include "engine/core/render/Material.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/render/Shader.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/resources/Resources.h"

namespace engine {

namespace {

// Weak pointers let a material die with its last user while its path stays as a key; std::less<>
// lets find take a string_view without building a string.
std::map<std::string, std::weak_ptr<Material>, std::less<>>& LoadedMaterials()
{
    static std::map<std::string, std::weak_ptr<Material>, std::less<>> loaded;
    return loaded;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseHexColor(std::string_view text)
{
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour: "#ff8000" becomes 255/255, 128/255
    // (about 0.502), 0 and 1.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const int hi = HexDigit(text[i * 2]);
        const int lo = HexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

// Takes three or four numbers, with w defaulting to 1: [1, 0.5, 0] gives (1, 0.5, 0, 1). One
// element of another type rejects the whole value.
std::optional<Vector4> ParseVector(const nlohmann::ordered_json& value)
{
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return std::nullopt;
    float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return std::nullopt;
        parts[i] = value[i].get<float>();
    }
    return Vector4(parts[0], parts[1], parts[2], parts[3]);
}

// Case matters: "_TintColor" matches, "_tintcolor" does not. FromJson relies on this to tell a hex
// colour from a texture path, and a colour array from a vector.
bool NamesColor(std::string_view name)
{
    return name.find("Color") != std::string_view::npos || name.find("Colour") != std::string_view::npos;
}

}  // namespace

Material::Material(const Shader* shader)
{
    SetShader(shader);
}

Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {}

// Returns the live material already loaded from the same path, so a change made through one holder
// shows for the others; use Copy for a private one. Failures return null and are not cached, so
// the next call tries again.
std::shared_ptr<Material> Material::Load(std::string_view path)
{
    auto& loaded = LoadedMaterials();
    const auto found = loaded.find(path);
    if (found != loaded.end()) {
        // An entry can outlive its material; an expired pointer falls through to a fresh load,
        // which overwrites it below.
        if (auto material = found->second.lock()) return material;
    }
    const std::optional<nlohmann::ordered_json> json = Resources::LoadJson(path);
    if (!json) {
        Log::Warning("Material.Load: no material \"" + std::string(path) + "\"");
        return nullptr;
    }
    if (!json->is_object()) {
        Log::Warning("Material.Load: \"" + std::string(path) + "\" is not a material (expected a JSON object)");
        return nullptr;
    }
    const auto slash = path.find_last_of('/');
    auto material = FromJson(*json, std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    loaded[std::string(path)] = material;
    return material;
}

// Never returns null: an entry of the wrong type is logged and skipped, and the rest still apply.
std::shared_ptr<Material> Material::FromJson(const nlohmann::ordered_json& json, std::string name)
{
    auto material = std::make_shared<Material>();
    material->SetName(name);
    const std::string where = "Material \"" + name + "\": ";
    if (!json.is_object()) {
        Log::Warning(where + "expected a JSON object");
        return material;
    }
    // The shader must be read before "blend", since SetShader resets the blend mode to the
    // shader's default and would undo an explicit choice.
    if (const auto it = json.find("shader"); it != json.end()) {
        if (it->is_string()) {
            material->SetShader(Shader::Find(it->get<std::string>()));
        } else {
            Log::Warning(where + "\"shader\" must be a string");
        }
    }
    if (const auto it = json.find("blend"); it != json.end()) {
        const std::string blend = it->is_string() ? it->get<std::string>() : std::string();
        if (blend == "alpha") {
            material->SetBlend(BlendMode::Alpha);
        } else if (blend == "additive") {
            material->SetBlend(BlendMode::Additive);
        } else if (blend == "opaque") {
            material->SetBlend(BlendMode::Opaque);
        } else {
            Log::Warning(where + "\"blend\" must be \"alpha\", \"additive\" or \"opaque\"");
        }
    }
    std::shared_ptr<Texture2D> mainTexture;
    if (const auto it = json.find("texture"); it != json.end()) {
        if (it->is_string()) {
            mainTexture = Texture2D::Load(it->get<std::string>());
            if (mainTexture) material->SetMainTexture(mainTexture);
        } else {
            Log::Warning(where + "\"texture\" must be a texture path");
        }
    }
    if (const auto it = json.find("wrap"); it != json.end()) {
        const std::string wrap = it->is_string() ? it->get<std::string>() : std::string();
        if (wrap != "repeat" && wrap != "clamp") {
            Log::Warning(where + "\"wrap\" must be \"repeat\" or \"clamp\"");
        } else if (mainTexture) {
            // The wrap mode is set on the texture object, not the material, so other users of that
            // object get it too. Without a loaded texture a valid "wrap" does nothing.
            mainTexture->SetWrapMode(wrap == "repeat" ? TextureWrapMode::Repeat : TextureWrapMode::Clamp);
        }
    }
    if (const auto it = json.find("properties"); it != json.end()) {
        if (!it->is_object()) {
            Log::Warning(where + "\"properties\" must be an object");
        } else {
            for (const auto& [key, value] : it->items()) {
                // The JSON type decides first, then the name: 0.5 is a float, "#ff0000" is a
                // colour under a colour name and a texture path under another, and an array
                // becomes a colour or a vector.
                if (value.is_number()) {
                    material->SetFloat(key, value.get<float>());
                } else if (value.is_string() && NamesColor(key)) {
                    if (const auto color = ParseHexColor(value.get<std::string>())) {
                        material->SetColor(key, *color);
                    } else {
                        Log::Warning(where + "property \"" + key + "\" is not a colour \"#rrggbb[aa]\"");
                    }
                } else if (value.is_string()) {
                    // A texture that fails to load leaves the property as it was.
                    if (auto texture = Texture2D::Load(value.get<std::string>())) material->SetTexture(key, texture);
                } else if (const auto vector = ParseVector(value)) {
                    if (NamesColor(key)) {
                        material->SetColor(key, Color(vector->x, vector->y, vector->z, vector->w));
                    } else {
                        material->SetVector(key, *vector);
                    }
                } else {
                    Log::Warning(where + "property \"" + key + "\" has a value of no known kind");
                }
            }
        }
    }
    return material;
}

// The new material is not entered in the cache, so Load never hands it out. Textures are held by
// shared_ptr, so both materials refer to the same ones.
std::shared_ptr<Material> Material::Copy(const Material& source)
{
    return std::make_shared<Material>(source);
}

// Also replaces the blend mode, so a SetBlend meant to last must come after it.
void Material::SetShader(const Shader* shader)
{
    mShader = shader != nullptr ? shader : Shader::Default();
    mBlend = mShader->defaultBlend();
}

// Both id and kind must match: a float asked for as a colour counts as missing, and the getter
// then gives its default.
const Material::Property* Material::Find(int id, Kind kind) const
{
    for (const Property& property : mProperties) {
        if (property.id == id && property.kind == kind) return &property;
    }
    return nullptr;
}

// Keeps at most one entry per id, so setting an id with another kind converts the old entry. Use
// the reference at once, since a later call may add an entry and move the others.
Material::Property& Material::Slot(int id, Kind kind)
{
    for (Property& property : mProperties) {
        if (property.id == id) {
            property.kind = kind;
            return property;
        }
    }
    Property& added = mProperties.emplace_back();
    added.id = id;
    added.kind = kind;
    return added;
}

// The kind is ignored here, unlike in Find, so this can be true while a getter of another kind
// returns its default.
bool Material::HasProperty(int id) const
{
    return std::any_of(mProperties.begin(), mProperties.end(), [id](const Property& p) { return p.id == id; });
}

bool Material::HasProperty(std::string_view name) const
{
    return HasProperty(Shader::PropertyToID(name));
}

void Material::SetColor(int id, Color value)
{
    Slot(id, Kind::Color).value = static_cast<Vector4>(value);
}

void Material::SetColor(std::string_view name, Color value)
{
    SetColor(Shader::PropertyToID(name), value);
}

Color Material::GetColor(int id) const
{
    const Property* property = Find(id, Kind::Color);
    if (property == nullptr) return Color::white();
    return {property->value.x, property->value.y, property->value.z, property->value.w};
}

Color Material::GetColor(std::string_view name) const
{
    return GetColor(Shader::PropertyToID(name));
}

void Material::SetFloat(int id, float value)
{
    Slot(id, Kind::Float).value = Vector4(value, 0.0f, 0.0f, 0.0f);
}

void Material::SetFloat(std::string_view name, float value)
{
    SetFloat(Shader::PropertyToID(name), value);
}

float Material::GetFloat(int id) const
{
    const Property* property = Find(id, Kind::Float);
    // An unset alpha reads as 1, the neutral factor drawParams also starts from; other unset
    // floats read as 0.
    if (property == nullptr) return id == Shader::AlphaId() ? 1.0f : 0.0f;
    return property->value.x;
}

float Material::GetFloat(std::string_view name) const
{
    return GetFloat(Shader::PropertyToID(name));
}

void Material::SetVector(int id, Vector4 value)
{
    Slot(id, Kind::Vector).value = value;
}

void Material::SetVector(std::string_view name, Vector4 value)
{
    SetVector(Shader::PropertyToID(name), value);
}

Vector4 Material::GetVector(int id) const
{
    const Property* property = Find(id, Kind::Vector);
    return property != nullptr ? property->value : Vector4::zero();
}

Vector4 Material::GetVector(std::string_view name) const
{
    return GetVector(Shader::PropertyToID(name));
}

// A null texture still creates the entry: HasProperty then returns true and GetTexture null.
void Material::SetTexture(int id, std::shared_ptr<Texture> texture)
{
    Property& property = Slot(id, Kind::Texture);
    property.texture = std::move(texture);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(int id) const
{
    const Property* property = Find(id, Kind::Texture);
    return property != nullptr ? property->texture : nullptr;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const
{
    return GetTexture(Shader::PropertyToID(name));
}

Color Material::color() const
{
    return GetColor(Shader::ColorId());
}

void Material::SetColor(Color value)
{
    SetColor(Shader::ColorId(), value);
}

std::shared_ptr<Texture> Material::mainTexture() const
{
    return GetTexture(Shader::MainTexId());
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture)
{
    SetTexture(Shader::MainTexId(), std::move(texture));
}

// Walks the list once instead of searching per value. An entry whose kind does not fit its id is
// passed over, leaving the default. The texture is a raw pointer, valid while this material or
// another owner holds it.
Material::DrawParams Material::drawParams() const
{
    DrawParams params;
    params.blend = mBlend;
    params.uvScale = mTextureScale;
    params.uvOffset = mTextureOffset;
    const int mainTex = Shader::MainTexId();
    const int colorId = Shader::ColorId();
    const int alphaId = Shader::AlphaId();
    const int rangeId = Shader::RangeId();
    const int factorId = Shader::FactorId();
    float alpha = 1.0f;
    for (const Property& property : mProperties) {
        if (property.id == mainTex && property.kind == Kind::Texture) {
            params.texture = property.texture.get();
        } else if (property.id == colorId && property.kind == Kind::Color) {
            params.tint = {property.value.x, property.value.y, property.value.z, property.value.w};
        } else if (property.id == alphaId && property.kind == Kind::Float) {
            alpha = property.value.x;
        } else if (property.id == rangeId && property.kind == Kind::Vector) {
            params.hasRange = true;
            params.range = property.value;
        } else if (property.id == factorId && property.kind == Kind::Float) {
            params.factor = property.value.x;
        }
    }
    // Applied after the loop because the colour and alpha entries can come in either order; a tint
    // alpha of 0.5 with an alpha of 0.4 gives 0.2.
    params.tint.a *= alpha;
    return params;
}

}  // namespace engine
