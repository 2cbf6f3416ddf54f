/*
 * Copies the shared mesh once, then returns that copy until SetSharedMesh resets the flag.
 */
#include "engine/core/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh()
{
    if (!mOwnCopy) {
        mMesh = mMesh != nullptr ? std::make_shared<Mesh>(*mMesh) : std::make_shared<Mesh>();
        mOwnCopy = true;
    }
    return mMesh;
}

}  // namespace engine
