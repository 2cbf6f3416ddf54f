/*
 * Converts between world and screen by plain orthographic arithmetic, and holds the view's
 * position and size within the limits set by the caller.
 */
#include "battle/Presentation/IWarCamera.h"

#include <algorithm>

// A size of zero or less becomes 1, which keeps the division by the pixel height defined.
NullWarCamera::NullWarCamera(float pixelWidth, float pixelHeight)
    : mPixelWidth(pixelWidth > 0.0f ? pixelWidth : 1.0f), mPixelHeight(pixelHeight > 0.0f ? pixelHeight : 1.0f)
{
}

engine::Vector3 NullWarCamera::WorldToScreenPoint(engine::Vector3 worldPos) const
{
    // The orthographic size is half the view's height: size 5 over 1000 pixels gives 0.01 units a
    // pixel, so a point 1 unit right of the camera lands 100 pixels right of centre.
    const float unitsPerPixel = 2.0f * mSize / mPixelHeight;
    return {(worldPos.x - mPosition.x) / unitsPerPixel + mPixelWidth * 0.5f,
            (worldPos.y - mPosition.y) / unitsPerPixel + mPixelHeight * 0.5f, worldPos.z - mPosition.z};
}

engine::Vector3 NullWarCamera::ScreenToWorldPoint(engine::Vector3 screenPos) const
{
    const float unitsPerPixel = 2.0f * mSize / mPixelHeight;
    return {mPosition.x + (screenPos.x - mPixelWidth * 0.5f) * unitsPerPixel,
            mPosition.y + (screenPos.y - mPixelHeight * 0.5f) * unitsPerPixel, mPosition.z + screenPos.z};
}

float NullWarCamera::ClampSize(float size) const
{
    // std::clamp needs its low bound not above its high one, so a range of 5 to 3 acts as 5 to 5.
    return std::clamp(size, mMinSize, std::max(mMinSize, mMaxSize));
}

engine::Vector3 NullWarCamera::ClampPosition(engine::Vector3 position) const
{
    if (!mHasBoundary) return position;
    // The boundary holds the least and greatest x in x and y, and the least and greatest y in z
    // and w.
    return {std::clamp(position.x, mBoundary.x, std::max(mBoundary.x, mBoundary.y)),
            std::clamp(position.y, mBoundary.z, std::max(mBoundary.z, mBoundary.w)), position.z};
}

void NullWarCamera::SetOrthographicSizeRange(float minOrthographicSize, float maxOrthographicSize)
{
    mMinSize = minOrthographicSize;
    mMaxSize = maxOrthographicSize;
}

void NullWarCamera::SetDefaultOrthographicSize(float size)
{
    mDefaultSize = ClampSize(size);
}

void NullWarCamera::SetOrthographicSize(float size)
{
    mSize = ClampSize(size);
}

void NullWarCamera::SetBoundary(engine::Vector4 boundary)
{
    mBoundary = boundary;
    mHasBoundary = true;
    // A move by nothing pulls the current position inside the new boundary; the flag must be set
    // first or ClampPosition would skip it.
    MoveDirect({0.0f, 0.0f});
}

void NullWarCamera::MoveDirect(engine::Vector2 offset)
{
    mPosition = ClampPosition({mPosition.x + offset.x, mPosition.y + offset.y, mPosition.z});
}

void NullWarCamera::UpdateOrthographicSize(float orthographicSizeDelta)
{
    mSize = ClampSize(mSize + orthographicSizeDelta);
}

void NullWarCamera::ResetDefault()
{
    mPosition = ClampPosition(mDefaultPosition);
    mSize = mDefaultSize;
}

void NullWarCamera::SetCamPos(engine::Vector3 targetPos)
{
    mPosition = ClampPosition({targetPos.x, targetPos.y, mPosition.z});
}
