/*
 * Builds sprite atlases from JSON and shares them by path. Load looks in a mutex-guarded cache
 * first, then reads the document through the current engine's loader and hands it to FromJson,
 * which checks it entry by entry and returns either a complete atlas or null. The cache holds weak
 * references, so callers must keep the atlas they get. Lookups by name read the two maps,
 * rectangles and borders, that FromJson fills.
 */
#include "engine/core/ui/UIAtlas.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Cache {
    std::mutex mutex;
    // An entry whose atlas has died stays until a later load of that path overwrites it.
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::weak_ptr<UIAtlas>, std::less<>> atlases;
};

Cache& Shared()
{
    // Never deleted, so the cache stays usable for code that runs during static destruction.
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
            // lock() gives null once the last owner has let go, and the path is then loaded
            // afresh.
            if (auto atlas = it->second.lock()) return atlas;
        }
    }
    // The mutex is not held from here until the atlas is stored: slow reading does not hold up
    // other loads, and a loader that calls Load itself does not deadlock.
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
    // A texture passed in takes precedence, and the "texture" field is then neither required nor
    // checked.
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
    // A description without sprites is valid and gives an atlas with just its texture.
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
            // The range is tested as 64-bit before the narrowing to int below, so 4294967296 is
            // refused here and cannot wrap to 0.
            if (value == sprite.end() || !value->is_number_integer() || value->get<std::int64_t>() < 0 ||
                value->get<std::int64_t>() > 65536) {
                Log::Error(at + "." + keys[k] + ": expected a whole number of pixels in 0..65536");
                return nullptr;
            }
            values[k] = value->get<int>();
        }
        const std::string spriteName = sprite["name"].get<std::string>();
        // When a name occurs twice, the later rectangle replaces the earlier one.
        atlas->AddSprite(spriteName, {values[0], values[1], values[2], values[3]});
        if (const auto border = sprite.find("border"); border != sprite.end()) {
            const auto whole = [](const nlohmann::ordered_json& v) {
                return v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 65536;
            };
            if (!border->is_array() || border->size() != 4 || !std::all_of(border->begin(), border->end(), whole)) {
                Log::Error(at + ".border: expected [left, bottom, right, top] in whole pixels");
                return nullptr;
            }
            const int left = (*border)[0].get<int>();
            const int bottom = (*border)[1].get<int>();
            const int right = (*border)[2].get<int>();
            const int top = (*border)[3].get<int>();
            // Opposite margins may meet but not overlap: in a sprite 64 pixels wide, 32 + 32
            // passes and 40 + 30 fails. With each margin at most 65536, the sums cannot overflow.
            if (left + right > values[2] || bottom + top > values[3]) {
                Log::Error(at + ".border: the margins " + border->dump() + " do not fit the sprite's " +
                           std::to_string(values[2]) + " x " + std::to_string(values[3]) + " pixels");
                return nullptr;
            }
            atlas->SetBorder(spriteName, Vector4(static_cast<float>(left), static_cast<float>(bottom),
                                                 static_cast<float>(right), static_cast<float>(top)));
        }
    }
    return atlas;
}

Vector4 UIAtlas::GetBorder(std::string_view name) const
{
    const auto it = mBorders.find(name);
    // An unknown sprite name gives the same zero margins as a sprite without a border.
    return it == mBorders.end() ? Vector4() : it->second;
}

const RectInt* UIAtlas::GetSprite(std::string_view name) const
{
    const auto it = mSprites.find(name);
    // The pointer leads into the map, whose nodes stay in place when other sprites are added, so
    // it holds while the atlas lives.
    return it == mSprites.end() ? nullptr : &it->second;
}

}  // namespace engine
