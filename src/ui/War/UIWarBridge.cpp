/*
 * Carries calls from the battle's presentation interfaces to the UIWar window and its buttons. The
 * HUD and button wrappers keep a Ref to one object and test it on each call, while messages and
 * button requests look the window up in the UIManager registry each time.
 * InstallWarHudPresentation puts the entry points in place; after that CreateWarHud makes the
 * window on demand, and GetItemBtn can hand out buttons only while that window is registered.
 */
#include "ui/War/UIWarBridge.h"

#include "engine/core/Log.h"
#include "shell/ReviewManager.h"
#include "ui/Magic/MagicWindows.h"
#include "ui/UIManager.h"
#include "ui/War/MagicCtrlBtnCtrl.h"
#include "ui/War/StrategyCtrlBtnCtrl.h"
#include "ui/War/TroopCtrlBtnCtrl.h"
#include "ui/War/UIWar.h"
#include "ui/War/WarBaseItemBtnCtrl.h"
#include "ui/War/WarHudPresentation.h"

namespace {

// Null both when nothing is registered under that name and when the window found is not a UIWar,
// so callers need just one test. The result is used at once and not stored, which keeps a closed
// window from being reached through an old pointer.
UIWar* RegisteredWarWindow()
{
    return dynamic_cast<UIWar*>(UIManager::Instance().GetWindow("UIWar"));
}

}  // namespace

// --- UIWarHud ---

#define VELDORAN_HUD_FORWARD(NAME)                         \
    void UIWarHud::NAME()                                  \
    {                                                      \
        if (UIWar* window = mWindow.Get()) window->NAME(); \
    }
// Each line defines one override that calls the UIWar method of the same name, so the name must
// match in both classes and the method must take no arguments. The two calls with parameters are
// written out below.
VELDORAN_HUD_FORWARD(Show)
VELDORAN_HUD_FORWARD(Hide)
VELDORAN_HUD_FORWARD(AdjustUI)
VELDORAN_HUD_FORWARD(ShowWarInfosZone)
VELDORAN_HUD_FORWARD(HideWarInfosZone)
VELDORAN_HUD_FORWARD(ShowWarStatusZone)
VELDORAN_HUD_FORWARD(HideWarStatusZone)
VELDORAN_HUD_FORWARD(ShowCtrls)
VELDORAN_HUD_FORWARD(HideCtrls)
VELDORAN_HUD_FORWARD(ShowCohortCtrls)
VELDORAN_HUD_FORWARD(HideCohortCtrls)
VELDORAN_HUD_FORWARD(ShowMagicItemsCtrls)
VELDORAN_HUD_FORWARD(HideMagicItemsCtrls)
VELDORAN_HUD_FORWARD(ShowWarPauseUI)
VELDORAN_HUD_FORWARD(HideWarPauseUI)
VELDORAN_HUD_FORWARD(ShowMatchOverMsg)
VELDORAN_HUD_FORWARD(HideMatchOverMsg)
VELDORAN_HUD_FORWARD(HideWarResult)
VELDORAN_HUD_FORWARD(UpdateWarInfos)
#undef VELDORAN_HUD_FORWARD

void UIWarHud::SetupWarToolsBtns(BattleType battleType, bool allButtonsLocked)
{
    if (UIWar* window = mWindow.Get()) window->SetupWarToolsBtns(battleType, allButtonsLocked);
}

void UIWarHud::ShowWarResult(WarResultType resultType, bool canGoToNextBattle)
{
    if (UIWar* window = mWindow.Get()) window->ShowWarResult(resultType, canGoToNextBattle);
}

// --- UIWarMessages ---

bool UIWarMessages::HasWarWindow() const
{
    return RegisteredWarWindow() != nullptr;
}

void UIWarMessages::ShowWarMsg(const std::string& msg, bool isPlayer)
{
    if (UIWar* window = RegisteredWarWindow()) window->ShowWarMsg(msg, isPlayer);
}

// --- UIPlayerItemBtn ---

void UIPlayerItemBtn::UpdateCommandPoint(int cost)
{
    if (PlayerItemBtnCtrl* btn = mBtn.Get()) btn->UpdateCommandPoint(cost);
}

void UIPlayerItemBtn::UpdateUIEnable(bool enabled)
{
    if (PlayerItemBtnCtrl* btn = mBtn.Get()) btn->SetCtrlEnable(enabled);
}

void UIPlayerItemBtn::SetSelected(bool selected)
{
    if (PlayerItemBtnCtrl* btn = mBtn.Get()) btn->SetSelected(selected);
}

void UIPlayerItemBtn::SetCtrlLocked(bool locked)
{
    if (PlayerItemBtnCtrl* btn = mBtn.Get()) btn->SetCtrlLocked(locked);
}

// The button's runtime type picks the update, not mKind. A formation also receives the two flags
// kept by UpdateStrategyState, so that call has to come first in a tick; otherwise the button is
// drawn with the previous tick's flags. If the button is gone, both casts give null and nothing
// happens.
void UIPlayerItemBtn::UpdateLiveBar(float normalizedLive)
{
    PlayerItemBtnCtrl* btn = mBtn.Get();
    if (auto* formation = dynamic_cast<StrategyCtrlBtnCtrl*>(btn))
        formation->Update_PerTick(mLiving, mMassing, normalizedLive);
    else if (auto* commander = dynamic_cast<WarBaseItemBtnCtrl*>(btn))
        commander->UpdateLiveBar(normalizedLive);
}

