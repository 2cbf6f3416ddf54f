#pragma once

#include <memory>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"
#include "engine/core/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// An orthographic camera on its object: it looks along its transform's forward (+z) from the
// transform's position, turned by its rotation (scale ignored). It sees a box of 2 × size high and
// 2 × size × aspect wide between the near and far planes, and draws it into its target (the screen,
// or targetTexture) inside rect.
//
// Screen points are pixels of the target from its bottom-left, with z the depth in front of the
// camera (world units along its view axis). Viewport points run 0..1 over the camera's rect.
// Cameras draw in order of depth (lower first), those with a target texture before the screen, so a
// UI camera with a higher depth draws over the world.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();
    ~Camera() override;

    // The first live camera tagged "MainCamera" (in creation order); null when none.
    static Camera* main();
    // The live cameras, by depth then creation.
    static std::vector<Camera*> allCameras();
    // Every camera that exists, live or not, in creation order (for the render pipeline).
    static const std::vector<Camera*>& All();

    // Always orthographic; a perspective request is accepted and ignored (logged once).
    bool orthographic() const { return true; }
    void SetOrthographic(bool orthographic);
    float orthographicSize() const { return mSize; }
    // Half the view height in world units; values below 1e-4 become 1e-4.
    void SetOrthographicSize(float size);
    // Width over height: the target's unless set.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { mAspect = 0.0f; }

    Color backgroundColor() const { return mBackground; }
    void SetBackgroundColor(Color color) { mBackground = color; }
    CameraClearFlags clearFlags() const { return mClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { mClearFlags = flags; }
    // Bit per layer (LayerMask); everything by default.
    int cullingMask() const { return mCullingMask; }
    void SetCullingMask(int mask) { mCullingMask = mask; }
    float depth() const { return mDepth; }
    void SetDepth(float depth) { mDepth = depth; }
    float nearClipPlane() const { return mNear; }
    void SetNearClipPlane(float value) { mNear = value; }
    float farClipPlane() const { return mFar; }
    void SetFarClipPlane(float value) { mFar = value; }
    // The part of the target drawn into, 0..1 (clamped).
    Rect rect() const { return mRect; }
    void SetRect(Rect rect);

    // Null: the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return mTarget; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { mTarget = std::move(target); }

    // The target's size in pixels (the screen's is Device::ScreenWidth / ScreenHeight), at least 1.
    int targetWidth() const;
    int targetHeight() const;
    // The size of the camera's rect in pixels.
    float pixelWidth() const;
    float pixelHeight() const;
    Rect pixelRect() const;

    // --- Conversions ---
    // World to the camera's own axes (x right, y up, z depth), and back.
    Vector3 WorldToCameraPoint(Vector3 world) const;
    Vector3 CameraToWorldPoint(Vector3 local) const;
    Matrix4x4 worldToCameraMatrix() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the screen point is the depth of the world point returned.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // Whether the camera draws objects of that layer.
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (mCullingMask >> layer & 1) != 0; }
    // Fields: "orthographicSize", "aspect", "depth", "nearClipPlane", "farClipPlane", "orthographic",
    // "backgroundColor", "clearFlags" (SolidColor, Skybox (= SolidColor), Depth, Nothing) and
    // "cullingMask": a list of layer names, "Everything", "Nothing" or the mask as a number.
    bool ApplyFields(const nlohmann::ordered_json& fields) override;

    // Creation order, for stable ordering.
    std::uint64_t creationOrder() const { return mOrder; }

private:
    float mSize = 5.0f;
    float mAspect = 0.0f;  // 0: from the target
    Color mBackground{0.19215687f, 0.3019608f, 0.4745098f, 1.0f};
    CameraClearFlags mClearFlags = CameraClearFlags::SolidColor;
    int mCullingMask = -1;
    float mDepth = 0.0f;
    float mNear = 0.3f;
    float mFar = 1000.0f;
    Rect mRect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<RenderTexture> mTarget;
    std::uint64_t mOrder = 0;
};

}  // namespace engine
