#pragma once

#include "ui/War/PlayerItemBtnCtrl.h"

// A troop type's button: its icon in the side's colour and the units a deployment brings.
class TroopCtrlBtnCtrl : public PlayerItemBtnCtrl {
public:
    void Reset(std::int32_t itemId, const std::string& iconName, int cmdPoint, int units);

protected:
    void InitObj(engine::Transform* child) override;
    void ResetFor(const std::string& iconName) override;
    void ApplyEnabledLook() override { ApplyBackground(); }

private:
    engine::UILabel* mUnitLbl = nullptr;
};
