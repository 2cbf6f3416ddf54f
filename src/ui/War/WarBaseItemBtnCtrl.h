#pragma once

#include "ui/War/HudBar.h"
#include "ui/War/PlayerItemBtnCtrl.h"

// The commander's button, in the commander's gold, with its live bar.
class WarBaseItemBtnCtrl : public PlayerItemBtnCtrl {
public:
    // 0 .. 1: the commander's normalised life.
    void UpdateLiveBar(float normalizedLive);
    float LiveFill() const;

protected:
    void InitObj(engine::Transform* child) override;
    void ResetFor(const std::string& iconName) override;

private:
    HudBar mLiveBar;
};
