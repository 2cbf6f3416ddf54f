#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/scene/Scene.h"

namespace engine {

class Transform;

// An object of the scene: a name, a tag, a layer, an active flag, a Transform and components.
// Created by Create into the active scene; the engine owns it (and it owns its components, in the
// order they were added, the Transform first). Destroying an object destroys its children.
class GameObject final : public Object {
public:
    static constexpr const char* kUntagged = "Untagged";

    // Into the active scene of the current engine, active, at the origin. Null (logged) without an engine.
    static GameObject* Create(std::string name = "GameObject");
    // The same with a derived transform (a layout node) in place of the plain Transform.
    template <class TTransform>
    requires std::is_default_constructible_v<TTransform>
    static GameObject* CreateWith(std::string name)
    {
        return CreateWithTransform(std::move(name), std::make_unique<TTransform>());
    }

    // The first object active in the hierarchy with that name. A path ("a/b") names an object by its
    // parents, nearest last; a leading "/" asks for the first name to be a root.
    static GameObject* Find(std::string_view nameOrPath);
    // Active objects only.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    Engine* engine() const override { return mEngine; }
    Transform* transform() const { return mTransform; }
    Scene scene() const;

    const std::string& tag() const { return mTag; }
    // An empty tag means "Untagged".
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return mTag == tag; }
    int layer() const { return mLayer; }
    // 0..31; other values are refused with an error.
    void SetLayer(int layer);

    // The editor's static mark; kept for callers, the renderer draws static objects like others.
    bool isStatic() const { return mStatic; }
    void SetStatic(bool isStatic) { mStatic = isStatic; }

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    // Runs OnEnable / OnDisable of the affected components, children included; the first activation
    // runs the Awake of components added while the object was inactive.
    void SetActive(bool active);

    // On an active object runs the component's Awake then OnEnable before returning. Null (logged) on
    // an object being destroyed, or for a second Transform.
    template <class T, class... A>
    T* AddComponent(A&&... args);
    // Takes a component made elsewhere (the component registry); null when refused.
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object and its descendants, depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Live components in add order, the Transform first.
    std::vector<Component*> components() const;
    // Whether test answers true for a live component, asked in add order (nothing allocated).
    template <class F>
    bool AnyComponent(F&& test) const
    {
        for (const auto& component : mComponents) {
            if (!component->IsDestroyed() && test(*component)) return true;
        }
        return false;
    }

private:
    friend class ObjectStore;
    friend class Transform;
    friend class SceneStore;
    friend class Object;

    GameObject(Engine& engine, std::string name);

    static GameObject* CreateWithTransform(std::string name, std::unique_ptr<Transform> transform);
    bool CanTakeComponents() const;
    static void RefuseSecondTransform();
    // Recomputes activeInHierarchy from the parent and runs the hooks of what changed.
    void RefreshActive();
    void SetSceneHandle(int handle);
    GameObject* parentObject() const;
    // This object and its descendants in depth-first child order; without includeInactive, only those
    // active in the hierarchy.
    void CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const;

    Engine* mEngine = nullptr;
    Transform* mTransform = nullptr;
    std::vector<std::unique_ptr<Component>> mComponents;
    std::uint32_t mNextAttachOrder = 0;
    std::string mTag = kUntagged;
    int mLayer = 0;
    bool mStatic = false;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    int mSceneHandle = 0;
};

template <class T, class... A>
T* GameObject::AddComponent(A&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    if constexpr (std::is_base_of_v<Transform, T>) {
        RefuseSecondTransform();
        return nullptr;
    } else {
        if (!CanTakeComponents()) return nullptr;
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* added = component.get();
        return AttachComponent(std::move(component)) != nullptr ? added : nullptr;
    }
}

template <class T>
T* GameObject::GetComponent() const
{
    for (const auto& component : mComponents) {
        if (component->IsDestroyed()) continue;
        if (T* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> result;
    for (const auto& component : mComponents) {
        if (component->IsDestroyed()) continue;
        if (T* match = dynamic_cast<T*>(component.get())) result.push_back(match);
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<GameObject*> objects;
    CollectSubtree(objects, includeInactive);
    for (GameObject* object : objects) {
        if (T* match = object->GetComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<GameObject*> objects;
    CollectSubtree(objects, includeInactive);
    std::vector<T*> result;
    for (GameObject* object : objects) {
        for (T* match : object->GetComponents<T>()) result.push_back(match);
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const
{
    for (const GameObject* object = this; object != nullptr; object = object->parentObject()) {
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (T* match = object->GetComponent<T>()) return match;
    }
    return nullptr;
}

// --- Component's forwarding templates ---

template <class T>
T* Component::GetComponent() const
{
    return mGameObject != nullptr ? mGameObject->GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> Component::GetComponents() const
{
    return mGameObject != nullptr ? mGameObject->GetComponents<T>() : std::vector<T*>{};
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return mGameObject != nullptr ? mGameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return mGameObject != nullptr ? mGameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const
{
    return mGameObject != nullptr ? mGameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine

// Callers of transform() expect the whole Transform.
#include "engine/core/object/Transform.h"
