/*
 * Draws a frame in two levels. Render picks and sorts the live cameras and opens and closes the
 * device target around each one; RenderCamera clears the camera's area, lets renderers fill the
 * draw list, then sends the finished batches to the device. One list serves all cameras in turn,
 * so a camera's batches are drawn before the next camera begins. The statistics are reset once per
 * frame and add up over the cameras.
 */
#include "engine/core/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/Renderer.h"

namespace engine {

namespace {

// The gameObject test also lets RenderCamera read the object's layer without its own null check.
bool Live(const Component* component)
{
    return !component->IsDestroyed() && !component->IsBeingDestroyed() && component->gameObject() != nullptr &&
           component->isActiveAndEnabled();
}

}  // namespace

void RenderPipeline::Render(IRenderDevice& device)
{
    mStats = {};
    mCameras.clear();
    for (Camera* camera : Camera::All()) {
        if (Live(camera)) mCameras.push_back(camera);
    }
    // Off-screen targets first, so the screen may show what they drew; then by depth.
    std::sort(mCameras.begin(), mCameras.end(), [](const Camera* a, const Camera* b) {
        const bool aTarget = a->targetTexture() != nullptr;
        const bool bTarget = b->targetTexture() != nullptr;
        if (aTarget != bTarget) return aTarget;
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        // Creation order settles equal depths, since std::sort does not keep the order of equal
        // elements.
        return a->creationOrder() < b->creationOrder();
    });
    // Done once before all cameras; a reset per camera would wipe the marks left by earlier ones.
    for (Renderer* renderer : Renderer::All()) renderer->SetVisible(false);

    const bool anyScreenCamera =
        std::any_of(mCameras.begin(), mCameras.end(), [](const Camera* c) { return c->targetTexture() == nullptr; });
    if (!anyScreenCamera && device.BeginTarget(nullptr)) {
        device.Clear(Color::black(), RectInt(0, 0, device.width(), device.height()));
        device.EndTarget();
    }
    for (Camera* camera : mCameras) {
        RenderTexture* target = camera->targetTexture().get();
        if (!device.BeginTarget(target)) continue;
        const int width = target != nullptr ? target->width() : device.width();
        const int height = target != nullptr ? target->height() : device.height();
        RenderCamera(device, *camera, width, height);
        device.EndTarget();
    }
}

void RenderPipeline::RenderCamera(IRenderDevice& device, Camera& camera, int width, int height)
{
    ++mStats.cameras;
    const Rect area = camera.rect();
    const int left = static_cast<int>(std::lround(area.x * static_cast<float>(width)));
    const int right = static_cast<int>(std::lround(area.xMax() * static_cast<float>(width)));
    // The camera rect has y upwards and target pixels have y downwards, so yMax gives the top.
    // Edges are rounded instead of sizes so that neighbouring areas meet: halves of a 101 pixel
    // width become 0..51 and 51..101.
    const int top = static_cast<int>(std::lround((1.0f - area.yMax()) * static_cast<float>(height)));
    const int bottom = static_cast<int>(std::lround((1.0f - area.y) * static_cast<float>(height)));
    if (camera.clearFlags() == CameraClearFlags::SolidColor) {
        device.Clear(camera.backgroundColor(), RectInt(left, top, right - left, bottom - top));
    }

    mList.Begin(camera, width, height, device.wrapsUv());
    const std::vector<Renderer*>& renderers = Renderer::All();
    // By index: a renderer made during Render (which it must not do) would otherwise break the walk.
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* renderer = renderers[i];
        if (!Live(renderer) || !camera.SeesLayer(renderer->gameObject()->layer())) continue;
        const float depth = camera.WorldToCameraPoint(renderer->transform()->position()).z;
        // Only the object's position is tested, so a mesh is kept or dropped whole, whatever its
        // extent. Depths equal to a plane are kept.
        if (depth < camera.nearClipPlane() || depth > camera.farClipPlane()) continue;
        // An exception ends only this renderer's turn; the walk goes on, and the list is still
        // finished and the target closed.
        try {
            renderer->Render(mList);
        } catch (const std::exception& error) {
            Log::Error("Renderer \"" + renderer->name() + "\": drawing failed: " + error.what());
        } catch (...) {
            Log::Error("Renderer \"" + renderer->name() + "\": drawing failed");
        }
        renderer->SetVisible(true);
        ++mStats.renderers;
    }
    mList.Finish();
    for (const DrawBatch& batch : mList.batches()) device.Draw(batch);
    mStats.batches += static_cast<int>(mList.batches().size());
    mStats.triangles += mList.triangleCount();
}

}  // namespace engine
