/*
 * Adds a unit count to the common item button: InitObj finds the label and the four-argument Reset
 * fills it after the base class has reset the rest.
 */
#include "ui/War/TroopCtrlBtnCtrl.h"

#include "battle/WarSystem/WarUtils.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/ui/UILabel.h"

void TroopCtrlBtnCtrl::InitObj(engine::Transform* child)
{
    PlayerItemBtnCtrl::InitObj(child);
    if (child->gameObject()->name() == "Units") mUnitLbl = child->gameObject()->GetComponent<engine::UILabel>();
}

void TroopCtrlBtnCtrl::Reset(std::int32_t itemId, const std::string& iconName, int cmdPoint, int units)
{
    PlayerItemBtnCtrl::Reset(itemId, iconName, cmdPoint);
    // A button without a "Units" child simply shows no count.
    if (mUnitLbl != nullptr) mUnitLbl->SetText(std::to_string(units));
}

void TroopCtrlBtnCtrl::ResetFor(const std::string& iconName)
{
    SetIcon(std::string(WarUtils::UNIT_ICON_PATH) + iconName, mColor);
}
