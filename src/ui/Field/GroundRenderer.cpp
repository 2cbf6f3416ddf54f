/*
 * Draws those ground chunks whose bounds overlap the widened camera view. The view's half sizes
 * are worked out once per call, then each chunk is tested and added with the same material and
 * options.
 */
#include "ui/Field/GroundRenderer.h"

#include <cmath>

#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/DrawList.h"

void GroundRenderer::Render(engine::DrawList& list)
{
    mDrawn = 0;
    const std::shared_ptr<engine::Material> material = sharedMaterial();
    const engine::Camera* camera = list.camera();
    if (material == nullptr || camera == nullptr) return;
    const engine::Vector3 eye = camera->transform()->position();
    // An orthographic size of 10 gives 10 × 1.15 + 2 = 13.5 units from the eye up or down.
    const float halfHeight = camera->orthographicSize() * (1.0f + kViewMarginShare) + kViewMargin;
    const float halfWidth = camera->orthographicSize() * camera->aspect() * (1.0f + kViewMarginShare) + kViewMargin;
    const engine::Transform* placement = transform();
    const engine::Vector3 origin = placement->position();
    engine::DrawOptions options;
    options.sortingOrder = sortingOrder();
    options.depth = list.DepthOf(origin);
    for (const std::shared_ptr<engine::Mesh>& chunk : mChunks) {
        const engine::Bounds& bounds = chunk->bounds();
        const float dx = std::fabs(origin.x + bounds.center.x - eye.x);
        const float dy = std::fabs(origin.y + bounds.center.y - eye.y);
        // Two boxes are apart when their centres lie further apart than the sum of their half
        // sizes on either axis. Only the layer's position enters the test, not its rotation or
        // scale.
        if (dx > halfWidth + bounds.extents.x || dy > halfHeight + bounds.extents.y) continue;
        list.AddMesh(*chunk, placement->localToWorldMatrix(), *material, options);
        ++mDrawn;
    }
}
