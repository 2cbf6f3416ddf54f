#pragma once

#include <memory>
#include <utility>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

// The battle camera (orthographic, looking along +z) and its controller component. Screen points
// are pixels from the bottom-left corner; a screen point's z is the depth in front of the camera.
class IWarCamera {
public:
    virtual ~IWarCamera() = default;

    // --- the camera ---
    virtual engine::Vector3 WorldToScreenPoint(engine::Vector3 worldPos) const = 0;
    virtual engine::Vector3 ScreenToWorldPoint(engine::Vector3 screenPos) const = 0;
    virtual float OrthographicSize() const = 0;
    // Width over height.
    virtual float Aspect() const = 0;
    virtual float PixelWidth() const = 0;

    // --- the controller ---
    virtual void SetOrthographicSizeRange(float minOrthographicSize, float maxOrthographicSize) = 0;
    // Clamped to the range.
    virtual void SetDefaultOrthographicSize(float size) = 0;
    virtual void SetOrthographicSize(float size) = 0;
    // (min x, max x, min y, max y); the camera is clamped into it at once.
    virtual void SetBoundary(engine::Vector4 boundary) = 0;
    virtual void MoveDirect(engine::Vector2 offset) = 0;
    virtual void UpdateOrthographicSize(float orthographicSizeDelta) = 0;
    virtual void ResetDefault() = 0;
    virtual void SetCamPos(engine::Vector3 targetPos) = 0;
    virtual void Shake() = 0;

    static std::shared_ptr<IWarCamera> Instance();
    static void Install(std::shared_ptr<IWarCamera> camera);
};

// A plain orthographic camera of a fixed screen size, with the controller's clamping rules and
// no motion over time (a shake is only counted).
class NullWarCamera : public IWarCamera {
public:
    NullWarCamera(float pixelWidth = 1920.0f, float pixelHeight = 1080.0f);

    engine::Vector3 WorldToScreenPoint(engine::Vector3 worldPos) const override;
    engine::Vector3 ScreenToWorldPoint(engine::Vector3 screenPos) const override;
    float OrthographicSize() const override { return mSize; }
    float Aspect() const override { return mPixelWidth / mPixelHeight; }
    float PixelWidth() const override { return mPixelWidth; }

    void SetOrthographicSizeRange(float minOrthographicSize, float maxOrthographicSize) override;
    void SetDefaultOrthographicSize(float size) override;
    void SetOrthographicSize(float size) override;
    void SetBoundary(engine::Vector4 boundary) override;
    void MoveDirect(engine::Vector2 offset) override;
    void UpdateOrthographicSize(float orthographicSizeDelta) override;
    void ResetDefault() override;
    void SetCamPos(engine::Vector3 targetPos) override;
    void Shake() override { ++shakeCount; }

    engine::Vector3 Position() const { return mPosition; }
    float MinSize() const { return mMinSize; }
    float MaxSize() const { return mMaxSize; }
    float DefaultSize() const { return mDefaultSize; }
    engine::Vector4 Boundary() const { return mBoundary; }

    int shakeCount = 0;

private:
    float ClampSize(float size) const;
    engine::Vector3 ClampPosition(engine::Vector3 position) const;

    float mPixelWidth;
    float mPixelHeight;
    float mSize = 5.0f;
    float mMinSize = 0.01f;
    float mMaxSize = 1e6f;
    float mDefaultSize = 5.0f;
    bool mHasBoundary = false;
    engine::Vector4 mBoundary;
    engine::Vector3 mPosition;
    engine::Vector3 mDefaultPosition;
};

inline std::shared_ptr<IWarCamera> IWarCamera::Instance()
{
    return InterfaceSlot<IWarCamera, NullWarCamera>::Get();
}

inline void IWarCamera::Install(std::shared_ptr<IWarCamera> camera)
{
    InterfaceSlot<IWarCamera, NullWarCamera>::Install(std::move(camera));
}
