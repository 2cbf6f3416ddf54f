#pragma once

#include <memory>

#include "engine/core/object/Component.h"
#include "engine/core/render/Mesh.h"

namespace engine {

// Holds the mesh its object's MeshRenderer draws.
class MeshFilter : public Component {
public:
    MeshFilter() : Component(FrameHooks::None) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh)
    {
        mMesh = std::move(mesh);
        mOwnCopy = false;
    }
    // The filter's own mesh: a copy of the shared mesh made on first use (an empty mesh without
    // one), so changing it leaves other users of the shared mesh alone.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh)
    {
        mMesh = std::move(mesh);
        mOwnCopy = true;
    }

private:
    std::shared_ptr<Mesh> mMesh;
    bool mOwnCopy = false;
};

}  // namespace engine
