/*
 * Answers questions about a scene handle by asking the current engine each time; without an
 * engine, or with handle 0, it is not loaded and has no roots.
 */
#include "engine/core/scene/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

bool Scene::isLoaded() const
{
    Engine* engine = Engine::Current();
    return engine != nullptr && mHandle != 0 && engine->scenes().IsLoaded(mHandle);
}

int Scene::rootCount() const
{
    return static_cast<int>(GetRootGameObjects().size());
}

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    Engine* engine = Engine::Current();
    if (engine == nullptr || mHandle == 0) return {};
    return engine->scenes().Roots(mHandle);
}

}  // namespace engine
