/*
 * Shows one commander with its base figures and previews a terrain bonus while a button is held.
 * ResetData stores the commander's type and base attributes, and the press handler reads both to
 * build the preview or to restore the figures. ClearWnd takes the press listeners off before the
 * base class clears the window.
 */
#include "ui/UnitDetails/UIWBDetails.h"

#include "base/EnumNames.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/WarBase/WarBaseData.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"
#include "ui/UnitDetails/DetailsCommon.h"

void UIWBDetails::InitWnd()
{
    UIBehaviour::InitWnd();
    mIcon = ComponentOf<engine::UITexture>(RequireDirectChild("Icon"));
    mOriginalValues.Bind(RequireDirectChild("OriginalValuesObj"));
    mDescLbl = ComponentOf<engine::UILabel>(RequireDirectChild("Desc"));
    DetailsCommon::BindPressRow(RequireDirectChild("ENV"), this, {this, &UIWBDetails::OnPressEnvBtn}, mPressObjs);
}

void UIWBDetails::ClearWnd()
{
    DetailsCommon::UnbindPressRow({this, &UIWBDetails::OnPressEnvBtn}, mPressObjs);
    UIBehaviour::ClearWnd();
}

void UIWBDetails::ResetData(const std::string& wbTypeName, bool isPlayer)
{
    const auto type = ParseEnumName<TroopType>(wbTypeName);
    const auto data = type ? IWarBaseManager::Instance()->GetWarBaseDataByType(*type) : nullptr;
    // A name that does not parse and a type without data both end here, before mWBType or mWBAttr
    // changes.
    if (data == nullptr) return;
    mWBType = *type;
    mWndTitle = DetailsCommon::Localised(data->Name.value_or(wbTypeName));
    DetailsCommon::SetIcon(mIcon, WarUtils::WAR_BASE_ICONS_PATH + wbTypeName, engine::Color::white(), isPlayer);
    mWBAttr = data->BaseAttr;
    mOriginalValues.ResetData(mWBAttr);
    DetailsCommon::SetText(mDescLbl, DetailsCommon::Localised(data->Desc));
}

void UIWBDetails::OnPressEnvBtn(engine::GameObject* sender, bool isPressed)
{
    if (!isPressed) {
        mOriginalValues.ResetData(mWBAttr);
        return;
    }
    // The bonus goes into a temporary, so mWBAttr remains the value to return to on release.
    if (const TroopAttribute* bonus = DetailsCommon::TerrainBonus(sender->name(), mWBType))
        mOriginalValues.ResetData(mWBAttr + *bonus);
}
