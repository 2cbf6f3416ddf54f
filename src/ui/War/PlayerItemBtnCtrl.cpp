/*
 * Keeps a command button's widgets in step with the state its command item sets, and turns a press
 * into a SELECT command for that item. Setup runs once, from Awake or from the first Reset,
 * whichever comes first. The setters compare with the stored state and touch the widgets only on a
 * change, so they can be called every tick.
 */
#include "ui/War/PlayerItemBtnCtrl.h"

#include "battle/WarSystem/Interfaces/IPlayerEntries.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"
#include "engine/core/ui/UIWidget.h"
#include "ui/War/UITapSound.h"
#include "ui/War/WarHudColors.h"

void PlayerItemBtnCtrl::InitBtn()
{
    // Without this guard, Awake after an early Reset would add the press handler a second time.
    if (mInited) return;
    mInited = true;
    mButton = gameObject()->GetComponent<engine::UIButton>();
    if (mButton != nullptr) mButton->onPress.Add({this, &PlayerItemBtnCtrl::OnPress}, this);
    // InitObj is virtual, so a derived button picks up its own children in this same walk; only
    // direct children are visited.
    for (engine::Transform* child : transform()->children()) InitObj(child);
}

void PlayerItemBtnCtrl::OnDestroy()
{
    if (mButton != nullptr) mButton->onPress.Remove({this, &PlayerItemBtnCtrl::OnPress});
}

void PlayerItemBtnCtrl::InitObj(engine::Transform* child)
{
    const std::string& name = child->gameObject()->name();
    if (name == "Background") mBackground = child->gameObject()->GetComponent<engine::UIWidget>();
    if (name == "Icon") mIcon = child->gameObject()->GetComponent<engine::UITexture>();
    if (name == "Selected") mSelectedIcon = child->gameObject();
    if (name == "StarIcon") mStarIcon = child->gameObject();
    if (name == "Star") mStarLbl = child->gameObject()->GetComponent<engine::UILabel>();
}

void PlayerItemBtnCtrl::Reset(std::int32_t itemId, const std::string& iconName, int cmdPoint)
{
    InitBtn();
    if (mButton != nullptr) mButton->SetColliderEnabled(true);
    mItemId = itemId;
    // The icon stays black until a later SetIcon gives it a texture and colour.
    if (mIcon != nullptr) mIcon->SetColor(engine::Color::black());
    if (mSelectedIcon != nullptr) mSelectedIcon->SetActive(false);
    mSelected = false;
    // The lock is not cleared here: a locked button stays locked through a Reset.
    mCtrlEnabled = false;
    mRequestedEnabled = false;
    UpdateCommandPoint(cmdPoint);
    ResetFor(iconName);
}

// A cost of zero or less hides the star and its number. From 0 to 3 the text is set and both are
// shown; from 3 to 5 only the text changes, as they are already visible.
void PlayerItemBtnCtrl::UpdateCommandPoint(int cost)
{
    if (cost == mLastCMDPoint) return;
    if (cost <= 0) {
        if (mStarIcon != nullptr) mStarIcon->SetActive(false);
        if (mStarLbl != nullptr) mStarLbl->gameObject()->SetActive(false);
    } else {
        if (mStarLbl != nullptr) mStarLbl->SetText(std::to_string(cost));
        if (mLastCMDPoint <= 0) {
            if (mStarIcon != nullptr) mStarIcon->SetActive(true);
            if (mStarLbl != nullptr) mStarLbl->gameObject()->SetActive(true);
        }
    }
    mLastCMDPoint = cost;
}

void PlayerItemBtnCtrl::SetSelected(bool selected)
{
    if (selected == mSelected) return;
    mSelected = selected;
    if (mSelectedIcon != nullptr) mSelectedIcon->SetActive(selected);
}

void PlayerItemBtnCtrl::SetCtrlEnable(bool enabled)
{
    // The request is stored even while locked. Asking for true under a lock leaves the button
    // shown as disabled, and unlocking replays the request and enables it.
    mRequestedEnabled = enabled;
    const bool shown = enabled && !mCtrlLocked;
    if (shown == mCtrlEnabled) return;
    mCtrlEnabled = shown;
    ApplyEnabledLook();
}

void PlayerItemBtnCtrl::SetCtrlLocked(bool locked)
{
    if (locked == mCtrlLocked) return;
    mCtrlLocked = locked;
    SetCtrlEnable(mRequestedEnabled);
}

void PlayerItemBtnCtrl::OnPress(bool pressed)
{
    // The release half of a press is ignored. The button does not mark itself selected; that waits
    // for SetSelected.
    if (!pressed || mCtrlLocked) return;
    UITapSound::Play();
    HeadlessCommand entry;
    entry.itemId = mItemId;
    entry.action = HeadlessCommand::Action::SELECT;
    IPlayerEntries::Instance()->Enter(entry);
}

void PlayerItemBtnCtrl::SetIcon(const std::string& path, engine::Color color)
{
    // Recorded before the null test, so IconPath answers even for a button without an icon widget.
    mIconPath = path;
    if (mIcon == nullptr) return;
    mIcon->SetMainTexture(engine::Texture2D::Load(path));
    mIcon->SetColor(color);
}

void PlayerItemBtnCtrl::ApplyBackground()
{
    if (mBackground != nullptr)
        mBackground->SetColor(mCtrlEnabled ? WarHudColors::WBColor : WarHudColors::DISABLE_BTN_COLOR);
}
