/*
 * Forwards static calls to the scene store of the current engine and keeps no state of its own.
 * Registration stores a builder under a name, and LoadScene later asks for that name, so a scene
 * has to be registered first. Queries made without an engine answer false, zero or an invalid
 * Scene.
 */
#include "engine/core/scene/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/scene/SceneFile.h"

namespace engine {

void SceneManager::RegisterScene(std::string name, Builder builder)
{
    if (Engine* engine = Engine::CurrentOrLog("SceneManager.RegisterScene")) {
        engine->scenes().Register(std::move(name), std::move(builder));
    }
}

void SceneManager::RegisterSceneFile(std::string name, std::string resourcePath)
{
    Engine* engine = Engine::CurrentOrLog("SceneManager.RegisterSceneFile");
    if (engine == nullptr) return;
    // The builder runs later, possibly many times, so it owns its copy of the path. It holds the
    // engine as a plain pointer, and asks for the JSON loader only when it runs. The roots Load
    // returns are not needed, as the objects are built into the active scene.
    engine->scenes().Register(
        std::move(name), [engine, path = std::move(resourcePath)] { SceneFile::Load(path, engine->jsonLoader()); });
}

bool SceneManager::HasScene(std::string_view name)
{
    Engine* engine = Engine::CurrentOrLog("SceneManager.HasScene");
    // False can also mean that there is no engine, not only that the name is unknown.
    return engine != nullptr && engine->scenes().IsRegistered(name);
}

void SceneManager::LoadScene(std::string_view name)
{
    if (Engine* engine = Engine::CurrentOrLog("SceneManager.LoadScene")) engine->scenes().RequestLoad(name);
}

Scene SceneManager::GetActiveScene()
{
    Engine* engine = Engine::CurrentOrLog("SceneManager.GetActiveScene");
    return engine != nullptr ? engine->scenes().active() : Scene();
}

int SceneManager::sceneCount()
{
    Engine* engine = Engine::CurrentOrLog("SceneManager.sceneCount");
    return engine != nullptr ? static_cast<int>(engine->scenes().loaded().size()) : 0;
}

Scene SceneManager::GetSceneAt(int index)
{
    Engine* engine = Engine::CurrentOrLog("SceneManager.GetSceneAt");
    if (engine == nullptr) return Scene();
    // One list serves both the range check and the read, so the two agree.
    const auto scenes = engine->scenes().loaded();
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With
    // two scenes loaded, 0 and 1 are accepted.
    if (index < 0 || index >= static_cast<int>(scenes.size())) return Scene();
    return scenes[static_cast<std::size_t>(index)];
}

Scene SceneManager::GetPersistentScene()
{
    Engine* engine = Engine::CurrentOrLog("SceneManager.GetPersistentScene");
    return engine != nullptr ? engine->scenes().persistent() : Scene();
}

void SceneManager::AddSceneLoadedListener(Listener listener)
{
    if (Engine* engine = Engine::CurrentOrLog("SceneManager.AddSceneLoadedListener")) {
        engine->scenes().AddLoadedListener(std::move(listener));
    }
}

void SceneManager::RemoveSceneLoadedListener(const Listener& listener)
{
    if (Engine* engine = Engine::CurrentOrLog("SceneManager.RemoveSceneLoadedListener")) {
        engine->scenes().RemoveLoadedListener(listener);
    }
}

void SceneManager::AddSceneUnloadedListener(Listener listener)
{
    if (Engine* engine = Engine::CurrentOrLog("SceneManager.AddSceneUnloadedListener")) {
        engine->scenes().AddUnloadedListener(std::move(listener));
    }
}

void SceneManager::RemoveSceneUnloadedListener(const Listener& listener)
{
    if (Engine* engine = Engine::CurrentOrLog("SceneManager.RemoveSceneUnloadedListener")) {
        engine->scenes().RemoveUnloadedListener(listener);
    }
}

}  // namespace engine
