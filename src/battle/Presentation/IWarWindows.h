#pragma once

#include <memory>
#include <string>

#include "base/Callback.h"
#include "battle/Presentation/IWarHud.h"
#include "battle/WarSystem/Interfaces/IQuickTipsInfos.h"

// The window framework as the battle controller reaches it: the HUD, the army selection window,
// the confirmation, the unlock tips, the tutorial pointer and the rating prompt.
class IWarWindows {
public:
    using ConfirmActionHandler = Callback<void()>;

    // The unlock tips window; CE_QUICK_TIPS_WND_CLOSED carries the firing window's name.
    static constexpr const char* QUICK_TIP_WND_NAME = "UIQuickTip";

    virtual ~IWarWindows() = default;

    static IWarWindows& Current();
    static void Install(std::shared_ptr<IWarWindows> windows);

    // Before every scene change.
    virtual void ClearAllUIWindows() = 0;
    // The battle HUD ("UIWar"), created hidden; never null.
    virtual std::shared_ptr<IWarHud> CreateWarHud() = 0;

    // The army selection window ("UISelectCohorts") with both sides' starting command points.
    virtual bool HasSelectCohortsWnd() const = 0;
    virtual void ShowSelectCohortsWnd(int playerStartCommandPoint, int opponentStartCommandPoint) = 0;

    virtual void HideTutorialIndicator() = 0;

    // "UIConfirmation": the button pressed runs its callback.
    virtual void ShowConfirmationWnd(const std::string& confirmationStr, const std::string& okBtnText,
                                     const std::string& cancelBtnText, ConfirmActionHandler okCallback,
                                     ConfirmActionHandler cancelCallback) = 0;

    // "UIQuickTip": shows the tips; when the player closes it, it fires CE_QUICK_TIPS_WND_CLOSED with
    // its name, never inside this call.
    virtual void ShowQuickTips(const QuickTipsList& tips) = 0;

    // The store rating prompt after a won battle.
    virtual void TryToRequestStoreReview() = 0;
};

// Headless windows. The confirmation answers at once with the scripted choice (cancel unless told
// otherwise, so the back key never quits a headless battle). The tips window closes by itself on
// the next engine frame (or when CloseQuickTips is called, with autoCloseQuickTips off).
class NullWarWindows : public IWarWindows {
public:
    enum class ConfirmationChoice { Cancel, Confirm };

    void ClearAllUIWindows() override;
    std::shared_ptr<IWarHud> CreateWarHud() override;
    bool HasSelectCohortsWnd() const override { return selectCohortsShown; }
    void ShowSelectCohortsWnd(int playerStartCommandPoint, int opponentStartCommandPoint) override;
    void HideTutorialIndicator() override {}
    void ShowConfirmationWnd(const std::string& confirmationStr, const std::string& okBtnText,
                             const std::string& cancelBtnText, ConfirmActionHandler okCallback,
                             ConfirmActionHandler cancelCallback) override;
    void ShowQuickTips(const QuickTipsList& tips) override;
    void TryToRequestStoreReview() override { ++storeReviewRequests; }

    // Fires CE_QUICK_TIPS_WND_CLOSED when the tips window is open.
    void CloseQuickTips();

    ConfirmationChoice confirmationChoice = ConfirmationChoice::Cancel;
    bool autoCloseQuickTips = true;

    bool selectCohortsShown = false;
    int selectCohortsPlayerPoints = 0;
    int selectCohortsOpponentPoints = 0;
    int confirmationCount = 0;
    std::string lastConfirmationStr;
    bool quickTipsOpen = false;
    QuickTipsList lastQuickTips;
    int storeReviewRequests = 0;
    int clearAllCount = 0;

private:
    std::shared_ptr<void> mQuickTipsToken;
};
