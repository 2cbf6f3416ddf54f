/*
 * Holds the cameras' shared creation-order list and the arithmetic that takes points between
 * world, camera, viewport and screen space. Constructors and destructors keep the list current,
 * and main and allCameras filter it for live cameras. World to screen runs through camera axes and
 * then the viewport, and screen to world takes the same steps backwards, with z carried along as
 * depth. Rect, size and aspect feed these steps, so their setters keep them in a range the
 * divisions can take.
 */
#include "engine/core/render/Camera.h"

#include <algorithm>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/object/LayerMask.h"
#include "engine/core/object/Transform.h"
#include "engine/core/resources/JsonText.h"
#include "engine/core/templates/FieldReader.h"

namespace engine {

namespace {

std::vector<Camera*>& Registry()
{
    // Made on first use, so a camera constructed during static initialisation still finds the list
    // ready.
    static std::vector<Camera*> cameras;
    return cameras;
}

std::uint64_t gNextOrder = 0;

bool Live(const Camera* camera)
{
    // The order matters: a camera being destroyed or without an object is ruled out before its
    // active state is asked for.
    return !camera->IsDestroyed() && !camera->IsBeingDestroyed() && camera->gameObject() != nullptr &&
           camera->isActiveAndEnabled();
}

}  // namespace

Camera::Camera() : Component(FrameHooks::None), mOrder(gNextOrder++)
{
    Registry().push_back(this);
}

Camera::~Camera()
{
    auto& registry = Registry();
    // Erasing keeps the others in creation order, which main and allCameras rely on, and leaves no
    // dangling pointer behind.
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

Camera* Camera::main()
{
    // Depth plays no part here: of two live tagged cameras, the one made first wins.
    for (Camera* camera : Registry()) {
        if (Live(camera) && camera->CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras()
{
    std::vector<Camera*> live;
    for (Camera* camera : Registry()) {
        if (Live(camera)) live.push_back(camera);
    }
    // The list is gathered in creation order and the sort is stable, so cameras of equal depth
    // stay in that order.
    std::stable_sort(live.begin(), live.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return live;
}

const std::vector<Camera*>& Camera::All()
{
    // This is the list itself, not a copy: making or destroying a camera while walking it
    // invalidates the iterators.
    return Registry();
}

void Camera::SetOrthographic(bool orthographic)
{
    // Shared by all cameras, so the warning appears once per run and not once per camera.
    static bool logged = false;
    if (!orthographic && !logged) {
        logged = true;
        Log::Warning("Camera: only orthographic cameras are drawn; the perspective request is ignored");
    }
}

void Camera::SetOrthographicSize(float size)
{
    // The size is a divisor in WorldToViewportPoint and in DrawList::Begin, so it must not reach
    // zero.
    mSize = std::max(size, 1e-4f);
}

float Camera::aspect() const
{
    if (mAspect > 0.0f) return mAspect;
    const float h = pixelHeight();
    // A full rect on a 1920 × 1080 target gives about 1.78; a rect without height gives 1 instead
    // of a division by zero.
    return h > 0.0f ? pixelWidth() / h : 1.0f;
}

void Camera::SetAspect(float aspect)
{
    // Zero or less stores 0, the mark that makes aspect() follow the target again.
    mAspect = aspect > 0.0f ? aspect : 0.0f;
}

void Camera::SetRect(Rect rect)
{
    const float x = std::clamp(rect.xMin(), 0.0f, 1.0f);
    const float y = std::clamp(rect.yMin(), 0.0f, 1.0f);
    // The far edges are clamped from the near ones up, so the size cannot turn negative. With x =
    // 0.5 and width 0.8 the right edge stops at 1, which leaves a width of 0.5.
    const float xMax = std::clamp(rect.xMax(), x, 1.0f);
    const float yMax = std::clamp(rect.yMax(), y, 1.0f);
    mRect = Rect::MinMaxRect(x, y, xMax, yMax);
}

int Camera::targetWidth() const
{
    return std::max(1, mTarget != nullptr ? mTarget->width() : Device::ScreenWidth());
}

int Camera::targetHeight() const
{
    return std::max(1, mTarget != nullptr ? mTarget->height() : Device::ScreenHeight());
}

float Camera::pixelWidth() const
{
    return mRect.width * static_cast<float>(targetWidth());
}

float Camera::pixelHeight() const
{
    return mRect.height * static_cast<float>(targetHeight());
}

Rect Camera::pixelRect() const
{
    return {mRect.x * static_cast<float>(targetWidth()), mRect.y * static_cast<float>(targetHeight()), pixelWidth(),
            pixelHeight()};
}

Vector3 Camera::WorldToCameraPoint(Vector3 world) const
{
    const Transform* placement = transform();
    if (placement == nullptr) return world;
    return Quaternion::Inverse(placement->rotation()) * (world - placement->position());
}

Vector3 Camera::CameraToWorldPoint(Vector3 local) const
{
    const Transform* placement = transform();
    if (placement == nullptr) return local;
    return placement->position() + placement->rotation() * local;
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    const Transform* placement = transform();
    if (placement == nullptr) return Matrix4x4::identity();
    // Unit scale is passed on purpose: a scaled object must not zoom its camera, and the result
    // has to agree with WorldToCameraPoint.
    return Matrix4x4::TRS(placement->position(), placement->rotation(), Vector3::one()).inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 local = WorldToCameraPoint(world);
    // With size 5 and aspect 2 the view is 20 wide and 10 high: local (10, -5) becomes (10 / 20 +
    // 0.5, -5 / 10 + 0.5) = (1, 0), the bottom-right corner.
    return {local.x / (2.0f * mSize * aspect()) + 0.5f, local.y / (2.0f * mSize) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    const Vector3 local((viewport.x - 0.5f) * 2.0f * mSize * aspect(), (viewport.y - 0.5f) * 2.0f * mSize, viewport.z);
    return CameraToWorldPoint(local);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    const Rect area = pixelRect();
    // An empty rect would divide by zero; 1 keeps the result finite.
    const float w = area.width > 0.0f ? area.width : 1.0f;
    const float h = area.height > 0.0f ? area.height : 1.0f;
    return {(screen.x - area.x) / w, (screen.y - area.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    const Rect area = pixelRect();
    return {area.x + viewport.x * area.width, area.y + viewport.y * area.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

bool Camera::ApplyFields(const nlohmann::ordered_json& fields)
{
    FieldReader reader(fields);
    // These start from the current values, so a missing field changes nothing, and go through the
    // setters below so that their limits apply to loaded data too.
    float size = mSize;
    float aspectValue = mAspect;
    bool orthographicValue = true;
    reader.Read("orthographicSize", size);
    reader.Read("aspect", aspectValue);
    reader.Read("depth", mDepth);
    reader.Read("nearClipPlane", mNear);
    reader.Read("farClipPlane", mFar);
    reader.Read("orthographic", orthographicValue);
    reader.Read("backgroundColor", mBackground);
    reader.ReadEnum("clearFlags", mClearFlags,
                    {{"SolidColor", CameraClearFlags::SolidColor},
                     {"Skybox", CameraClearFlags::SolidColor},
                     {"Depth", CameraClearFlags::Depth},
                     {"Nothing", CameraClearFlags::Nothing}});
    SetOrthographicSize(size);
    SetAspect(aspectValue);
    SetOrthographic(orthographicValue);
    bool maskOk = true;
    if (const auto it = fields.find("cullingMask"); it != fields.end()) {
        if (it->is_number_integer()) {
            mCullingMask = it->get<int>();
        } else if (it->is_string() && (*it == "Everything" || *it == "Nothing")) {
            mCullingMask = *it == "Everything" ? -1 : 0;
        } else if (it->is_array()) {
            // Names are gathered bit by bit: layers 0 and 5 give 1 | 32 = 33. An unknown name is
            // skipped and turns the answer false, but the other names still count; an empty list
            // gives 0, so no layer is seen.
            int mask = 0;
            for (const auto& name : *it) {
                const int layer = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
                if (layer < 0) {
                    Log::Warning("Camera: \"cullingMask\" names no layer: " + JsonText::Describe(name));
                    maskOk = false;
                    continue;
                }
                mask |= 1 << layer;
            }
            mCullingMask = mask;
        } else {
            Log::Warning("Camera: \"cullingMask\" must be layer names, \"Everything\", \"Nothing\" or a number");
            maskOk = false;
        }
    }
    if (!reader.ok()) Log::Warning("Camera: " + reader.error());
    return reader.ok() && maskOk;
}

}  // namespace engine
