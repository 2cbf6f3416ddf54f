/*
 * Sets the screen size once, then merely counts pumps and presents while telling the loop to go
 * on.
 */
#include "engine/null/NullBackend.h"

#include "engine/core/Device.h"

namespace engine {

NullBackend::NullBackend(int width, int height, float dpi)
{
    Device::SetScreen(width, height, dpi);
}

bool NullBackend::PumpEvents()
{
    ++mPumpCount;
    return true;
}

void NullBackend::Present()
{
    ++mPresentCount;
}

}  // namespace engine
