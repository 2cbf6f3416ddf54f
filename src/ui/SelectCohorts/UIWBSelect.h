#pragma once

#include <string>

#include "engine/core/math/Color.h"
#include "ui/SelectCohorts/UnitPickButtons.h"
#include "ui/UIBehaviour.h"

class CohortsCtrl;

// The commander picker on the army window's stack: one button per player commander of its
// template; the panel's current commander is shown chosen. The pick reaches the panel when the
// picker leaves the display.
class UIWBSelect : public UIBehaviour {
public:
    static constexpr const char* WND_NAME = "UIWBSelect";

    void ResetData(CohortsCtrl* cohortsCtrl, engine::Color color, bool isPlayer, std::string selectedWBName);
    void UpdateBtns();

    void OnClickWBBtn();
    void OnClickInfosBtn();

    const UnitPickButtons& Buttons() const { return selectBtnList; }

    void ClearWnd() override;

protected:
    void InitWnd() override;
    void OnDisplay_End() override;

private:
    std::string curSelectedWBName;
    std::string selectedName;
    engine::Color mColor;
    bool isPlayer = true;
    UnitPickButtons selectBtnList;
    CohortsCtrl* cohortsCtrl = nullptr;
};
