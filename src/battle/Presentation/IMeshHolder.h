#pragma once

#include "battle/Presentation/WarMeshType.h"

// Whatever shows one of the shared quad meshes on a battle object (its mesh filter). The battle
// only chooses the mesh kind and its facing; the presentation layer owns the meshes.
class IMeshHolder {
public:
    virtual ~IMeshHolder() = default;
    virtual void SetMesh(WarMeshType meshType, bool isLeft) = 0;
};

// Keeps the last choice so headless code and tests can read it back.
class NullMeshHolder final : public IMeshHolder {
public:
    void SetMesh(WarMeshType meshType, bool isLeft) override
    {
        lastMeshType = meshType;
        lastIsLeft = isLeft;
        ++setCount;
    }

    WarMeshType lastMeshType = WarMeshType::PLANE_MESH_ONE_ONE;
    bool lastIsLeft = true;
    int setCount = 0;
};
