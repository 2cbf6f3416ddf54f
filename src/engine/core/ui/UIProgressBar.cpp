/*
 * Keeps a snapped value in 0..1 and shows it on the foreground widget. SetValue stores the value,
 * redraws through ForceUpdate and then runs onChange with current() set to this bar; ApplyFields
 * only stores, leaving the first drawing to Awake.
 */
#include "engine/core/ui/UIProgressBar.h"

#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/core/templates/FieldReader.h"
#include "engine/core/ui/UISprite.h"

namespace engine {

namespace {

UIProgressBar* gCurrent = nullptr;

}  // namespace

UIProgressBar* UIProgressBar::current()
{
    return gCurrent;
}

float UIProgressBar::Snap(float value) const
{
    value = Mathf::Clamp01(value);
    // The steps count both ends: with 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. One step or none
    // leaves the value unsnapped, which also avoids dividing by zero.
    if (mSteps > 1) value = std::round(value * static_cast<float>(mSteps - 1)) / static_cast<float>(mSteps - 1);
    return value;
}

void UIProgressBar::SetValue(float value)
{
    if (!std::isfinite(value)) return;
    value = Snap(value);
    if (value == mValue) return;
    mValue = value;
    ForceUpdate();
    // Saved and restored because a handler may set another bar's value.
    UIProgressBar* previous = gCurrent;
    gCurrent = this;
    EventDelegate::Execute(onChange);
    gCurrent = previous;
}

void UIProgressBar::SetNumberOfSteps(int steps)
{
    mSteps = steps > 0 ? steps : 0;
    SetValue(mValue);
}

UIWidget* UIProgressBar::foregroundWidget() const
{
    return mForeground.Get();
}

void UIProgressBar::SetForegroundWidget(UIWidget* widget)
{
    mForeground = Ref<UIWidget>(widget);
    mFullWidth = widget != nullptr ? widget->width() : -1;
    ForceUpdate();
}

void UIProgressBar::ForceUpdate()
{
    UIWidget* widget = mForeground.Get();
    if (widget == nullptr) return;
    if (auto* sprite = dynamic_cast<UISprite*>(widget); sprite != nullptr && sprite->type() == UISprite::Type::Filled) {
        sprite->SetFillAmount(mValue);
        return;
    }
    // The full width has to be taken before the first resize overwrites it; -1 means not taken
    // yet. With 200 and a value of 0.25 the widget becomes 50 wide.
    if (mFullWidth < 0) mFullWidth = widget->width();
    widget->SetWidth(static_cast<int>(std::lround(static_cast<float>(mFullWidth) * mValue)));
}

void UIProgressBar::Awake()
{
    if (UIWidget* widget = mForeground.Get(); widget != nullptr && mFullWidth < 0) mFullWidth = widget->width();
    ForceUpdate();
}

bool UIProgressBar::ApplyFields(const nlohmann::ordered_json& fields)
{
    FieldReader reader(fields);
    reader.Read("value", mValue);
    reader.Read("numberOfSteps", mSteps);
    if (mSteps < 0) mSteps = 0;
    // Snapped only once the step count is known; a non-finite value becomes a full bar.
    mValue = std::isfinite(mValue) ? Snap(mValue) : 1.0f;
    reader.ReadRef("foreground", mForeground);
    reader.ReadEvents("onChange", onChange);
    return reader.ok();
}

}  // namespace engine