// Only stores the flags; the button sees them at the next UpdateLiveBar.
void UIPlayerItemBtn::UpdateStrategyState(bool living, bool massing)
{
    mLiving = living;
    mMassing = massing;
}

// Reaches the button only if it is a MagicCtrlBtnCtrl; for other buttons the count is dropped.
void UIPlayerItemBtn::UpdateCount(int count)
{
    if (auto* magic = dynamic_cast<MagicCtrlBtnCtrl*>(mBtn.Get())) magic->UpdateCount(count);
}

void UIPlayerItemBtn::ShowTips()
{
    if (auto* magic = dynamic_cast<MagicCtrlBtnCtrl*>(mBtn.Get())) magic->ShowTips();
}

void UIPlayerItemBtn::HideTips()
{
    if (auto* magic = dynamic_cast<MagicCtrlBtnCtrl*>(mBtn.Get())) magic->HideTips();
}

// --- UIPlayerItemHud ---

std::shared_ptr<IPlayerItemBtn> UIPlayerItemHud::GetItemBtn(ButtonKind kind, std::int32_t itemId,
                                                            const std::string& iconName, int cost, int unitsOrCount)
{
    UIWar* window = RegisteredWarWindow();
    if (window == nullptr) return nullptr;
    // Stays null for a kind outside the cases, which then ends like a full row. unitsOrCount is
    // read for TROOP and MAGIC only: a FORMATION request with cost 30 and unitsOrCount 5 passes on
    // the 30 and ignores the 5.
    PlayerItemBtnCtrl* btn = nullptr;
    switch (kind) {
        case ButtonKind::TROOP:
            btn = window->GetMyTroopBtnByItemId(itemId, iconName, cost, unitsOrCount);
            break;
        case ButtonKind::FORMATION:
            btn = window->GetMyItemBtnByItemId(itemId, iconName, cost);
            break;
        case ButtonKind::WAR_BASE:
            btn = window->GetMyWBItemBtnByItemId(itemId, iconName, cost);
            break;
        case ButtonKind::MAGIC:
            btn = window->GetMagicBtnByItemId(itemId, iconName, cost, unitsOrCount);
            break;
    }
    // No wrapper is made around a missing button, so the caller must be ready for a null result. A
    // wrapper that is returned refers to the button without owning it.
    if (btn == nullptr) return nullptr;
    return std::make_shared<UIPlayerItemBtn>(kind, btn);
}

void UIPlayerItemHud::UpdateMagicItemsLimitationUI(int remained, int cap)
{
    if (UIWar* window = RegisteredWarWindow()) window->UpdateMagicItemsLimitationUI(remained, cap);
}

void UIPlayerItemHud::ShowHighlightMsg(const std::string& msg)
{
    UIManager::Instance().ShowHighlightMsg(msg);
}

void UIPlayerItemHud::ShowWarning(const std::string& msg)
{
    UIManager::Instance().ShowWarning(msg);
}

// --- UIWarWindows ---

void UIWarWindows::ClearAllUIWindows()
{
    // The headless version runs first, so this override adds to it instead of replacing it.
    NullWarWindows::ClearAllUIWindows();
    UIManager::Instance().ClearAllUIWindows();
}

std::shared_ptr<IWarHud> UIWarWindows::CreateWarHud()
{
    auto* window = dynamic_cast<UIWar*>(UIManager::Instance().CreateWindow("UIWar"));
    // The result is never null: on failure the caller gets a NullWarHud and can drive it through
    // the same interface.
    if (window == nullptr) {
        engine::Log::Error("UIWarWindows: no battle HUD window could be made; the battle plays without one");
        return std::make_shared<NullWarHud>();
    }
    return std::make_shared<UIWarHud>(window);
}

void UIWarWindows::HideTutorialIndicator()
{
    UIManager::Instance().HideTutorialIndicator();
}

void UIWarWindows::ShowConfirmationWnd(const std::string& confirmationStr, const std::string& okBtnText,
                                       const std::string& cancelBtnText, ConfirmActionHandler okCallback,
                                       ConfirmActionHandler cancelCallback)
{
    UIManager::Instance().ShowConfirmationWnd(confirmationStr, okBtnText, cancelBtnText, std::move(okCallback),
                                              std::move(cancelCallback));
}

void UIWarWindows::TryToRequestStoreReview()
{
    ReviewManager::Instance().TryToRequestStoreReview();
}

// --- installation ---

void InstallWarHudPresentation()
{
    // Only the entry points are installed here; no window is created until CreateWarHud is called.
    IWarWindows::Install(std::make_shared<UIWarWindows>());
    IWarMessages::Install(std::make_shared<UIWarMessages>());
    IPlayerItemHud::Install(std::make_shared<UIPlayerItemHud>());
}

void UninstallWarHudPresentation()
{
    // A HUD or button wrapper already handed out is not affected, since its holder shares
    // ownership of it and it keeps its own Ref.
    IWarWindows::Install(nullptr);
    IWarMessages::Install(nullptr);
    IPlayerItemHud::Install(nullptr);
}

bool UIPlayerItemHud::ShowGetMoreMagicItemsWnd(MagicType magicType)
{
    // The headless call is made whatever happens next, even if no window can be made and the
    // result is false.
    mHeadless.ShowGetMoreMagicItemsWnd(magicType);
    auto* wnd = dynamic_cast<UIGetMoreMagicItems*>(UIManager::Instance().GetOrCreateWindow("UIGetMoreMagicItems"));
    if (wnd == nullptr) return false;
    // The window may be one left from an earlier request, so it is given the new type before it is
    // shown.
    wnd->Reset(magicType);
    wnd->Show();
    return true;
}
