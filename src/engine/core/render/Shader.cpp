/*
 * Hands out one shader per name and one integer per property name, creating either on first
 * request. Both tables sit behind one mutex and are never trimmed, so returned pointers and ids
 * stay usable while the registry exists.
 */
#include "engine/core/render/Shader.h"

#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    // Owning through unique_ptr keeps each shader's address fixed. The transparent comparator lets
    // find take a string_view without building a string.
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    std::map<std::string, int, std::less<>> propertyIds;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

}  // namespace

Shader::Shader(std::string name) : mName(std::move(name))
{
    // The match is case-sensitive and may fall anywhere in the name.
    if (mName.find("Additive") != std::string::npos) mDefaultBlend = BlendMode::Additive;
}

const Shader* Shader::Find(std::string_view name)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.shaders.find(name);
    if (found != registry.shaders.end()) return found->second.get();
    auto shader = std::make_unique<Shader>(std::string(name));
    const Shader* result = shader.get();
    registry.shaders.emplace(std::string(name), std::move(shader));
    return result;
}

const Shader* Shader::Default()
{
    static const Shader* shader = Find("Unlit/Transparent");
    return shader;
}

int Shader::PropertyToID(std::string_view name)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.propertyIds.find(name);
    if (found != registry.propertyIds.end()) return found->second;
    // Ids count up from 1: after three names the next gets 4. Nothing is removed, so the size
    // never yields an id twice.
    const int id = static_cast<int>(registry.propertyIds.size()) + 1;
    registry.propertyIds.emplace(std::string(name), id);
    return id;
}

int Shader::MainTexId()
{
    // The static keeps the id, so later calls skip the registry lock and lookup.
    static const int id = PropertyToID("_MainTex");
    return id;
}

int Shader::ColorId()
{
    static const int id = PropertyToID("_Color");
    return id;
}

int Shader::AlphaId()
{
    static const int id = PropertyToID("_Alpha");
    return id;
}

int Shader::RangeId()
{
    static const int id = PropertyToID("_Range");
    return id;
}

int Shader::FactorId()
{
    static const int id = PropertyToID("_Factor");
    return id;
}

}  // namespace engine
