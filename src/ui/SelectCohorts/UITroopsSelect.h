#pragma once

#include <string>
#include <vector>

#include "engine/core/math/Color.h"
#include "ui/SelectCohorts/UnitPickButtons.h"
#include "ui/UIBehaviour.h"

class CohortsCtrl;

// The troop picker on the army window's stack: one button per player troop type of its template.
// A type standing in an open slot of the panel is never offered; the pick reaches the panel when
// the picker leaves the display (an empty name when nothing was picked).
class UITroopsSelect : public UIBehaviour {
public:
    static constexpr const char* WND_NAME = "UITroopsSelect";

    void ResetData(CohortsCtrl* cohortsCtrl, int itemIndex, std::vector<std::string> selectedNameList,
                   engine::Color color, bool isPlayer);
    void UpdateBtns();

    void OnClickTroopBtn();
    void OnClickInfosBtn();

    const UnitPickButtons& Buttons() const { return selectBtnList; }
    const std::string& SelectedName() const { return selectedName; }

    void ClearWnd() override;

protected:
    void InitWnd() override;
    void OnDisplay_End() override;

private:
    engine::Color mColor;
    bool isPlayer = true;
    int itemIndex = 0;
    std::string selectedName;
    std::vector<std::string> selectedNameList;
    UnitPickButtons selectBtnList;
    CohortsCtrl* cohortsCtrl = nullptr;
};
