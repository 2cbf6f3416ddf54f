#pragma once

#include "ui/War/HudBar.h"
#include "ui/War/PlayerItemBtnCtrl.h"

namespace engine {
class TweenPosition;
}

// A formation's button: its live bar and flash while the formation masses, a mask over it while
// it forms up and the dismiss zone while it is selected and lives.
class StrategyCtrlBtnCtrl : public PlayerItemBtnCtrl {
public:
    void SetSelected(bool selected) override;
    // Once per tick, in this order: mask, dismiss zone, icon colour, live bar and flash.
    void Update_PerTick(bool living, bool massing, float normalizedLive);
    void OnClickDismissBtn();

    bool IsDismissZoneShown() const;
    bool IsMaskShown() const;
    bool IsLiveBarShown() const;
    bool IsFlashShown() const;
    float LiveFill() const;

protected:
    void InitObj(engine::Transform* child) override;
    void ResetFor(const std::string& iconName) override;
    void ApplyEnabledLook() override;
    void OnDestroy() override;

private:
    void ShowDismissZone(bool shown);

    engine::GameObject* mDismissCtrlZoneObj = nullptr;
    engine::UIButton* mDismissBtn = nullptr;
    engine::GameObject* mBtnMaskObj = nullptr;
    engine::GameObject* mLiveBarRootObj = nullptr;
    HudBar mLiveBar;
    engine::GameObject* mLiveFlashObj = nullptr;
    engine::TweenPosition* mLiveBarFlash = nullptr;
    bool mIsShowDismissCtrlZone = false;
};
