/*
 * Drives one orthographic camera and lets the battle reach it through a forwarding object that
 * looks up the current controller at each call. Awake takes the current slot and finds the camera;
 * Start then records the position, rotation and size that resets and shakes return to. Drag and
 * zoom pass through the same clamped setters that the battle calls. Each update steps the shake
 * first and then, unless disabled, the background fade.
 */
#include "ui/Camera/CameraCtrls.h"

#include "ui/ColorManager.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/templates/FieldReader.h"
#include "ui/ColorManager.h"

namespace {

// The battle's camera slot holds this: the current controller, a still null camera while there is none.
class LiveWarCamera final : public IWarCamera {
public:
    engine::Vector3 WorldToScreenPoint(engine::Vector3 p) const override { return Target().WorldToScreenPoint(p); }
    engine::Vector3 ScreenToWorldPoint(engine::Vector3 p) const override { return Target().ScreenToWorldPoint(p); }
    float OrthographicSize() const override { return Target().OrthographicSize(); }
    float Aspect() const override { return Target().Aspect(); }
    float PixelWidth() const override { return Target().PixelWidth(); }
    void SetOrthographicSizeRange(float low, float high) override { Target().SetOrthographicSizeRange(low, high); }
    void SetDefaultOrthographicSize(float size) override { Target().SetDefaultOrthographicSize(size); }
    void SetOrthographicSize(float size) override { Target().SetOrthographicSize(size); }
    void SetBoundary(engine::Vector4 rect) override { Target().SetBoundary(rect); }
    void MoveDirect(engine::Vector2 offset) override { Target().MoveDirect(offset); }
    void UpdateOrthographicSize(float delta) override { Target().UpdateOrthographicSize(delta); }
    void ResetDefault() override { Target().ResetDefault(); }
    void SetCamPos(engine::Vector3 position) override { Target().SetCamPos(position); }
    void Shake() override { Target().Shake(); }

private:
    // The controller is looked up afresh each time, so the installed object outlives any one
    // scene's controller. Use the reference at once and do not store it.
    IWarCamera& Target() const
    {
        if (CameraCtrls* ctrls = CameraCtrls::Current()) return *ctrls;
        return mFallback;
    }

    // Mutable because the const queries also go through Target(), which returns a non-const
    // reference.
    mutable NullWarCamera mFallback;
};

}  // namespace

engine::Color CameraCtrls::PickMapOuterColor()
{
    const auto& colors = ColorManager::kMapOuterColors;
    // Relies on the integer Range leaving out its upper bound: seven colours give indices 0 to 6.
    return colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
}

engine::Ref<CameraCtrls> CameraCtrls::current;

void CameraCtrls::InstallAsWarCamera()
{
    IWarCamera::Install(std::make_shared<LiveWarCamera>());
}

bool CameraCtrls::ApplyFields(const nlohmann::ordered_json& fields)
{
    engine::FieldReader reader(fields);
    reader.Read("IsDisableFlashColor", IsDisableFlashColor);
    return reader.ok();
}

void CameraCtrls::Awake()
{
    current = this;
    mCam = gameObject()->GetComponent<engine::Camera>();
    remainShakeCount = 0;
    isShaking = false;
    duration = 0.0f;
    nextFlashTime = 0.0f;
    isFlashingColor = false;
}

void CameraCtrls::OnDestroy()
{
    // A newer controller may already hold the slot, and the end of an older one must not clear it.
    if (current.Get() == this) current = nullptr;
}

void CameraCtrls::Start()
{
    defaultPos = transform()->position();
    defaultRot = transform()->rotation();
    // fmod keeps the sign, so a start angle of -30 stays -30 and is then lifted to 330.
    defaultAngles = std::fmod(defaultRot.ZAngle(), 360.0f);
    if (defaultAngles < 0.0f) defaultAngles += 360.0f;
    if (engine::Camera* cam = mCam.Get()) defaultOrthographicSize = cam->orthographicSize();
}

void CameraCtrls::Update()
{
    ShakeStep();
    if (!IsDisableFlashColor) FlashStep();
}

// The counts 6, 5, 4, 3, 2, 1 turn the view by -2, +2, -2, +2, -2, +2 degrees from the default
// angle. The seventh update restores the stored rotation itself, so no rounding builds up over
// repeated shakes.
void CameraCtrls::ShakeStep()
{
    if (!isShaking) return;
    if (remainShakeCount <= 0) {
        transform()->SetRotation(defaultRot);
        isShaking = false;
        return;
    }
    const float angle = remainShakeCount % 2 == 1 ? defaultAngles + SHAKE_ANGLES : defaultAngles - SHAKE_ANGLES;
    transform()->SetRotation(engine::Quaternion::FromZAngle(angle));
    --remainShakeCount;
}

void CameraCtrls::FlashStep()
{
    engine::Camera* cam = mCam.Get();
    if (cam == nullptr) return;
    if (isFlashingColor) {
        duration += engine::Time::deltaTime();
        const float t = duration / FLASH_DURATION;
        // Fading stops once t passes 0.99, about 4.75 of the 4.8 seconds, and writes the exact
        // target, which blending from the present colour with t below 1 would only approach.
        if (t + 0.01f > 1.0f) {
            cam->SetBackgroundColor(targetColor);
            isFlashingColor = false;
            nextFlashTime = engine::Time::time() + HOLD_DURATION;
        } else {
            // The present colour is already blended, so the fade eases out toward the target.
            cam->SetBackgroundColor(engine::Color::Lerp(cam->backgroundColor(), targetColor, t));
        }
        return;
    }
    // Awake leaves nextFlashTime at 0, so the first fade need not wait. This update only chooses
    // the target; blending begins with the next one.
    if (engine::Time::time() >= nextFlashTime) {
        duration = 0.0f;
        isFlashingColor = true;
        targetColor = mOuterColors ? mOuterColors() : PickMapOuterColor();
    }
}

