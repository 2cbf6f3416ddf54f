/*
 * Turns presses and clicks into callbacks and paints a target widget to match the button's state.
 * The setters defined here, and OnPress when the state changes, go through UpdateColor, which
 * picks the colour from the enabled and pressed flags.
 */
#include "engine/core/ui/UIButton.h"

#include "engine/core/audio/AudioClip.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/templates/FieldReader.h"
#include "engine/core/ui/UICamera.h"
#include "engine/core/ui/UIWidget.h"

namespace engine {

namespace {

UIButton* gCurrent = nullptr;

}  // namespace

UIButton* UIButton::current()
{
    return gCurrent;
}

void UIButton::Awake()
{
    if (mTweenTarget.Get() == nullptr) mTweenTarget = Ref<UIWidget>(GetComponent<UIWidget>());
    // With no default colour given, the widget's own colour becomes the normal one, so it must be
    // read before UpdateColor paints over it.
    if (!mDefaultColorSet) {
        if (UIWidget* target = mTweenTarget.Get()) mDefaultColor = target->color();
    }
    UpdateColor();
}

void UIButton::SetIsEnabled(bool enabled)
{
    mIsEnabled = enabled;
    // Drops a press in progress, so the button does not show as pressed when it is enabled again.
    if (!enabled) mPressed = false;
    UpdateColor();
}

void UIButton::SetColliderEnabled(bool enabled)
{
    mColliderEnabled = enabled;
    UpdateColor();
}

void UIButton::SetDefaultColor(Color color)
{
    mDefaultColor = color;
    mDefaultColorSet = true;
    UpdateColor();
}

void UIButton::SetDisabledColor(Color color)
{
    mDisabledColor = color;
    UpdateColor();
}

UIWidget* UIButton::tweenTarget() const
{
    return mTweenTarget.Get();
}

void UIButton::SetTweenTarget(UIWidget* widget)
{
    mTweenTarget = Ref<UIWidget>(widget);
    UpdateColor();
}

void UIButton::UpdateColor()
{
    UIWidget* target = mTweenTarget.Get();
    if (target == nullptr) return;
    Color color = !isEnabled() ? mDisabledColor : (mPressed ? mPressedColor : mDefaultColor);
    // Keeps the widget's current alpha, so changing state does not undo a fade; the alpha of the
    // state colours goes unused.
    color.a = target->alpha();
    target->SetColor(color);
}

void UIButton::OnPress(bool pressed)
{
    // A release passes even when disabled, so a button whose collider went off while held does not
    // stay pressed.
    if (pressed && !isEnabled()) return;
    if (mPressed == pressed) return;
    mPressed = pressed;
    UpdateColor();
    onPress.Invoke(pressed);
}

void UIButton::OnClick()
{
    if (!isEnabled()) return;
    // Saved and put back, so a handler that clicks another button finds its own button current
    // again afterwards.
    UIButton* previous = gCurrent;
    gCurrent = this;
    UICamera::PlaySound(mClickSound);
    EventDelegate::Execute(onClick);
    gCurrent = previous;
}

bool UIButton::ApplyFields(const nlohmann::ordered_json& fields)
{
    FieldReader reader(fields);
    reader.ReadEvents("onClick", onClick);
    reader.Read("isEnabled", mIsEnabled);
    reader.Read("colliderEnabled", mColliderEnabled);
    if (reader.Has("defaultColor")) {
        reader.Read("defaultColor", mDefaultColor);
        mDefaultColorSet = true;
    }
    reader.Read("pressedColor", mPressedColor);
    reader.Read("disabledColor", mDisabledColor);
    reader.ReadRef("tweenTarget", mTweenTarget);
    std::string sound;
    if (reader.ReadAsset("clickSound", sound) && !sound.empty()) mClickSound = AudioClip::Load(sound);
    return reader.ok();
}

}  // namespace engine
