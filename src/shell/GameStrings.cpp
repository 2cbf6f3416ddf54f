/*
 * Builds the coloured bonus texts: two base methods choose sign and colour, and the charge
 * variants join two of their results through Charge.
 */
#include "shell/GameStrings.h"

#include "base/Format.h"
#include "battle/Presentation/ILocalization.h"

namespace {

std::string Gray()
{
    return Format(GameStrings::COLOR_STRING_TEMPLATE, GameStrings::COLOR_HEX_STR_GRAY_TEXT, "--");
}

// The charge colour covers only the brackets: 5 and -2 give "[008B00]+5[-]
// [D38A09]([-][ff0000]-2[-][D38A09])[-]".
std::string Charge(const std::string& normal, const std::string& charge)
{
    return Format("{0} [{2}]([-]{1}[{2}])[-]", normal, charge, GameStrings::COLOR_HEX_STR_CHARGE_TEXT);
}

}  // namespace

std::string GameStrings::GetDisplayStrForAttrAddValue(int attrAddValue)
{
    if (attrAddValue == 0) return Gray();
    if (attrAddValue > 0) return Format("[{0}]+{1}[-]", COLOR_HEX_STR_GREEN_TEXT, attrAddValue);
    // The number brings its own minus sign, so -3 gives "[ff0000]-3[-]".
    return Format("[{0}]{1}[-]", COLOR_HEX_STR_RED_TEXT, attrAddValue);
}

std::string GameStrings::GetDisplayStrForSpeedArrtAddValue(float speedAttrAddValue)
{
    if (speedAttrAddValue == 0.0f) return Gray();
    // The template is looked up in the current language before it is filled, and both branches
    // below share the result.
    const std::string value =
        Format(ILocalization::Current().Get(HIT_OR_MOVEMENT_SPEED_STR_TEMPLATE), speedAttrAddValue);
    if (speedAttrAddValue > 0.0f) return Format("[{0}]+{1}[-]", COLOR_HEX_STR_RED_TEXT, value);
    return Format("[{0}]{1}[-]", COLOR_HEX_STR_GREEN_TEXT, value);
}

std::string GameStrings::GetDisplayStrForChargeAttrAddValue(int normalAttrAddValue, int chargeAttrAddValue)
{
    return Charge(GetDisplayStrForAttrAddValue(normalAttrAddValue), GetDisplayStrForAttrAddValue(chargeAttrAddValue));
}

std::string GameStrings::GetDisplayStrForChargeSpeedAttrAddValue(int normalAttrAddValue, int chargeAttrAddValue)
{
    return Charge(GetDisplayStrForSpeedArrtAddValue(static_cast<float>(normalAttrAddValue)),
                  GetDisplayStrForSpeedArrtAddValue(static_cast<float>(chargeAttrAddValue)));
}
