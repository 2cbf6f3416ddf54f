#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math/Color.h"
#include "engine/core/object/Component.h"

namespace engine {
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UIWidget;
class UITexture;
}  // namespace engine

// A command button on the HUD. It holds no rules: its command item resets it, refreshes it once
// per tick and is told when the player presses it down (not on click). The enabled state is the
// background colour only (the kit's disabled button takes no hits); only the lock blocks a press.
class PlayerItemBtnCtrl : public engine::Component {
public:
    PlayerItemBtnCtrl() : engine::Component(engine::FrameHooks::None) {}

    void Reset(std::int32_t itemId, const std::string& iconName, int cmdPoint);
    void UpdateCommandPoint(int cost);
    virtual void SetSelected(bool selected);
    virtual void SetCtrlEnable(bool enabled);
    // A lock change shows its effect at once.
    void SetCtrlLocked(bool locked);
    void ResetColor(engine::Color color) { mColor = color; }
    // The widget kit's press notification.
    void OnPress(bool pressed);

    std::int32_t ItemId() const { return mItemId; }
    engine::Transform* CtrlTrans() const { return transform(); }
    bool IsSelected() const { return mSelected; }
    bool IsCtrlEnabled() const { return mCtrlEnabled; }
    bool IsCtrlLocked() const { return mCtrlLocked; }
    engine::Color Color() const { return mColor; }
    // The icon's resource path as last set.
    const std::string& IconPath() const { return mIconPath; }
    engine::UITexture* Icon() const { return mIcon; }
    engine::UIWidget* Background() const { return mBackground; }

protected:
    void Awake() override { InitBtn(); }
    void OnDestroy() override;
    virtual void InitObj(engine::Transform* child);
    virtual void ResetFor(const std::string& iconName) { (void)iconName; }
    // The enabled look (background and what else a kind shows) from mCtrlEnabled.
    virtual void ApplyEnabledLook() {}
    void SetIcon(const std::string& path, engine::Color color);
    void ApplyBackground();
    // Finds the children once; a button in a zone that was never active has had no Awake yet.
    void InitBtn();

    std::int32_t mItemId = 0;
    engine::UIWidget* mBackground = nullptr;
    engine::UITexture* mIcon = nullptr;
    engine::GameObject* mSelectedIcon = nullptr;
    engine::GameObject* mStarIcon = nullptr;
    engine::UILabel* mStarLbl = nullptr;
    engine::UIButton* mButton = nullptr;
    int mLastCMDPoint = -1;
    engine::Color mColor = engine::Color::white();
    bool mSelected = false;
    bool mCtrlEnabled = false;
    bool mCtrlLocked = false;
    // The enabled state the item last asked for; shown as mCtrlEnabled while unlocked.
    bool mRequestedEnabled = false;
    std::string mIconPath;
    bool mInited = false;
};
