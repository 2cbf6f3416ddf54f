#pragma once

namespace engine {

// Registers the drawing components with ComponentRegistry, so scene files and templates can name
// them: "Camera", "MeshFilter", "MeshRenderer", "RenderMeshTexCtrl". Safe to call again.
class RenderComponents {
public:
    RenderComponents() = delete;

    static void Register();
};

}  // namespace engine
