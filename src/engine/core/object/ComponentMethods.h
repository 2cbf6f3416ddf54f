#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/Callback.h"
#include "engine/core/object/Component.h"

namespace engine {

// Named operations of component types, so templates can bind an event (a button's click) to
// "OnClickOKBtn" of the window's component: ComponentMethods::Register<UIConfirmation>(
// "UIConfirmation", "OnClickOKBtn", &UIConfirmation::OnClickOKBtn). Operations take no argument.
class ComponentMethods {
public:
    // Answers a callback on the component when it is of the registered type, else an empty one.
    using Binder = std::function<Callback<void()>(Component&)>;

    ComponentMethods() = delete;

    template <class T, class C>
    requires(std::is_base_of_v<Component, T>&& std::is_base_of_v<C, T>) static bool Register(std::string typeName,
                                                                                             std::string method,
                                                                                             void (C::*operation)())
    {
        return RegisterBinder(std::move(typeName), std::move(method), [operation](Component& component) {
            T* typed = dynamic_cast<T*>(&component);
            return typed != nullptr ? Callback<void()>(typed, operation) : Callback<void()>();
        });
    }
    // Refused (false, logged) for an empty name or binder; a second registration replaces the first.
    static bool RegisterBinder(std::string typeName, std::string method, Binder binder);
    static bool IsRegistered(std::string_view typeName, std::string_view method);
    // The operation on the component of that type among the object's components; empty when the
    // operation is unknown or the object has no such component.
    static Callback<void()> Bind(const GameObject& object, std::string_view typeName, std::string_view method,
                                 Component** boundTo = nullptr);
};

}  // namespace engine
