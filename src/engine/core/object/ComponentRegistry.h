#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Component types by name, so scene files can add them: ComponentRegistry::Register<Foo>("Foo").
// "Transform" is known from the start and names an object's own transform (nothing is added).
//
// A type declares the fields its ApplyFields reads (a type that reads none declares nothing), so
// the template reader refuses a field the component would drop without a word.
class ComponentRegistry {
public:
    // Adds a component of the registered type to the object and answers it (null when refused).
    using Factory = std::function<Component*(GameObject&)>;
    using Fields = std::vector<std::string_view>;

    ComponentRegistry() = delete;

    template <class T>
    requires(std::is_base_of_v<Component, T>&& std::is_default_constructible_v<T>) static bool Register(
        std::string name, const Fields& fields = {});
    // Refused (false, logged) for an empty name or no factory. A second registration of a name
    // replaces the first, with a warning.
    static bool RegisterFactory(std::string name, Factory factory, const Fields& fields = {});
    // A base type's fields with a derived type's own.
    static Fields With(const Fields& base, std::initializer_list<std::string_view> own);
    // The fields the type declares, in declaration order (empty for an unknown type).
    static std::vector<std::string> DeclaredFields(std::string_view name);
    static bool DeclaresField(std::string_view name, std::string_view field);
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
    std::string name, const Fields& fields)
{
    return RegisterFactory(
        std::move(name), [](GameObject& object) -> Component* { return object.AddComponent<T>(); }, fields);
}

}  // namespace engine
