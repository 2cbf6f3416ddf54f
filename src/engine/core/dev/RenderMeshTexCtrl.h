#pragma once

#include <memory>
#include <string>

#include "base/Routine.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"

namespace engine {

class Camera;
class GameObject;
class Material;

// A developer tool: renders one mesh object through the camera on this component's object into a
// square PNG file "<data folder>/Src/MeshTexes/<target name>.png", then removes its own object.
// Over three frames it gives the target's renderer the capture material, moves the target to the
// layer "RenderMeshTex" and this object over the target, renders into a temporary target, reads
// the pixels back, writes the file and puts everything back.
class RenderMeshTexCtrl : public Component {
public:
    static constexpr const char* kLayerName = "RenderMeshTex";
    static constexpr const char* kFolder = "Src/MeshTexes";
    static constexpr int kMaxTexSize = 4096;

    RenderMeshTexCtrl() = default;

    // Nothing for a null target; otherwise starts the capture. texSize is clamped to 1..4096.
    void StartRenderMeshTex(GameObject* targetObj, std::shared_ptr<Material> renderMat, int texSize);

    // Where the capture of a target of that name goes.
    static std::string OutputPath(const std::string& targetName);

protected:
    void Awake() override;

private:
    Routine RenderMeshTex(Ref<GameObject> target, std::shared_ptr<Material> renderMat, int texSize);

    Transform* mTrans = nullptr;
    Camera* mCamera = nullptr;
    bool mStarted = false;
};

}  // namespace engine
