#pragma once

#include "engine/core/render/Renderer.h"

namespace engine {

// Draws the mesh of its object's MeshFilter with its first material (nothing without either).
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

    void Render(DrawList& list) override;
    // Fields: "material" (a material path), "materials" (a list of them), "sortingOrder".
    bool ApplyFields(const nlohmann::ordered_json& fields) override;
};

}  // namespace engine
