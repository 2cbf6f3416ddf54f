/*
 * Registers the drawing component types under fixed names, two of them with a list of field names.
 */
#include "engine/core/render/RenderComponents.h"

#include <mutex>

#include "engine/core/dev/RenderMeshTexCtrl.h"
#include "engine/core/object/ComponentRegistry.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/MeshRenderer.h"

namespace engine {

void RenderComponents::Register()
{
    static std::once_flag once;
    // Threads that arrive during the first registration wait here until it is complete. If it
    // throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        ComponentRegistry::Register<Camera>(
            "Camera", {"orthographicSize", "aspect", "depth", "nearClipPlane", "farClipPlane", "orthographic",
                       "backgroundColor", "clearFlags", "cullingMask"});
        ComponentRegistry::Register<MeshFilter>("MeshFilter");
        ComponentRegistry::Register<MeshRenderer>("MeshRenderer", {"sortingOrder", "material", "materials"});
        ComponentRegistry::Register<RenderMeshTexCtrl>("RenderMeshTexCtrl");
    });
}

}  // namespace engine
