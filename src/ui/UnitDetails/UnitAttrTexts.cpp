/*
 * Turns raw unit attributes into the texts of the detail windows. A ValuesObj is first bound to a
 * root, then its ResetData converts the attributes and writes them to the labels. The bonus
 * functions work apart from it and return coloured text for the caller to place.
 */
#include "ui/UnitDetails/UnitAttrTexts.h"

#include "base/Format.h"
#include "engine/core/object/Transform.h"
#include "engine/core/ui/Localization.h"
#include "engine/core/ui/UILabel.h"
#include "ui/ColorManager.h"
#include "ui/War/NodeLookup.h"

namespace UnitAttrTexts {

namespace {

std::string Grey()
{
    return Format("[{0}]{1}[-]", ColorManager::COLOR_HEX_STR_GRAY_TEXT, "--");
}

void SetText(engine::UILabel* label, const std::string& text)
{
    if (label != nullptr) label->SetText(text);
}

}  // namespace

std::string SpeedText(float seconds)
{
    // The template is itself the localisation key, so a translation must keep the {0} placeholder
    // for the number to appear.
    return Format(engine::Localization::Get(HIT_OR_MOVEMENT_SPEED_STR_TEMPLATE), seconds);
}

std::string GetDisplayStrForAttrAddValue(int value)
{
    if (value == 0) return Grey();
    // Only the plus is added by hand, as a negative number brings its own minus: 3 gives +3 and -2
    // gives -2.
    if (value > 0) return Format("[008B00]+{0}[-]", value);
    return Format("[ff0000]{0}[-]", value);
}

std::string GetDisplayStrForSpeedArrtAddValue(float seconds)
{
    if (seconds == 0.0f) return Grey();
    if (seconds > 0.0f) return Format("[ff0000]+{0}[-]", SpeedText(seconds));
    return Format("[008B00]{0}[-]", SpeedText(seconds));
}

void ValuesObj::Bind(engine::Transform* root)
{
    // The root is kept for Label, which searches again by name. ResetData uses the pointers cached
    // here and skips null ones.
    mRoot = root;
    mHpLbl = ComponentAt<engine::UILabel>(root, "Hitpoints");
    mAttackLbl = ComponentAt<engine::UILabel>(root, "Attack");
    mDamageLbl = ComponentAt<engine::UILabel>(root, "Damage");
    mDefenceLbl = ComponentAt<engine::UILabel>(root, "Defence");
    mHitSpeedLbl = ComponentAt<engine::UILabel>(root, "HitSpeed");
    mMovementSpeedLbl = ComponentAt<engine::UILabel>(root, "MovementSpeed");
    mRangeLbl = ComponentAt<engine::UILabel>(root, "Range");
}

void ValuesObj::ResetData(const TroopAttribute& attr) const
{
    SetText(mHpLbl, std::to_string(attr.Live));
    // An Attack of 4 is written as 20, and an AttackInterval of 6 ticks becomes 1.2 seconds.
    SetText(mAttackLbl, std::to_string(attr.Attack * ATTR_DISPLAY_FACTOR));
    SetText(mDamageLbl, std::to_string(attr.BuildingDamage * ATTR_DISPLAY_FACTOR));
    SetText(mDefenceLbl, std::to_string(attr.Defense * ATTR_DISPLAY_FACTOR));
    SetText(mHitSpeedLbl, SpeedText(static_cast<float>(attr.AttackInterval) / TICKS_PER_SEC));
    SetText(mMovementSpeedLbl, SpeedText(static_cast<float>(attr.TicksPerGrid) / TICKS_PER_SEC));
    SetText(mRangeLbl, std::to_string(attr.AttackRange));
}

engine::UILabel* ValuesObj::Label(const char* name) const
{
    return ComponentAt<engine::UILabel>(mRoot, name);
}

}  // namespace UnitAttrTexts
