/*
 * Runs a component's life cycle and forwards its identity queries to the GameObject it belongs to.
 * Activate, Deactivate and SetEnabled share the awoken, enabled and live flags, which keep
 * OnEnable and OnDisable paired and Awake single. Hooks called through Invoke pass through one
 * guard that logs exceptions. Coroutines are handed to the engine's routine runner with this
 * component as their owner.
 */
#include "engine/core/object/Component.h"

#include <exception>
#include <typeinfo>

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/object/TypeName.h"

namespace engine {

Component::Component(FrameHooks hooks) : mHooks(hooks) {}

Component::~Component() = default;

Transform* Component::transform() const
{
    return mGameObject != nullptr ? mGameObject->transform() : nullptr;
}

Engine* Component::engine() const
{
    return mGameObject != nullptr ? mGameObject->engine() : nullptr;
}

const std::string& Component::name() const
{
    return mGameObject != nullptr ? mGameObject->name() : Object::name();
}

void Component::SetName(std::string name)
{
    if (mGameObject != nullptr)
        mGameObject->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

const std::string& Component::tag() const
{
    // Static because the function returns a reference, which must outlive the call when there is
    // no object to ask.
    static const std::string kUntagged = GameObject::kUntagged;
    return mGameObject != nullptr ? mGameObject->tag() : kUntagged;
}

bool Component::CompareTag(std::string_view tag) const
{
    return this->tag() == tag;
}

void Component::SetEnabled(bool enabled)
{
    if (mEnabled == enabled) return;
    // Stored before the checks below, so a component without an object still remembers the setting
    // for a later Activate.
    mEnabled = enabled;
    if (mGameObject == nullptr || IsDestroyed() || IsBeingDestroyed()) return;
    if (enabled) {
        // Before Awake has run nothing is called here; Activate runs Awake first and then reads
        // the enabled flag.
        if (mAwoken && mGameObject->activeInHierarchy() && !mLive) {
            mLive = true;
            Invoke(&Component::OnEnable, "OnEnable");
        }
    } else {
        Deactivate();
    }
}

bool Component::isActiveAndEnabled() const
{
    return mEnabled && mGameObject != nullptr && mGameObject->activeInHierarchy() && !IsDestroyed();
}

std::shared_ptr<Coroutine> Component::StartCoroutine(Routine routine)
{
    Engine* owner = engine();
    // A null engine also covers a missing object, so mGameObject can be used without a check
    // further down.
    if (owner == nullptr || IsDestroyed() || IsBeingDestroyed()) {
        Log::Warning("StartCoroutine: " + TypeName(typeid(*this)) + " is destroyed; the routine was not started");
        return nullptr;
    }
    if (!mGameObject->activeInHierarchy()) {
        Log::Warning("StartCoroutine: '" + name() + "' is inactive; the routine of " + TypeName(typeid(*this)) +
                     " was not started");
        return nullptr;
    }
    return owner->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const std::shared_ptr<Coroutine>& routine)
{
    Engine* owner = engine();
    // The owner check keeps one component from stopping another's routine through a shared handle.
    if (owner != nullptr && routine != nullptr && routine->owner() == this) owner->routines().Stop(routine);
}

void Component::StopAllCoroutines()
{
    if (Engine* owner = engine()) owner->routines().StopAllOf(this);
}

bool Component::ApplyFields(const nlohmann::ordered_json&)
{
    return true;
}

namespace {

template <class Call>
void Guarded(const Component& component, const char* hookName, Call call)
{
    // By the time the exception is caught the flags set before the hook stay set, so a failed
    // Awake is not tried again. The typeid of a reference names the derived type, not Component.
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(TypeName(typeid(component)) + "." + hookName + " on '" + component.name() +
                   "' failed: " + error.what());
    } catch (...) {
        Log::Error(TypeName(typeid(component)) + "." + hookName + " on '" + component.name() + "' failed");
    }
}

}  // namespace

void Component::Invoke(Hook hook, const char* hookName)
{
    Guarded(*this, hookName, [this, hook] { (this->*hook)(); });
}

void Component::Invoke(void (Component::*hook)(bool), bool value, const char* hookName)
{
    Guarded(*this, hookName, [this, hook, value] { (this->*hook)(value); });
}

void Component::Activate()
{
    if (!mAwoken) {
        // Set before the call, so an activation triggered from inside Awake does not run it a
        // second time.
        mAwoken = true;
        Invoke(&Component::Awake, "Awake");
    }
    // Tested after Awake, which may have disabled, deactivated or destroyed the component: an
    // Awake that calls SetEnabled(false) gets no OnEnable.
    if (mEnabled && !mLive && mGameObject != nullptr && mGameObject->activeInHierarchy() && !IsDestroyed() &&
        !IsBeingDestroyed()) {
        mLive = true;
        Invoke(&Component::OnEnable, "OnEnable");
    }
}

void Component::Deactivate()
{
    if (!mLive) return;
    // Cleared first, so a hook that disables the component again returns at the check above
    // instead of repeating OnDisable.
    mLive = false;
    Invoke(&Component::OnDisable, "OnDisable");
}

}  // namespace engine
