/*
 * Captures a mesh object as a PNG file in a coroutine, whose waits let each change take effect
 * before the next step relies on it. StartRenderMeshTex checks the request and starts
 * RenderMeshTex, which swaps the material, then sets up layer, camera and render target, then
 * reads the picture back and restores the target. Awake has to run first, since the coroutine uses
 * the transform and camera it looks up. One component serves one capture, whether it succeeds or
 * not.
 */
#include "engine/core/dev/RenderMeshTexCtrl.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/LayerMask.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/Material.h"
#include "engine/core/render/MeshRenderer.h"
#include "engine/core/render/RenderTexture.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/resources/Paths.h"

namespace engine {

void RenderMeshTexCtrl::Awake()
{
    mTrans = transform();
    // May be null when the object has no camera; RenderMeshTex tests for that before using it.
    mCamera = GetComponent<Camera>();
}

std::string RenderMeshTexCtrl::OutputPath(const std::string& targetName)
{
    // The path depends on the target's name alone, so capturing another target of the same name
    // replaces the earlier file.
    return (Paths::DataFolder() / kFolder / (targetName + ".png")).string();
}

void RenderMeshTexCtrl::StartRenderMeshTex(GameObject* targetObj, std::shared_ptr<Material> renderMat, int texSize)
{
    if (targetObj == nullptr) return;
    // The flag is set after the null test and never cleared, so a call with a null target does not
    // use up the one capture.
    if (mStarted) {
        Log::Warning("RenderMeshTexCtrl: a capture has already run on this object");
        return;
    }
    if (texSize < 1 || texSize > kMaxTexSize) {
        Log::Warning("RenderMeshTexCtrl: texture size " + std::to_string(texSize) + " clamped to 1.." +
                     std::to_string(kMaxTexSize));
        // A size of 0 becomes 1 and a size of 5000 becomes 4096.
        texSize = std::clamp(texSize, 1, kMaxTexSize);
    }
    mStarted = true;
    // The coroutine gets a Ref instead of the bare pointer, because the target may be destroyed
    // while it waits; it tests the Ref after each wait.
    StartCoroutine(RenderMeshTex(Ref<GameObject>(targetObj), std::move(renderMat), texSize));
}

Routine RenderMeshTexCtrl::RenderMeshTex(Ref<GameObject> target, std::shared_ptr<Material> renderMat, int texSize)
{
    // 1. The capture material on the target.
    MeshRenderer* renderer = target ? target->GetComponent<MeshRenderer>() : nullptr;
    if (renderer == nullptr || mCamera == nullptr) {
        Log::Error(std::string("RenderMeshTexCtrl: ") +
                   (renderer == nullptr ? "the target has no mesh renderer" : "no camera on this object") +
                   "; nothing is captured");
        co_return;
    }
    Ref<MeshRenderer> rendererRef(renderer);
    // Saved before the swap, so the last step can put it back.
    const std::shared_ptr<Material> savedMaterial = renderer->sharedMaterial();
    renderer->SetSharedMaterial(renderMat);
    co_yield nullptr;

    // 2. The target alone on the capture layer, this camera over it, drawing into a square target.
    if (!target || !rendererRef) {
        Log::Error("RenderMeshTexCtrl: the target went away during the capture");
        co_return;
    }
    const int savedLayer = target->layer();
    const int captureLayer = LayerMask::NameToLayer(kLayerName);
    if (captureLayer >= 0) {
        target->SetLayer(captureLayer);
    } else {
        Log::Warning(std::string("RenderMeshTexCtrl: no layer named \"") + kLayerName +
                     "\"; the target keeps its layer");
    }
    // Over the target, keeping this camera's own depth so the target stays between its planes.
    const Vector3 over = target->transform()->position();
    mTrans->SetPosition({over.x, over.y, mTrans->position().z});
    std::shared_ptr<RenderTexture> renderTarget = RenderTexture::GetTemporary(texSize, texSize, 24);
    renderTarget->Create();
    // The wait after this gives the camera a frame to draw into the target; reading the pixels at
    // once would miss the picture.
    mCamera->SetTargetTexture(renderTarget);
    co_yield nullptr;

    // 3. Read back, write the file, put everything back.
    const std::shared_ptr<RenderTexture> previous = RenderTexture::active();
    // ReadPixels is given no source, it reads the active render texture; the one active before is
    // put back once the file is written.
    RenderTexture::SetActive(renderTarget);
    auto picture = std::make_shared<Texture2D>(texSize, texSize);
    picture->ReadPixels(Rect(0.0f, 0.0f, static_cast<float>(texSize), static_cast<float>(texSize)), 0, 0);
    picture->Apply();
    const std::vector<std::uint8_t> png = picture->EncodeToPNG();
    // The target may have gone during the second wait; the picture is still written, as
    // "target.png".
    const std::string name = target ? target->name() : std::string("target");
    const std::filesystem::path file = OutputPath(name);
    std::error_code error;
    // A failure lands in the error code instead of being thrown, and shows below as a stream that
    // did not open.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!png.empty() && out)
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The stream also tests false after a failed open. With an empty PNG the file has already been
    // created or emptied by then.
    if (png.empty() || !out) {
        Log::Error("RenderMeshTexCtrl: cannot write \"" + file.string() + "\"");
    } else {
        Log::Info("RenderMeshTexCtrl: wrote \"" + file.string() + "\"");
    }
    out.close();
    RenderTexture::SetActive(previous);
    // The camera lets go of the render target before it is released, so it does not draw into a
    // texture handed back for reuse.
    mCamera->SetTargetTexture(nullptr);
    RenderTexture::ReleaseTemporary(renderTarget);
    picture.reset();
    // Target and renderer are tested separately, since either may have been destroyed during the
    // wait.
    if (target) target->SetLayer(savedLayer);
    if (rendererRef) rendererRef->SetSharedMaterial(savedMaterial);
    // Comes last because it removes the whole object, the capture camera included.
    Object::Destroy(gameObject());
}

}  // namespace engine
