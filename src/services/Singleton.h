#pragma once

#include <atomic>
#include <mutex>
#include <typeinfo>

#include "base/Format.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/TypeName.h"
#include "services/ComponentUtil.h"

// Base of components of which one instance lives for the whole run and survives scene loads:
//
//     class TimeManager : public Singleton<TimeManager> { ... };
//     TimeManager* clock = TimeManager::Instance();
//
// Instance finds the T in the loaded scenes or creates an object carrying one. Once an instance of
// T has been destroyed, or the application quits, nothing is created any more: Instance and
// RawInstance answer the live instance or null, never a destroyed object. A second T made while
// one lives is logged as an error and the first stays the instance.
//
// Subclasses that override Awake or OnDestroy call these versions too.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance()
    {
        if (engine::Engine::Current() != nullptr && engine::Application::isQuitting()) sApplicationIsQuitting = true;
        if (sApplicationIsQuitting) return sInstance.Get();
        std::lock_guard lock(sLock);
        if (sInstance) return sInstance.Get();

        const auto found = engine::Object::FindObjectsOfType<T>();
        if (found.size() > 1) {
            LogMoreThanOne();
            sInstance = found.front();
        } else if (found.empty()) {
            // The new component's Awake stores it and keeps it across scene loads.
            engine::GameObject* host = ComponentUtil::CreateSceneObject(engine::TypeName(typeid(T)));
            if (host != nullptr) {
                T* created = host->AddComponent<T>();
                if (!sInstance) sInstance = created;
            }
        } else {
            sInstance = found.front();
            engine::Log::Info(Format("[Singleton] {0} Using instance of already created {1}!",
                                     engine::TypeName(typeid(T)), found.front()->gameObject()->name()));
        }
        return sInstance.Get();
    }

    // The live instance, never creating one.
    static T* RawInstance() { return sInstance.Get(); }

    static bool ApplicationIsQuit() { return sApplicationIsQuitting; }

    // Forgets the instance and the quitting mark of this T.
    static void ResetForTest()
    {
        std::lock_guard lock(sLock);
        sInstance.Reset();
        sApplicationIsQuitting = false;
    }

protected:
    Singleton() = default;

    void Awake() override
    {
        T* self = static_cast<T*>(this);
        if (sInstance && sInstance.Get() != self) {
            LogMoreThanOne();
            return;
        }
        sInstance = self;
        engine::Object::DontDestroyOnLoad(gameObject());
    }

    // Any T destroyed ends the creation of new ones.
    void OnDestroy() override { sApplicationIsQuitting = true; }

    void OnApplicationQuit() override { sApplicationIsQuitting = true; }

private:
    static void LogMoreThanOne()
    {
        engine::Log::Error(
            Format("[Singleton] Something went really wrong - there should never be more than 1 "
                   "singleton: {0}! Reopenning the scene might fix it.",
                   engine::TypeName(typeid(T))));
    }

    static inline engine::Ref<T> sInstance;
    // Recursive: T's Awake runs inside Instance and may ask for other instances, or this one.
    static inline std::recursive_mutex sLock;
    static inline std::atomic<bool> sApplicationIsQuitting = false;
};
