#include "engine/core/ui/UIAtlas.h"

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<UIAtlas>, std::less<>> atlases;
};

Cache& Shared()
{
    static Cache* cache = new Cache();
    return *cache;
}

}  // namespace

std::shared_ptr<UIAtlas> UIAtlas::Load(std::string_view path)
{
    {
        Cache& cache = Shared();
        std::lock_guard lock(cache.mutex);
        if (const auto it = cache.atlases.find(path); it != cache.atlases.end()) {
            if (auto atlas = it->second.lock()) return atlas;
        }
    }
    Engine* engine = Engine::CurrentOrLog("UIAtlas.Load");
    if (engine == nullptr || !engine->jsonLoader()) return nullptr;
    std::optional<nlohmann::ordered_json> document;
    try {
        document = engine->jsonLoader()(path);
    } catch (const std::exception& error) {
        Log::Error(std::string(path) + ": the atlas cannot be read: " + error.what());
        return nullptr;
    }
    if (!document) {
        Log::Error(std::string(path) + ": the atlas cannot be read");
        return nullptr;
    }
    auto atlas = FromJson(*document, path);
    if (atlas == nullptr) return nullptr;
    Cache& cache = Shared();
    std::lock_guard lock(cache.mutex);
    cache.atlases[std::string(path)] = atlas;
    return atlas;
}

std::shared_ptr<UIAtlas> UIAtlas::FromJson(const nlohmann::ordered_json& json, std::string_view name,
                                           std::shared_ptr<Texture2D> texture)
{
    const std::string where(name);
    if (!json.is_object()) {
        Log::Error(where + ": an atlas is a JSON object");
        return nullptr;
    }
    if (texture == nullptr) {
        const auto path = json.find("texture");
        if (path == json.end() || !path->is_string()) {
            Log::Error(where + ": texture: expected the path of the atlas image");
            return nullptr;
        }
        texture = Texture2D::Load(path->get<std::string>());
        if (texture == nullptr) {
            Log::Error(where + ": texture: '" + path->get<std::string>() + "' cannot be loaded");
            return nullptr;
        }
    }
    auto atlas = std::make_shared<UIAtlas>(where, std::move(texture));
    const auto sprites = json.find("sprites");
    if (sprites == json.end()) return atlas;
    if (!sprites->is_array()) {
        Log::Error(where + ": sprites: expected an array");
        return nullptr;
    }
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        const auto& sprite = (*sprites)[i];
        const std::string at = where + ": sprites[" + std::to_string(i) + "]";
        if (!sprite.is_object() || !sprite.contains("name") || !sprite["name"].is_string()) {
            Log::Error(at + ": expected {\"name\", \"x\", \"y\", \"width\", \"height\"}");
            return nullptr;
        }
        int values[4] = {};
        const char* keys[4] = {"x", "y", "width", "height"};
        for (int k = 0; k < 4; ++k) {
            const auto value = sprite.find(keys[k]);
            if (value == sprite.end() || !value->is_number_integer() || value->get<std::int64_t>() < 0 ||
                value->get<std::int64_t>() > 65536) {
                Log::Error(at + "." + keys[k] + ": expected a whole number of pixels in 0..65536");
                return nullptr;
            }
            values[k] = value->get<int>();
        }
        atlas->AddSprite(sprite["name"].get<std::string>(), {values[0], values[1], values[2], values[3]});
    }
    return atlas;
}

const RectInt* UIAtlas::GetSprite(std::string_view name) const
{
    const auto it = mSprites.find(name);
    return it == mSprites.end() ? nullptr : &it->second;
}

}  // namespace engine
