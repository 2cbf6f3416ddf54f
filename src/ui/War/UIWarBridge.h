#pragma once

#include <memory>
#include <string>

#include "battle/Presentation/IWarAudio.h"
#include "battle/Presentation/IWarHud.h"
#include "battle/Presentation/IWarMessages.h"
#include "battle/Presentation/IWarWindows.h"
#include "battle/WarSystem/PlayerItems/IPlayerItemHud.h"
#include "engine/core/object/Ref.h"
#include "ui/War/PlayerItemBtnCtrl.h"
#include "ui/War/UIWar.h"

// The HUD window as the battle controller drives it; a window gone does nothing.
class UIWarHud : public IWarHud {
public:
    explicit UIWarHud(UIWar* window) : mWindow(window) {}

    UIWar* Window() const { return mWindow.Get(); }

    void Show() override;
    void Hide() override;
    void AdjustUI() override;
    void SetupWarToolsBtns(BattleType battleType, bool allButtonsLocked) override;
    void ShowWarInfosZone() override;
    void HideWarInfosZone() override;
    void ShowWarStatusZone() override;
    void HideWarStatusZone() override;
    void ShowCtrls() override;
    void HideCtrls() override;
    void ShowCohortCtrls() override;
    void HideCohortCtrls() override;
    void ShowMagicItemsCtrls() override;
    void HideMagicItemsCtrls() override;
    void ShowWarPauseUI() override;
    void HideWarPauseUI() override;
    void ShowMatchOverMsg() override;
    void HideMatchOverMsg() override;
    void HideWarResult() override;
    void ShowWarResult(WarResultType resultType, bool canGoToNextBattle) override;
    void UpdateWarInfos() override;

private:
    engine::Ref<UIWar> mWindow;
};

// The HUD's message columns: there is a war window exactly while "UIWar" is registered and alive.
class UIWarMessages : public IWarMessages {
public:
    bool HasWarWindow() const override;
    void ShowWarMsg(const std::string& msg, bool isPlayer) override;
};

// One HUD button as its command item drives it. The item refreshes a formation's state and then
// its live bar each tick; the live bar call runs the button's whole per-tick update.
class UIPlayerItemBtn : public IPlayerItemBtn {
public:
    UIPlayerItemBtn(IPlayerItemHud::ButtonKind kind, PlayerItemBtnCtrl* btn) : mKind(kind), mBtn(btn) {}

    PlayerItemBtnCtrl* Btn() const { return mBtn.Get(); }

    void UpdateCommandPoint(int cost) override;
    void UpdateUIEnable(bool enabled) override;
    void SetSelected(bool selected) override;
    void SetCtrlLocked(bool locked) override;
    void UpdateLiveBar(float normalizedLive) override;
    void UpdateStrategyState(bool living, bool massing) override;
    void UpdateCount(int count) override;
    void ShowTips() override;
    void HideTips() override;

private:
    IPlayerItemHud::ButtonKind mKind;
    engine::Ref<PlayerItemBtnCtrl> mBtn;
    bool mLiving = false;
    bool mMassing = false;
};

// The command items' buttons from the registered HUD, the floating texts through the registry.
class UIPlayerItemHud : public IPlayerItemHud {
public:
    std::shared_ptr<IPlayerItemBtn> GetItemBtn(ButtonKind kind, std::int32_t itemId, const std::string& iconName,
                                               int cost, int unitsOrCount) override;
    void UpdateMagicItemsLimitationUI(int remained, int cap) override;
    void PlayOrderSuccessSound(int level, float stereo) override
    {
        mHeadless.PlayOrderSuccessSound(level, stereo);
        IWarAudio::Current().Play_WarEffectSound(AudioType::ORDER_SUCCESS, level, stereo);
    }
    // "UIGetMoreMagicItems" for the type; true when it is shown (the battle then pauses).
    bool ShowGetMoreMagicItemsWnd(MagicType magicType) override;
    void ShowHighlightMsg(const std::string& msg) override;
    void ShowWarning(const std::string& msg) override;

private:
    HeadlessPlayerItemHud mHeadless;
};

// The registry as the battle controller reaches it.
class UIWarWindows : public NullWarWindows {
public:
    void ClearAllUIWindows() override;
    std::shared_ptr<IWarHud> CreateWarHud() override;
    void HideTutorialIndicator() override;
    void ShowConfirmationWnd(const std::string& confirmationStr, const std::string& okBtnText,
                             const std::string& cancelBtnText, ConfirmActionHandler okCallback,
                             ConfirmActionHandler cancelCallback) override;
    void TryToRequestStoreReview() override;
    // The army selection and the unlock tips (defined with their windows, ArmyWindows.cpp).
    bool HasSelectCohortsWnd() const override;
    void ShowSelectCohortsWnd(int playerStartCommandPoint, int opponentStartCommandPoint) override;
    void ShowQuickTips(const QuickTipsList& tips) override;
};
