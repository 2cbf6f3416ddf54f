/*
 * Registers the rendering component types under their string names, once per process. Calls to
 * Register that arrive together wait for the first to finish, and later ones return without doing
 * anything.
 */
#include "engine/core/RenderComponents.h"

#include <mutex>

#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/dev/RenderMeshTexCtrl.h"

namespace engine {

void RenderComponents::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ComponentRegistry::Register<Camera>("Camera");
        ComponentRegistry::Register<MeshFilter>("MeshFilter");
        ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
        ComponentRegistry::Register<RenderMeshTexCtrl>("RenderMeshTexCtrl");
    });
}

}  // namespace engine
