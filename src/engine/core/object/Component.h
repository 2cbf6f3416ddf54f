#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Routine.h"
#include "engine/core/object/Object.h"

namespace engine {

class Coroutine;
class GameObject;
class Transform;

// The frame hooks (Start, Update, LateUpdate) a component type overrides: the frame walks visit a
// component only for those it has.
enum class FrameHooks : std::uint8_t {
    None = 0,
    Start = 1,
    Update = 2,
    LateUpdate = 4,
    All = 7,
};

constexpr FrameHooks operator|(FrameHooks a, FrameHooks b)
{
    return static_cast<FrameHooks>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

constexpr bool HasHook(FrameHooks hooks, FrameHooks hook)
{
    return (static_cast<std::uint8_t>(hooks) & static_cast<std::uint8_t>(hook)) != 0;
}

// Behaviour attached to a GameObject. Components are made by GameObject::AddComponent (or by name
// from a scene file) and owned by their object; the constructor runs before the component belongs to
// an object, so set-up that needs gameObject() goes in Awake.
//
// Hooks, all empty by default, called by the engine:
// - Awake: once, when added to an active object, else at the object's first activation.
// - OnEnable / OnDisable: whenever the component becomes active and enabled, or stops being so.
// - Start: once, at the start of the first update phase after it became active and enabled,
//   before its first Update.
// - Update, LateUpdate: every frame while active and enabled (and started).
// - OnDestroy: when destroyed, only if Awake ran (after OnDisable, if it was enabled).
// - OnApplicationFocus: when the window gains (true) or loses (false) the input focus, after the
//   back end's events of a frame and before its Start and Update; every component not destroyed.
// - OnApplicationQuit: when the application quits, before the loop ends.
// An exception escaping a hook is logged as an error and the engine carries on.
//
// A type that leaves frame hooks out passes the ones it has to the constructor (the default is all
// three); a type derived from one that left some out passes on any of those it overrides.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return mGameObject; }
    Transform* transform() const;
    Engine* engine() const override;

    // A component shares its object's name.
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return mEnabled; }
    // Runs OnEnable or OnDisable when the change makes the component live or not.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Runs the routine's first step at once; later steps once per frame, after Update and before
    // LateUpdate. Refused (null, with a warning) while the object is inactive or the component is
    // destroyed. Routines stop when the component is destroyed or its object is deactivated.
    std::shared_ptr<Coroutine> StartCoroutine(Routine routine);
    // Only this component's own routines are stopped.
    void StopCoroutine(const std::shared_ptr<Coroutine>& routine);
    void StopAllCoroutines();

    // A scene file hands a component its "fields" object here, after adding it and before its Awake.
    // Answer false to reject the fields (the scene file's object is then skipped).
    // The default ignores them.
    virtual bool ApplyFields(const nlohmann::ordered_json& fields);

protected:
    explicit Component(FrameHooks hooks = FrameHooks::All);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class ObjectStore;
    friend class Engine;

    using Hook = void (Component::*)();

    // Calls a hook and logs (never passes on) an exception escaping it.
    void Invoke(Hook hook, const char* hookName);
    void Invoke(void (Component::*hook)(bool), bool value, const char* hookName);
    // Awake if it has not run, then OnEnable if the component is now active and enabled.
    void Activate();
    // OnDisable if it was live.
    void Deactivate();

    GameObject* mGameObject = nullptr;
    // Its place among its object's components: rises with each one attached, so a walk over the list
    // can find where it stood after hooks took components out.
    std::uint32_t mAttachOrder = 0;
    const FrameHooks mHooks;
    bool mEnabled = true;
    bool mAwoken = false;  // Awake has run (or is running)
    bool mLive = false;    // between OnEnable and OnDisable
    bool mStarted = false;
};

}  // namespace engine

// The member templates need the complete GameObject; it defines them.
#include "engine/core/object/GameObject.h"
