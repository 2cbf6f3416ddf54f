/*
 * Keeps a process-wide table of binders keyed by type name and method name, and uses it to turn
 * such a pair into a callback on one of an object's components. The mutex guards the table alone:
 * Bind copies the binder out and runs it unlocked.
 */
#include "engine/core/object/ComponentMethods.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, ComponentMethods::Binder, std::less<>> binders;
};

Registry& State()
{
    // Made on first use and never deleted, so it is usable during static initialization and
    // shutdown alike.
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

bool ComponentMethods::RegisterBinder(std::string typeName, std::string method, Binder binder)
{
    if (typeName.empty() || method.empty() || !binder) {
        Log::Error("ComponentMethods.Register: an operation needs a type name, a name and a binder");
        return false;
    }
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    registry.binders.insert_or_assign({std::move(typeName), std::move(method)}, std::move(binder));
    return true;
}

bool ComponentMethods::IsRegistered(std::string_view typeName, std::string_view method)
{
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    return registry.binders.find(std::pair<std::string, std::string>(typeName, method)) != registry.binders.end();
}

Callback<void()> ComponentMethods::Bind(const GameObject& object, std::string_view typeName, std::string_view method,
                                        Component** boundTo)
{
    Binder binder;
    {
        // This scope ends the lock before the binder runs; a binder that used the registry would
        // otherwise lock the same non-recursive mutex twice.
        Registry& registry = State();
        std::lock_guard lock(registry.mutex);
        const auto it = registry.binders.find(std::pair<std::string, std::string>(typeName, method));
        if (it == registry.binders.end()) return {};
        binder = it->second;
    }
    for (Component* component : object.components()) {
        Callback<void()> bound = binder(*component);
        // An empty callback means the component is not of the registered type. The first match
        // wins, so a second component of that type is not bound.
        if (!bound) continue;
        // Written only on success; otherwise the caller's pointer keeps its value.
        if (boundTo != nullptr) *boundTo = component;
        return bound;
    }
    return {};
}

}  // namespace engine
