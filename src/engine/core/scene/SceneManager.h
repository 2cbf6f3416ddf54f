#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/Callback.h"
#include "engine/core/scene/Scene.h"

namespace engine {

// Scenes of the current engine by name. A scene is built by code (a builder run with the new scene
// active) or from a scene file among the assets (SceneFile). LoadScene replaces the loaded scene at
// the end of the frame: every object not kept with DontDestroyOnLoad is destroyed (OnDisable,
// OnDestroy), then the builder runs, then the scene-loaded listeners hear of it.
// Without an engine, calls log an error once and do nothing.
class SceneManager {
public:
    using Builder = std::function<void()>;
    using Listener = Callback<void(const Scene&)>;

    SceneManager() = delete;

    // A second registration of a name replaces the first.
    static void RegisterScene(std::string name, Builder builder);
    // The file is read (through the engine's JSON loader) each time the scene loads.
    static void RegisterSceneFile(std::string name, std::string resourcePath);
    static bool HasScene(std::string_view name);
    // Unknown names are logged as errors and change nothing; the last request of a frame wins.
    static void LoadScene(std::string_view name);

    static Scene GetActiveScene();
    // The loaded scenes, the persistent one not counted.
    static int sceneCount();
    // Invalid when out of range.
    static Scene GetSceneAt(int index);
    // The scene that holds the objects kept across loads.
    static Scene GetPersistentScene();

    static void AddSceneLoadedListener(Listener listener);
    static void RemoveSceneLoadedListener(const Listener& listener);
    static void AddSceneUnloadedListener(Listener listener);
    static void RemoveSceneUnloadedListener(const Listener& listener);
};

}  // namespace engine
