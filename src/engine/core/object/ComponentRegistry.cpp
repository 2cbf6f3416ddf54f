#include "engine/core/object/ComponentRegistry.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/object/Transform.h"

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
};

Registry& State()
{
    static Registry* registry = [] {
        auto* made = new Registry();
        made->factories.emplace("Transform", [](GameObject& object) -> Component* { return object.transform(); });
        return made;
    }();
    return *registry;
}

}  // namespace

bool ComponentRegistry::RegisterFactory(std::string name, Factory factory)
{
    if (name.empty() || !factory) {
        Log::Error("ComponentRegistry.Register: a component type needs a name and a factory");
        return false;
    }
    bool replaced = false;
    {
        Registry& registry = State();
        std::lock_guard lock(registry.mutex);
        auto [it, added] = registry.factories.insert_or_assign(name, std::move(factory));
        replaced = !added;
    }
    if (replaced) Log::Warning("ComponentRegistry.Register: '" + name + "' was registered before; replaced");
    return true;
}

bool ComponentRegistry::Unregister(std::string_view name)
{
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.factories.find(name);
    if (it == registry.factories.end()) return false;
    registry.factories.erase(it);
    return true;
}

bool ComponentRegistry::IsRegistered(std::string_view name)
{
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    return registry.factories.find(name) != registry.factories.end();
}

Component* ComponentRegistry::Add(GameObject& object, std::string_view name)
{
    Factory factory;
    {
        Registry& registry = State();
        std::lock_guard lock(registry.mutex);
        const auto it = registry.factories.find(name);
        if (it == registry.factories.end()) return nullptr;
        factory = it->second;
    }
    // Outside the lock: the component's Awake may register more types.
    return factory(object);
}

std::vector<std::string> ComponentRegistry::Names()
{
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    std::vector<std::string> names;
    for (const auto& [name, factory] : registry.factories) names.push_back(name);
    return names;
}

}  // namespace engine
