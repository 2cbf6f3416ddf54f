#pragma once

#include <functional>

#include "battle/Presentation/IWarCamera.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"

namespace engine {
class Camera;
}  // namespace engine

// The controller on the main camera of the battle and the campaign map: it keeps the orthographic
// camera inside a rectangle of positions and its size inside a range, restores the default view,
// shakes the view for SHAKE_COUNT frames on demand and fades the background from one outer colour
// to the next (FLASH_DURATION fading, HOLD_DURATION holding; the first fade starts at once).
//
// Clamping a value to (low, high) gives low below low, else high above high, else the value, so an
// inverted rectangle pins the camera to its low edge. Without a rectangle the camera moves freely.
//
// OnDrag and OnZoom are the touch dispatcher's drag and zoom handlers: the view follows the finger
// and a pinch changes the size by its distance over SCREEN_TO_ORTHOGRAPHIC_SIZE_FACTOR.
class CameraCtrls : public engine::Component, public IWarCamera {
public:
    using ColorSource = std::function<engine::Color()>;

    static constexpr int SHAKE_COUNT = 6;
    static constexpr float SHAKE_ANGLES = 2.0f;
    static constexpr float FLASH_DURATION = 4.8f;
    static constexpr float HOLD_DURATION = 4.8f;
    static constexpr float SCREEN_TO_ORTHOGRAPHIC_SIZE_FACTOR = 30.0f;

    CameraCtrls() : engine::Component(engine::FrameHooks::Start | engine::FrameHooks::Update) {}

    // The controller made last that still lives (each scene's main camera brings its own).
    static CameraCtrls* Current() { return current.Get(); }
    // Puts the current controller, whichever it is at each call, behind the battle's IWarCamera: one
    // call serves every scene; with no controller the slot answers as a still null camera.
    static void InstallAsWarCamera();
    // Where fades take their target colour: a uniform pick among the seven map outer colours by
    // default (engine::Random, never the battle's stream).
    void SetOuterColorSource(ColorSource source) { mOuterColors = std::move(source); }
    static engine::Color PickMapOuterColor();

    engine::Camera* Cam() const { return mCam.Get(); }
    engine::Vector4 Boundary() const { return boundary; }
    float MinOrthographicSize() const { return minOrthographicSize; }
    float MaxOrthographicSize() const { return maxOrthographicSize; }
    float DefaultOrthographicSize() const { return defaultOrthographicSize; }
    bool IsShaking() const { return isShaking; }
    bool IsFlashingColor() const { return isFlashingColor; }
    engine::Color TargetColor() const { return targetColor; }

    // Clamps a position's x and y into the rectangle, leaving the camera where it is.
    void AdjustTargetPos(engine::Vector3& position) const;

    // Touch handlers: always consumed.
    bool OnDrag(engine::Vector3 screenOffset);
    bool OnZoom(float screenDelta);

    // --- IWarCamera: the camera ---
    engine::Vector3 WorldToScreenPoint(engine::Vector3 worldPos) const override;
    engine::Vector3 ScreenToWorldPoint(engine::Vector3 screenPos) const override;
    float OrthographicSize() const override;
    float Aspect() const override;
    float PixelWidth() const override;

    // --- IWarCamera: the controller ---
    void SetOrthographicSizeRange(float minSize, float maxSize) override;
    void SetDefaultOrthographicSize(float size) override;
    void SetOrthographicSize(float size) override;
    void SetBoundary(engine::Vector4 rect) override;
    void MoveDirect(engine::Vector2 offset) override;
    void UpdateOrthographicSize(float orthographicSizeDelta) override;
    // The default position and size; the size is not clamped again (the range may have changed).
    void ResetDefault() override;
    void SetCamPos(engine::Vector3 targetPos) override;
    // Starts SHAKE_COUNT frames again, also during a shake.
    void Shake() override;

    // Set in the scene: no background fading.
    bool IsDisableFlashColor = false;

    // Fields: "IsDisableFlashColor".
    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Ref<CameraCtrls> current;

    void ShakeStep();
    void FlashStep();
    float ClampSize(float size) const;
    engine::Vector3 ClampPosition(engine::Vector3 position) const;

    engine::Ref<engine::Camera> mCam;
    engine::Vector3 defaultPos;
    engine::Quaternion defaultRot = engine::Quaternion::identity();
    float defaultAngles = 0.0f;
    bool hasBoundary = false;
    engine::Vector4 boundary;
    float minOrthographicSize = 1e-4f;
    float maxOrthographicSize = 1e6f;
    float defaultOrthographicSize = 5.0f;

    int remainShakeCount = 0;
    bool isShaking = false;

    ColorSource mOuterColors;
    engine::Color targetColor;
    float duration = 0.0f;
    float nextFlashTime = 0.0f;
    bool isFlashingColor = false;
};
