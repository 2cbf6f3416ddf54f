/*
 * Maps UI units onto the screen by scaling the root so that the active height spans 2 world units.
 * The active width follows from the screen's aspect ratio, with screen sizes taken as at least 1
 * to avoid dividing by zero.
 */
#include "engine/core/ui/UIRoot.h"

#include <algorithm>

#include "engine/core/Device.h"
#include "engine/core/object/Transform.h"
#include "engine/core/templates/FieldReader.h"

namespace engine {

void UIRoot::SetManualHeight(int height)
{
    mManualHeight = std::max(height, 1);
    UpdateScale();
}

float UIRoot::activeWidth() const
{
    const int width = std::max(Device::ScreenWidth(), 1);
    const int height = std::max(Device::ScreenHeight(), 1);
    // An active height of 720 on a 1920 by 1080 screen gives a width of 1280.
    return activeHeight() * static_cast<float>(width) / static_cast<float>(height);
}

float UIRoot::pixelSizeAdjustment() const
{
    return activeHeight() / static_cast<float>(std::max(Device::ScreenHeight(), 1));
}

Rect UIRoot::screenRect() const
{
    const float width = activeWidth();
    const float height = activeHeight();
    return {-width * 0.5f, -height * 0.5f, width, height};
}

void UIRoot::UpdateScale()
{
    if (transform() == nullptr) return;
    const float scale = 2.0f / activeHeight();
    const Vector3 current = transform()->localScale();
    // Written only when it differs, so repeated calls leave an unchanged transform untouched.
    if (current.x != scale || current.y != scale || current.z != scale)
        transform()->SetLocalScale({scale, scale, scale});
}

bool UIRoot::ApplyFields(const nlohmann::ordered_json& fields)
{
    FieldReader reader(fields);
    reader.Read("manualHeight", mManualHeight);
    // Unlike SetManualHeight, this only stores the height; the transform changes at the next
    // UpdateScale.
    mManualHeight = std::max(mManualHeight, 1);
    return reader.ok();
}

}  // namespace engine
