#pragma once

#include <memory>
#include <vector>

#include "engine/core/render/Mesh.h"
#include "engine/core/render/Renderer.h"

// Draws a static layer of ground chunks with its material, leaving out the chunks the camera cannot
// see (by their bounds against the camera's view, with a margin for the camera's shake). The chunks
// are built once; nothing is made per frame.
class GroundRenderer final : public engine::Renderer {
public:
    // A share of the view's size added on each side, and a fixed margin in world units.
    static constexpr float kViewMarginShare = 0.15f;
    static constexpr float kViewMargin = 2.0f;

    GroundRenderer() = default;

    void SetChunks(std::vector<std::shared_ptr<engine::Mesh>> chunks) { mChunks = std::move(chunks); }
    const std::vector<std::shared_ptr<engine::Mesh>>& chunks() const { return mChunks; }
    // Chunks drawn in the last Render.
    int drawnChunks() const { return mDrawn; }

    void Render(engine::DrawList& list) override;

private:
    std::vector<std::shared_ptr<engine::Mesh>> mChunks;
    int mDrawn = 0;
};
