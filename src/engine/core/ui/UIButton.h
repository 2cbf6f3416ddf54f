#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/IUIEventHandler.h"
#include "engine/core/ui/UICallbackList.h"

namespace engine {

class AudioClip;
class UIWidget;

// A clickable widget: the UI camera hit-tests its object's BoxCollider (when it has one; switching
// the collider off takes the button out of hit tests), else its widget rectangle. A click
// runs the onClick delegates (bound by code or by the template), a press down or up the onPress
// handlers. A disabled button (or one whose collider is off) takes no hit and shows its disabled
// colour on its target widget; an enabled one shows the normal colour, the pressed colour while held.
//
// Fields: "onClick" (event bindings), "isEnabled", "colliderEnabled", "defaultColor", "pressedColor",
// "disabledColor", "tweenTarget" (reference to a widget; default: the widget on the same object),
// "clickSound" (asset path).
class UIButton : public Component, public IUIEventHandler {
public:
    UIButton() = default;

    // The button whose click is being handled (null outside a click).
    static UIButton* current();

    std::vector<EventDelegate> onClick;
    UICallbackList<bool> onPress;

    bool isEnabled() const { return mIsEnabled && mColliderEnabled && enabled(); }
    void SetIsEnabled(bool enabled);
    bool colliderEnabled() const { return mColliderEnabled; }
    void SetColliderEnabled(bool enabled);
    bool isPressed() const { return mPressed; }

    Color defaultColor() const { return mDefaultColor; }
    void SetDefaultColor(Color color);
    Color pressedColor() const { return mPressedColor; }
    void SetPressedColor(Color color) { mPressedColor = color; }
    Color disabledColor() const { return mDisabledColor; }
    void SetDisabledColor(Color color);
    UIWidget* tweenTarget() const;
    void SetTweenTarget(UIWidget* widget);
    void SetClickSound(std::shared_ptr<AudioClip> clip) { mClickSound = std::move(clip); }

    // Presses and clicks as the UI camera sends them (also usable from code).
    bool AcceptsHits() const override { return isEnabled(); }
    void OnPress(bool pressed) override;
    void OnClick() override;

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void Awake() override;

private:
    void UpdateColor();

    bool mIsEnabled = true;
    bool mColliderEnabled = true;
    bool mPressed = false;
    bool mDefaultColorSet = false;
    Color mDefaultColor = Color::white();
    Color mPressedColor{0.72f, 0.72f, 0.72f, 1.0f};
    Color mDisabledColor = Color::gray();
    Ref<UIWidget> mTweenTarget;
    std::shared_ptr<AudioClip> mClickSound;
};

}  // namespace engine
