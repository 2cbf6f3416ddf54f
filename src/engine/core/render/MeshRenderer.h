#pragma once

#include <memory>

#include "engine/core/object/Object.h"
#include "engine/core/render/Renderer.h"

namespace engine {

class MeshFilter;

// Draws the mesh of its object's MeshFilter with its first material (nothing without either).
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

    void Render(DrawList& list) override;
    // Fields: "material" (a material path), "materials" (a list of them), "sortingOrder".
    bool ApplyFields(const nlohmann::ordered_json& fields) override;

private:
    // The object's MeshFilter, found once and kept while it lives (every renderer asks each frame).
    const MeshFilter* Filter();

    const MeshFilter* mFilter = nullptr;
    std::shared_ptr<ObjectLife> mFilterLife;
};

}  // namespace engine
