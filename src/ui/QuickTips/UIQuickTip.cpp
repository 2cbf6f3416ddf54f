/*
 * Pages through a list of unlock tips, pairing a title in this window with a separate detail
 * window for the unit concerned. ResetDatas filters and stores the list, fills in the first tip
 * and shows the window; the Prev and Next handlers then hide the current detail window, move the
 * index and fill in the new tip. The list and the index are the shared state, and the index also
 * tells which detail window is open. ClearTips must therefore run before either of them changes.
 */
#include "ui/QuickTips/UIQuickTip.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "base/ClientEventManager.h"
#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/Strategy/StrategyData.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "battle/WarSystem/WarBase/WarBaseData.h"
#include "engine/core/Log.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/Localization.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "ui/ColorManager.h"
#include "ui/UIManager.h"
#include "ui/UnitDetails/DetailsCommon.h"
#include "ui/UnitDetails/UIStrategyDetails.h"
#include "ui/UnitDetails/UITroopDetails.h"
#include "ui/UnitDetails/UIWBDetails.h"
#include "ui/War/NodeLookup.h"

namespace {

using TipType = TipType;

// Gives the window that UpdateTip opens for the same kind, so the two switches must agree;
// otherwise ClearTips would hide the wrong window. A value outside the cases gives null, which
// ClearTips tests for.
const char* DetailsWndName(TipType kind)
{
    switch (kind) {
        case TipType::UNLOCK_WARBASE:
            return UIWBDetails::WND_NAME;
        case TipType::UNLOCK_FORMATION:
            return UIStrategyDetails::WND_NAME;
        case TipType::UNLOCK_TROOP:
            return UITroopDetails::WND_NAME;
    }
    return nullptr;
}

// The unit's display name; none when the battle holds no data for it.
std::optional<std::string> UnitName(const QuickTip& tip)
{
    switch (tip.MType) {
        case TipType::UNLOCK_WARBASE: {
            // Commanders are members of TroopType, so this parses the same enumeration as the
            // troop case and differs in the manager asked.
            const auto type = ParseEnumName<TroopType>(tip.File);
            const auto data = type ? IWarBaseManager::Instance()->GetWarBaseDataByType(*type) : nullptr;
            if (data == nullptr) return std::nullopt;
            return data->Name.value_or(tip.File);
        }
        case TipType::UNLOCK_FORMATION: {
            const auto type = ParseEnumName<StrategyType>(tip.File);
            const StrategyData* data = type ? IStrategyManager::Instance()->GetStrategyDataByType(*type) : nullptr;
            if (data == nullptr) return std::nullopt;
            return data->Name.empty() ? tip.File : data->Name;
        }
        case TipType::UNLOCK_TROOP: {
            const auto type = ParseEnumName<TroopType>(tip.File);
            const TroopData* data = type ? ITroopsManager::Instance()->GetTroopDataByType(*type) : nullptr;
            if (data == nullptr) return std::nullopt;
            return data->Name.value_or(tip.File);
        }
    }
    return std::nullopt;
}

}  // namespace

void UIQuickTip::InitWnd()
{
    UIBehaviour::InitWnd();
    curTipIndex = 0;
    tipsList.clear();
    quickTipColor = ColorManager::PLAYER_MAIN_COLOR;
    // The label and buttons are looked up below the window's first child. Any of them may be null,
    // which is why each use of a button here and later is guarded.
    engine::Transform* panel = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    mTitleLbl = ComponentAt<engine::UILabel>(panel, "Title");
    mNextBtn = ComponentAt<engine::UIButton>(panel, "NextBtn");
    mExitBtn = ComponentAt<engine::UIButton>(panel, "ExitBtn");
    mPrevBtn = ComponentAt<engine::UIButton>(panel, "PrevBtn");
    if (mNextBtn != nullptr) engine::EventDelegate::Add(mNextBtn->onClick, {this, {this, &UIQuickTip::OnClickNextBtn}});
    if (mExitBtn != nullptr) engine::EventDelegate::Add(mExitBtn->onClick, {this, {this, &UIQuickTip::OnClickExitBtn}});
    if (mPrevBtn != nullptr) engine::EventDelegate::Add(mPrevBtn->onClick, {this, {this, &UIQuickTip::OnClickPrevBtn}});
    if (mTitleLbl == nullptr) RequireChildTrans("Title");
}

void UIQuickTip::ClearWnd()
{
    // ClearTips reads the current tip to find the detail window, so it must run before the list is
    // emptied.
    if (IsDisplaying()) {
        ClearTips();
        tipsList.clear();
    }
    // Each delegate is rebuilt from the same object and method as in InitWnd, so that Remove can
    // match the one that was added.
    if (mNextBtn != nullptr)
        engine::EventDelegate::Remove(mNextBtn->onClick, {this, {this, &UIQuickTip::OnClickNextBtn}});
    if (mExitBtn != nullptr)
        engine::EventDelegate::Remove(mExitBtn->onClick, {this, {this, &UIQuickTip::OnClickExitBtn}});
    if (mPrevBtn != nullptr)
        engine::EventDelegate::Remove(mPrevBtn->onClick, {this, {this, &UIQuickTip::OnClickPrevBtn}});
    UIBehaviour::ClearWnd();
}

