#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Component types by name, so scene files can add them: ComponentRegistry::Register<Foo>("Foo").
// "Transform" is known from the start and names an object's own transform (nothing is added).
class ComponentRegistry {
public:
    // Adds a component of the registered type to the object and answers it (null when refused).
    using Factory = std::function<Component*(GameObject&)>;

    ComponentRegistry() = delete;

    template <class T>
    requires(std::is_base_of_v<Component, T>&& std::is_default_constructible_v<T>) static bool Register(
        std::string name);
    // Refused (false, logged) for an empty name or no factory. A second registration of a name
    // replaces the first, with a warning.
    static bool RegisterFactory(std::string name, Factory factory);
    static bool Unregister(std::string_view name);
    static bool IsRegistered(std::string_view name);
    // Null for an unknown name (not logged: the caller knows the context).
    static Component* Add(GameObject& object, std::string_view name);
    // Sorted.
    static std::vector<std::string> Names();
};

}  // namespace engine

#include "engine/core/object/GameObject.h"

namespace engine {

template <class T>
requires(std::is_base_of_v<Component, T>&& std::is_default_constructible_v<T>) bool ComponentRegistry::Register(
    std::string name)
{
    return RegisterFactory(std::move(name), [](GameObject& object) -> Component* { return object.AddComponent<T>(); });
}

}  // namespace engine
