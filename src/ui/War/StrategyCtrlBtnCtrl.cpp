/*
 * Drives a formation's command button from two sides: the tick feeds Update_PerTick the
 * formation's state, and the player's selection comes in through SetSelected. InitObj picks the
 * button's parts out of the child nodes by name, and later methods test each node for null, so a
 * layout without one of them still works. Both sides meet in the dismiss zone, whose remembered
 * flag lets a selection between two ticks show it at once. A click on the dismiss button only
 * enters a command; the look changes when a later tick reports the new state.
 */
#include "ui/War/StrategyCtrlBtnCtrl.h"

#include "battle/WarSystem/Interfaces/IPlayerEntries.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/ui/TweenPosition.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UITexture.h"

void StrategyCtrlBtnCtrl::InitObj(engine::Transform* child)
{
    // Each call looks at one child; a name matched by no branch below is left to the base class.
    PlayerItemBtnCtrl::InitObj(child);
    const std::string& name = child->gameObject()->name();
    if (name == "CtrlZone") {
        mDismissCtrlZoneObj = child->gameObject();
        if (engine::Transform* dismiss = child->Find("DismissBtn")) {
            mDismissBtn = dismiss->gameObject()->GetComponent<engine::UIButton>();
            if (mDismissBtn != nullptr)
                engine::EventDelegate::Add(mDismissBtn->onClick,
                                           {this, {this, &StrategyCtrlBtnCtrl::OnClickDismissBtn}});
        }
        // The zone starts hidden, since nothing is selected and no tick has reported a living
        // formation yet.
        mDismissCtrlZoneObj->SetActive(false);
    }
    if (name == "BtnMaskRoot") mBtnMaskObj = child->gameObject();
    if (name == "LiveBar") {
        mLiveBarRootObj = child->gameObject();
        if (engine::Transform* bar = child->Find("LiveBar")) {
            mLiveBar.Bind(bar->gameObject()->GetComponent<engine::UITexture>());
            mLiveBar.SetFill(1.0f);
        }
        if (engine::Transform* flash = child->Find("Flash")) {
            mLiveFlashObj = flash->gameObject();
            mLiveBarFlash = mLiveFlashObj->GetComponent<engine::TweenPosition>();
        }
    }
}

void StrategyCtrlBtnCtrl::OnDestroy()
{
    // Takes the same handler off that InitObj added, so the button's click list keeps no pointer
    // to this destroyed object.
    if (mDismissBtn != nullptr)
        engine::EventDelegate::Remove(mDismissBtn->onClick, {this, {this, &StrategyCtrlBtnCtrl::OnClickDismissBtn}});
    PlayerItemBtnCtrl::OnDestroy();
}

void StrategyCtrlBtnCtrl::ResetFor(const std::string& iconName)
{
    // Black is the look of a formation that is not ready; the first tick that finds it living and
    // not massing puts mColor back.
    SetIcon(std::string(WarUtils::FORMATION_ICONS_PATH) + iconName, engine::Color::black());
    ShowDismissZone(false);
    if (mLiveBarRootObj != nullptr) mLiveBarRootObj->SetActive(false);
    if (mLiveFlashObj != nullptr) mLiveFlashObj->SetActive(false);
}

void StrategyCtrlBtnCtrl::SetSelected(bool selected)
{
    // A repeated selection changes nothing, so the zone is touched only on a real switch.
    if (selected == mSelected) return;
    PlayerItemBtnCtrl::SetSelected(selected);
    // The flag holds whether the last tick found the formation living, so selecting a dead one
    // does not open the zone.
    ShowDismissZone(selected && mIsShowDismissCtrlZone);
}

void StrategyCtrlBtnCtrl::ApplyEnabledLook()
{
    ApplyBackground();
    if (mDismissBtn != nullptr) mDismissBtn->SetIsEnabled(mCtrlEnabled);
}

// Living and massing gives mask, black icon, bar and flash; living alone gives the coloured icon
// and the bar; not living hides all of them and leaves the icon black, whatever massing says.
void StrategyCtrlBtnCtrl::Update_PerTick(bool living, bool massing, float normalizedLive)
{
    if (mBtnMaskObj != nullptr) mBtnMaskObj->SetActive(living && massing);
    if (!living) {
        ShowDismissZone(false);
        mIsShowDismissCtrlZone = false;
    } else {
        ShowDismissZone(mSelected);
        mIsShowDismissCtrlZone = true;
    }
    if (mIcon != nullptr) mIcon->SetColor(living && !massing ? mColor : engine::Color::black());
    if (!living) {
        if (mLiveBarRootObj != nullptr) mLiveBarRootObj->SetActive(false);
        if (mLiveFlashObj != nullptr) mLiveFlashObj->SetActive(false);
        // Leaves before SetFill, so LiveFill keeps the last value of a living tick.
        return;
    }
    mLiveBar.SetFill(normalizedLive);
    if (mLiveBarRootObj != nullptr) mLiveBarRootObj->SetActive(true);
    if (mLiveFlashObj != nullptr) mLiveFlashObj->SetActive(massing);
    if (massing && mLiveBarFlash != nullptr) mLiveBarFlash->PlayForward();
}

void StrategyCtrlBtnCtrl::OnClickDismissBtn()
{
    HeadlessCommand entry;
    entry.itemId = mItemId;
    entry.action = HeadlessCommand::Action::DISMISS;
    IPlayerEntries::Instance()->Enter(entry);
}

void StrategyCtrlBtnCtrl::ShowDismissZone(bool shown)
{
    if (mDismissCtrlZoneObj != nullptr) mDismissCtrlZoneObj->SetActive(shown);
}

bool StrategyCtrlBtnCtrl::IsDismissZoneShown() const
{
    // A missing node reads as not shown, here and in the three queries below.
    return mDismissCtrlZoneObj != nullptr && mDismissCtrlZoneObj->activeSelf();
}
bool StrategyCtrlBtnCtrl::IsMaskShown() const
{
    return mBtnMaskObj != nullptr && mBtnMaskObj->activeSelf();
}
bool StrategyCtrlBtnCtrl::IsLiveBarShown() const
{
    return mLiveBarRootObj != nullptr && mLiveBarRootObj->activeSelf();
}
bool StrategyCtrlBtnCtrl::IsFlashShown() const
{
    return mLiveFlashObj != nullptr && mLiveFlashObj->activeSelf();
}
float StrategyCtrlBtnCtrl::LiveFill() const
{
    return mLiveBar.Fill();
}
