/*
 * Adds a stock count, an add sign and tips to the command button. The base class's walk over the
 * children calls InitObj here, Reset then sets the icon and the count, and later UpdateCount calls
 * redraw only when the number changes.
 */
#include "ui/War/MagicCtrlBtnCtrl.h"

#include "battle/WarSystem/WarUtils.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/ui/UILabel.h"
#include "ui/War/WarHudColors.h"

void MagicCtrlBtnCtrl::InitObj(engine::Transform* child)
{
    PlayerItemBtnCtrl::InitObj(child);
    engine::GameObject* obj = child->gameObject();
    const std::string& name = obj->name();
    if (name == "Count") {
        mCountLbl = obj->GetComponent<engine::UILabel>();
        if (mCountLbl != nullptr) mCountLbl->SetText("0");
        // Lies outside normal stock counts, so a first count of 0 still differs and is drawn.
        curCount = -999;
    }
    if (name == "AddIcon") mAddIconObj = obj;
    if (name == "TipsRoot") {
        mTipsRootObj = obj;
        obj->SetActive(false);
    }
}

void MagicCtrlBtnCtrl::Reset(std::int32_t itemId, const std::string& name, int cmdPoint, int count)
{
    // Must run first: it finds the child widgets on first use and blackens the icon, which SetIcon
    // below turns white again.
    PlayerItemBtnCtrl::Reset(itemId, name, cmdPoint);
    iconName = name;
    SetIcon(std::string(WarUtils::MAGIC_ICONS_PATH) + iconName, engine::Color::white());
    UpdateCount(count);
}

void MagicCtrlBtnCtrl::UpdateCount(int count)
{
    if (count == curCount) return;
    curCount = count;
    if (mCountLbl != nullptr) mCountLbl->SetText(std::to_string(count));
    // From 2 to 0 the icon path gains the disabled suffix, the number turns white with a black
    // effect and the add sign appears; a negative count looks the same.
    const bool none = count <= 0;
    SetIcon(
        std::string(WarUtils::MAGIC_ICONS_PATH) + iconName + (none ? WarUtils::MAGIC_ICON_DISABLE_ITEM_PATH_FIX : ""),
        engine::Color::white());
    if (mCountLbl != nullptr) {
        mCountLbl->SetColor(none ? engine::Color::white() : WarHudColors::GoldTextUIColor);
        mCountLbl->SetEffectColor(none ? engine::Color::black() : WarHudColors::WBColor);
    }
    if (mAddIconObj != nullptr) mAddIconObj->SetActive(none);
}

void MagicCtrlBtnCtrl::ShowTips()
{
    if (mTipsRootObj != nullptr) mTipsRootObj->SetActive(true);
}

void MagicCtrlBtnCtrl::HideTips()
{
    if (mTipsRootObj != nullptr) mTipsRootObj->SetActive(false);
}

bool MagicCtrlBtnCtrl::IsAddIconShown() const
{
    return mAddIconObj != nullptr && mAddIconObj->activeSelf();
}

bool MagicCtrlBtnCtrl::IsTipsShown() const
{
    return mTipsRootObj != nullptr && mTipsRootObj->activeSelf();
}
