#pragma once

#include "battle/WarSystem/Interfaces/IQuickTipsInfos.h"
#include "engine/core/math/Color.h"
#include "ui/UIBehaviour.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

class UIManager;

// After a won battle, what the new stars unlocked: one tip at a time with Prev and Next, each with
// its unit's detail window beside it. Fires CE_QUICK_TIPS_WND_OPEN when shown and
// CE_QUICK_TIPS_WND_CLOSED (with its name) when it leaves the display. The back key passes on.
class UIQuickTip : public UIBehaviour {
public:
    static constexpr const char* WND_NAME = "UIQuickTip";
    static constexpr const char* QUICK_TIPS_ABOUT_UNLOCKING_NEW_POWER_TITLE_FORMAT = "{0} UNLOCKED";

    // Shows the window from the first tip; tips whose unit has no data are left out.
    void ResetDatas(QuickTipsList tipsList);
    void UpdateTip();
    void ClearTips();
    void UpdateBtns();

    void OnClickPrevBtn();
    void OnClickNextBtn();
    void OnClickExitBtn();

    int CurTipIndex() const { return curTipIndex; }
    const QuickTipsList& Tips() const { return tipsList; }
    engine::UILabel* TitleLbl() const { return mTitleLbl; }
    engine::UIButton* PrevBtn() const { return mPrevBtn; }
    engine::UIButton* NextBtn() const { return mNextBtn; }
    engine::UIButton* ExitBtn() const { return mExitBtn; }

    void ClearWnd() override;

protected:
    void InitWnd() override;
    void OnDisplay_Start() override;
    void OnDisplay_End() override;

private:
    engine::UILabel* mTitleLbl = nullptr;
    engine::UIButton* mExitBtn = nullptr;
    engine::UIButton* mPrevBtn = nullptr;
    engine::UIButton* mNextBtn = nullptr;
    int curTipIndex = 0;
    int maxTipIndex = 0;
    QuickTipsList tipsList;
    engine::Color quickTipColor;
};