void UIQuickTip::ResetDatas(QuickTipsList tips)
{
    // With the window already open, the old tip's detail window has to be hidden while the old
    // list and index still point to it.
    if (IsDisplaying()) {
        ClearTips();
        tipsList.clear();
    }
    // A tip whose unit has no data would show nothing and leave the title of the last one.
    std::erase_if(tips, [](const QuickTip& tip) {
        if (UnitName(tip)) return false;
        engine::Log::Error(Format("UIQuickTip: no data for \"{0}\"; its tip is left out", tip.File));
        return true;
    });
    curTipIndex = 0;
    maxTipIndex = 0;
    tipsList = std::move(tips);
    UpdateTip();
    UpdateBtns();
    Show();
}

void UIQuickTip::UpdateTip()
{
    // Covers an empty list as well: index 0 is not below size 0.
    if (curTipIndex < 0 || curTipIndex >= static_cast<int>(tipsList.size())) return;
    const QuickTip& tip = tipsList[static_cast<std::size_t>(curTipIndex)];
    UIManager& ui = UIManager::Instance();
    switch (tip.MType) {
        case TipType::UNLOCK_WARBASE:
            // The cast gives null when there is no window or it is of another class; the detail
            // view is then skipped and the title is still set.
            if (auto* details = dynamic_cast<UIWBDetails*>(ui.GetOrCreateWindow(UIWBDetails::WND_NAME))) {
                details->ResetData(tip.File, true);
                details->Show();
            }
            break;
        case TipType::UNLOCK_FORMATION:
            if (auto* details = dynamic_cast<UIStrategyDetails*>(ui.GetOrCreateWindow(UIStrategyDetails::WND_NAME))) {
                details->ResetData(tip.File, quickTipColor, true);
                details->Show();
            }
            break;
        case TipType::UNLOCK_TROOP:
            if (auto* details = dynamic_cast<UITroopDetails*>(ui.GetOrCreateWindow(UITroopDetails::WND_NAME))) {
                details->ResetData(tip.File, quickTipColor, true);
                details->Show();
            }
            break;
    }
    const std::optional<std::string> name = UnitName(tip);
    // The format string itself is the localisation key, and the name is localised separately
    // before it is inserted. With the key's own wording, "Archer" gives "Archer UNLOCKED".
    DetailsCommon::SetText(mTitleLbl,
                           Format(engine::Localization::Get(QUICK_TIPS_ABOUT_UNLOCKING_NEW_POWER_TITLE_FORMAT),
                                  DetailsCommon::Localised(name.value_or(tip.File))));
}

// Hides the current tip's detail window and blanks the title but leaves the list and index to the
// caller. Once the list is empty it does nothing, so a second call during closing is harmless.
void UIQuickTip::ClearTips()
{
    if (tipsList.empty() || curTipIndex < 0 || curTipIndex >= static_cast<int>(tipsList.size())) return;
    const char* name = DetailsWndName(tipsList[static_cast<std::size_t>(curTipIndex)].MType);
    if (name != nullptr) {
        // Uses GetWindow rather than GetOrCreateWindow, so that hiding doesn't first create a
        // window.
        if (UIBehaviour* details = UIManager::Instance().GetWindow(name)) details->Hide();
    }
    DetailsCommon::SetText(mTitleLbl, {});
}

void UIQuickTip::UpdateBtns()
{
    const int count = static_cast<int>(tipsList.size());
    // With three tips, index 0 enables only Next, index 1 both and index 2 only Prev; a single tip
    // disables both.
    if (mPrevBtn != nullptr) mPrevBtn->SetIsEnabled(count > 0 && curTipIndex > 0);
    if (mNextBtn != nullptr) mNextBtn->SetIsEnabled(count > 0 && curTipIndex < count - 1);
}

void UIQuickTip::OnClickPrevBtn()
{
    if (curTipIndex <= 0) return;
    // The index moves only after ClearTips, which needs the old one to hide the right window.
    // UpdateTip comes after the move because it reads the new one.
    ClearTips();
    --curTipIndex;
    UpdateTip();
    UpdateBtns();
}

void UIQuickTip::OnClickNextBtn()
{
    // The size is cast to int before 1 is subtracted, so an empty list gives -1 and returns here
    // instead of wrapping to a huge unsigned number.
    if (curTipIndex >= static_cast<int>(tipsList.size()) - 1) return;
    ClearTips();
    ++curTipIndex;
    UpdateTip();
    UpdateBtns();
}

void UIQuickTip::OnClickExitBtn()
{
    // Only hides the window; the detail window and the list are dealt with in OnDisplay_End.
    Hide();
}

void UIQuickTip::OnDisplay_Start()
{
    UIBehaviour::OnDisplay_Start();
    ClientEventManager::Instance().FireEvent(ClientEvent::CE_QUICK_TIPS_WND_OPEN, std::string(WND_NAME));
}

void UIQuickTip::OnDisplay_End()
{
    // The tips are cleared before the closing event is fired, so a listener that reads Tips() at
    // that moment finds an empty list.
    ClearTips();
    tipsList.clear();
    ClientEventManager::Instance().FireEvent(ClientEvent::CE_QUICK_TIPS_WND_CLOSED, std::string(WND_NAME));
    UIBehaviour::OnDisplay_End();
}
