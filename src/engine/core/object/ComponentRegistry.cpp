/*
 * Maps type names to a factory and a list of declared field names, in one table shared by the
 * whole process. Registration fills it, Add looks a factory up and runs it on an object, and the
 * field queries read the declarations. Each access to the table takes the mutex, while logging and
 * factories run after it is released. Results are copies, so they stay valid when an entry is
 * later replaced or removed.
 */
#include "engine/core/object/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/object/Transform.h"

namespace engine {

namespace {

struct Entry {
    ComponentRegistry::Factory factory;
    // Owned copies, because the caller's Fields are only views whose text may not outlive the
    // registration.
    std::vector<std::string> fields;
};

struct Registry {
    std::mutex mutex;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, Entry, std::less<>> factories;
};

Registry& State()
{
    // The initializer runs once, on first use, so Transform is present before any other
    // registration. The table is never deleted and stays usable during shutdown.
    static Registry* registry = [] {
        auto* made = new Registry();
        // Answers the transform the object already has, so adding it by name creates no second
        // one.
        made->factories.emplace("Transform", Entry{[](GameObject& object) -> Component* { return object.transform(); },
                                                   {"localPosition", "localEulerAngles", "localScale"}});
        return made;
    }();
    return *registry;
}

}  // namespace

bool ComponentRegistry::RegisterFactory(std::string name, Factory factory, const Fields& fields)
{
    if (name.empty() || !factory) {
        Log::Error("ComponentRegistry.Register: a component type needs a name and a factory");
        return false;
    }
    bool replaced = false;
    {
        Registry& registry = State();
        std::lock_guard lock(registry.mutex);
        // The name is copied, not moved, as the warning below still needs it. Replacing swaps the
        // factory and the fields together, so no old field declarations remain.
        auto [it, added] = registry.factories.insert_or_assign(
            name, Entry{std::move(factory), std::vector<std::string>(fields.begin(), fields.end())});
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

ComponentRegistry::Fields ComponentRegistry::With(const Fields& base, std::initializer_list<std::string_view> own)
{
    Fields fields = base;
    // Appends without removing duplicates: a base of {a, b} with own {c} gives {a, b, c}. The
    // result still holds views, so the text behind both lists must live until it is registered.
    fields.insert(fields.end(), own.begin(), own.end());
    return fields;
}

std::vector<std::string> ComponentRegistry::DeclaredFields(std::string_view name)
{
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.factories.find(name);
    return it == registry.factories.end() ? std::vector<std::string>{} : it->second.fields;
}

bool ComponentRegistry::DeclaresField(std::string_view name, std::string_view field)
{
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.factories.find(name);
    // An unknown type and an undeclared field both answer false; IsRegistered tells them apart.
    if (it == registry.factories.end()) return false;
    const std::vector<std::string>& fields = it->second.fields;
    return std::find(fields.begin(), fields.end(), field) != fields.end();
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
        // Copied so that the call below does not depend on the entry, which may be replaced or
        // erased once the lock is gone.
        factory = it->second.factory;
    }
    // Outside the lock: the component's Awake may register more types.
    return factory(object);
}

std::vector<std::string> ComponentRegistry::Names()
{
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    std::vector<std::string> names;
    // The map iterates in key order, which is what sorts the result.
    for (const auto& [name, factory] : registry.factories) names.push_back(name);
    return names;
}

}  // namespace engine