float CameraCtrls::ClampSize(float size) const
{
    return engine::Mathf::Clamp(size, minOrthographicSize, maxOrthographicSize);
}

// The boundary holds x low, x high, y low, y high in that order, not a corner and a size. With
// (-10, 10, -5, 5), a position of (12, -7, z) becomes (10, -5, z).
engine::Vector3 CameraCtrls::ClampPosition(engine::Vector3 position) const
{
    if (!hasBoundary) return position;
    return {engine::Mathf::Clamp(position.x, boundary.x, boundary.y),
            engine::Mathf::Clamp(position.y, boundary.z, boundary.w), position.z};
}

void CameraCtrls::AdjustTargetPos(engine::Vector3& position) const
{
    position = ClampPosition(position);
}

bool CameraCtrls::OnDrag(engine::Vector3 screenOffset)
{
    // World units per screen pixel at the present zoom.
    const float factor = PixelWidth() > 0.0f ? OrthographicSize() * Aspect() * 2.0f / PixelWidth() : 0.0f;
    // The camera moves against the finger so that the scene follows it. At size 5, aspect 2 and
    // 1000 pixels the view is 20 units wide, so dragging 50 pixels to the right moves the camera 1
    // unit to the left.
    MoveDirect({-screenOffset.x * factor, -screenOffset.y * factor});
    return true;
}

bool CameraCtrls::OnZoom(float screenDelta)
{
    // The sign is turned because a smaller size is a closer view: a screenDelta of 60 changes the
    // size by -2.
    UpdateOrthographicSize(screenDelta / -SCREEN_TO_ORTHOGRAPHIC_SIZE_FACTOR);
    return true;
}

engine::Vector3 CameraCtrls::WorldToScreenPoint(engine::Vector3 worldPos) const
{
    engine::Camera* cam = mCam.Get();
    return cam != nullptr ? cam->WorldToScreenPoint(worldPos) : engine::Vector3();
}

engine::Vector3 CameraCtrls::ScreenToWorldPoint(engine::Vector3 screenPos) const
{
    engine::Camera* cam = mCam.Get();
    return cam != nullptr ? cam->ScreenToWorldPoint(screenPos) : engine::Vector3();
}

float CameraCtrls::OrthographicSize() const
{
    engine::Camera* cam = mCam.Get();
    return cam != nullptr ? cam->orthographicSize() : defaultOrthographicSize;
}

float CameraCtrls::Aspect() const
{
    engine::Camera* cam = mCam.Get();
    return cam != nullptr ? cam->aspect() : 1.0f;
}

// The 0 returned without a camera is what OnDrag tests for before it divides.
float CameraCtrls::PixelWidth() const
{
    engine::Camera* cam = mCam.Get();
    return cam != nullptr ? cam->pixelWidth() : 0.0f;
}

// Only later setter calls use the new limits; the present size and the stored default stay as they
// are.
void CameraCtrls::SetOrthographicSizeRange(float minSize, float maxSize)
{
    minOrthographicSize = minSize;
    maxOrthographicSize = maxSize;
}

void CameraCtrls::SetDefaultOrthographicSize(float size)
{
    // Start overwrites this with the camera's own size, so a value meant to last must be set after
    // Start.
    defaultOrthographicSize = ClampSize(size);
}

void CameraCtrls::SetOrthographicSize(float size)
{
    if (engine::Camera* cam = mCam.Get()) cam->SetOrthographicSize(ClampSize(size));
}

void CameraCtrls::UpdateOrthographicSize(float orthographicSizeDelta)
{
    SetOrthographicSize(OrthographicSize() + orthographicSizeDelta);
}

void CameraCtrls::SetBoundary(engine::Vector4 rect)
{
    boundary = rect;
    hasBoundary = true;
    // A zero move clamps the present position, pulling a camera that lies outside the new
    // rectangle in at once.
    MoveDirect({0.0f, 0.0f});
}

void CameraCtrls::MoveDirect(engine::Vector2 offset)
{
    const engine::Vector3 at = transform()->position();
    transform()->SetPosition(ClampPosition({at.x + offset.x, at.y + offset.y, at.z}));
}

void CameraCtrls::SetCamPos(engine::Vector3 targetPos)
{
    // The target's z is ignored, so the camera keeps its depth.
    transform()->SetPosition(ClampPosition({targetPos.x, targetPos.y, transform()->position().z}));
}

void CameraCtrls::ResetDefault()
{
    // The position is written as stored, without clamping; the next move clamps it again.
    transform()->SetPosition(defaultPos);
    if (engine::Camera* cam = mCam.Get()) cam->SetOrthographicSize(defaultOrthographicSize);
}

void CameraCtrls::Shake()
{
    // Only the counter restarts; the angles are offsets from the stored default, so overlapping
    // shakes do not add up.
    remainShakeCount = SHAKE_COUNT;
    isShaking = true;
}
