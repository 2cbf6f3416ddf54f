/*
 * Fades an overlay in, runs a callback once the screen is covered, and fades it out again on
 * request. Play makes the overlay and Revert uncovers it; Update advances duration, writes the
 * opacity and fires the waiting callback at the end of each direction. The static instance and
 * callbacks allow one fade at a time, so a call during a fade redirects it. Input stays off from
 * Play until the fade-out finishes.
 */
#include "ui/LoadingController.h"

#include <algorithm>
#include <memory>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/Mesh.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/MeshRenderer.h"
#include "engine/core/render/Shader.h"
#include "engine/core/templates/Template.h"
#include "engine/core/ui/UIKit.h"
#include "ui/InputController.h"
#include "ui/UIManager.h"

LoadingController::LoadingCallback LoadingController::PlayCallback;
LoadingController::LoadingCallback LoadingController::RevertCallback;
engine::Ref<LoadingController> LoadingController::instance;

namespace {

// Null for a missing node, renderer or material, which Awake reports and WriteAlpha skips.
std::shared_ptr<engine::Material> MaterialOf(engine::Transform* node)
{
    auto* renderer = node != nullptr ? node->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    return renderer != nullptr ? renderer->sharedMaterial() : nullptr;
}

// The template format names no meshes: an overlay part without one is a unit square about its
// centre, which its scale sizes.
void GiveQuadIfBare(engine::Transform* node)
{
    auto* filter = node != nullptr ? node->gameObject()->GetComponent<engine::MeshFilter>() : nullptr;
    if (filter == nullptr || filter->sharedMesh() != nullptr) return;
    // Built on first need and shared by all bare parts.
    static const std::shared_ptr<engine::Mesh> quad = [] {
        auto mesh = std::make_shared<engine::Mesh>("LoadingQuad");
        mesh->SetVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
        mesh->SetUv({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
        mesh->RecalculateBounds();
        return mesh;
    }();
    filter->SetSharedMesh(quad);
}

}  // namespace

LoadingController* LoadingController::Play(LoadingCallback callback)
{
    if (LoadingController* running = instance.Get()) {
        running->ForceToPlayForward(std::move(callback));
        return running;
    }
    engine::GameObject* overlay = engine::Template::Instantiate(LOADING_PREFAB_PATH);
    if (overlay == nullptr) {
        // Without an overlay the scene still changes, and input is never left off.
        engine::Log::Error("LoadingController: no overlay \"" + std::string(LOADING_PREFAB_PATH) +
                           "\"; the scene changes without a fade");
        callback();
        return nullptr;
    }
    SetInput(false);
    PlayCallback = std::move(callback);
    // In front of the UI camera, which draws it over every window.
    if (engine::Camera* uiCamera = UIManager::Instance().UICam()) {
        // Only x and y follow the camera; the overlay keeps its own z.
        const engine::Vector3 at = uiCamera->transform()->position();
        overlay->transform()->SetPosition({at.x, at.y, overlay->transform()->position().z});
    }
    UIManager::LiftIntoBand(overlay, UIManager::FADE_DEPTH_BAND);
    engine::Object::DontDestroyOnLoad(overlay);
    instance = overlay->AddComponent<LoadingController>();
    return instance.Get();
}

void LoadingController::Revert(LoadingCallback callback)
{
    if (LoadingController* running = instance.Get()) {
        running->End(std::move(callback));
        return;
    }
    // Nothing to uncover: whatever waits for the fade-out (a battle's start) goes on at once.
    callback();
}

bool LoadingController::IsActiving()
{
    return instance.Get() != nullptr;
}

// Drops waiting callbacks without running them, and turns input on in case a fade had left it off.
void LoadingController::ResetForTest()
{
    PlayCallback = nullptr;
    RevertCallback = nullptr;
    instance = nullptr;
    SetInput(true);
}

// Field touches and widget events are separate switches and must change together, or one would
// still react under the overlay.
void LoadingController::SetInput(bool on)
{
    InputController::Instance().IsHandlingEvents = on;
    engine::UIKit::SetEventsEnabled(on);
}

void LoadingController::Awake()
{
    engine::Transform* fg = transform()->Find("Loading");
    bgTrans = transform()->Find("Loading_Bg");
    fgMat = MaterialOf(fg);
    bgMat = MaterialOf(bgTrans);
    GiveQuadIfBare(fg);
    GiveQuadIfBare(bgTrans);
    if (fgMat == nullptr || bgMat == nullptr)
        engine::Log::Error(
            "LoadingController: the overlay needs the children \"Loading\" and \"Loading_Bg\" with materials");
    if (bgTrans != nullptr) {
        // On a 1920 by 1080 screen this is 4 * 1.78, about 7.1. The casts keep the division from
        // dropping the fraction.
        const float scale = 4.0f * static_cast<float>(engine::Device::ScreenWidth()) /
                            static_cast<float>(engine::Device::ScreenHeight());
        bgTrans->SetLocalScale(engine::Vector3(scale, scale, scale));
    }
    // Opacity is duration squared times this, so it reaches 1 after about 0.38 s; at 0.19 s it is
    // about 0.25 fading in and 0.75 fading out.
    acceleration = 6.9252076f;
    ShaderPropertyColorID = engine::Shader::PropertyToID("_Alpha");
    duration = 0.0f;
    isReverting = false;
    isPlaying = true;
}

void LoadingController::WriteAlpha(float alpha)
{
    if (bgMat != nullptr) bgMat->SetFloat(ShaderPropertyColorID, alpha);
    if (fgMat != nullptr) fgMat->SetFloat(ShaderPropertyColorID, alpha);
}

// The step that passes ANIM_DURATION still only writes opacity; the end of the fade, with its
// callback, is handled on the next frame.
void LoadingController::Update()
{
    if (!isPlaying) return;
    if (duration < ANIM_DURATION) {
        // Real frame time: a paused game (time scale 0) still fades, and a long frame is not capped.
        duration += engine::Time::unscaledDeltaTime();
        float a = std::min(1.0f, duration * duration * acceleration);
        if (isReverting) a = 1.0f - a;
        WriteAlpha(a);
        return;
    }
    if (!isReverting) {
        WriteAlpha(1.0f);
        isPlaying = false;
        // Taken out and cleared before the call, with isPlaying already off, so the callback may
        // itself call Revert and start the fade-out from full cover without its own callback being
        // wiped.
        LoadingCallback callback = std::move(PlayCallback);
        PlayCallback = nullptr;
        callback();
        return;
    }
    WriteAlpha(0.0f);
    SetInput(true);
    isReverting = false;
    isPlaying = false;
    // Cleared before the callback, so a Play made inside it builds a new overlay instead of
    // reusing this one, which is destroyed below. Input is turned on earlier for the same reason:
    // such a Play can turn it off again.
    instance = nullptr;
    LoadingCallback callback = std::move(RevertCallback);
    RevertCallback = nullptr;
    callback();
    engine::Object::Destroy(gameObject());
}

// An overlay that is not playing already covers the screen, so the callback runs at once. During a
// fade-in the new callback replaces the waiting one, which then never runs.
void LoadingController::ForceToPlayForward(LoadingCallback callback)
{
    if (!isPlaying) {
        callback();
        return;
    }
    if (isReverting) {
        isReverting = false;
        // Mirrors the time, so turning back takes as long as the fade-out had already run: 0.1 s
        // into it, 0.1 s remains. The callback waiting for the fade-out is dropped.
        duration = ANIM_DURATION - duration;
        RevertCallback = nullptr;
    }
    PlayCallback = std::move(callback);
}

// Turns a running fade-in around the same way and drops its callback, so whatever waited for full
// cover does not happen. During a fade-out only the callback is replaced, and the timing goes on.
void LoadingController::End(LoadingCallback callback)
{
    if (isPlaying) {
        if (!isReverting) {
            isReverting = true;
            duration = ANIM_DURATION - duration;
            PlayCallback = nullptr;
        }
        RevertCallback = std::move(callback);
        return;
    }
    RevertCallback = std::move(callback);
    // From full cover the fade-out starts at the beginning; Update does the rest, including input
    // and destroying the overlay.
    WriteAlpha(1.0f);
    duration = 0.0f;
    isReverting = true;
    isPlaying = true;
}
