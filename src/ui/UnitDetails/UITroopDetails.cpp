/*
 * Fills a window that describes one troop type and lets held buttons preview bonuses on its
 * figures. InitWnd finds the labels and binds two rows of press buttons; ResetData then loads a
 * type and stores its base attributes. The press handlers add a bonus to those stored attributes
 * for display only, so a release can bring the base figures back.
 */
#include "ui/UnitDetails/UITroopDetails.h"

#include "base/EnumNames.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "battle/WarSystem/WarBase/WarBaseData.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"
#include "ui/UnitDetails/DetailsCommon.h"
#include "ui/War/NodeLookup.h"

void UITroopDetails::InitWnd()
{
    UIBehaviour::InitWnd();
    mIcon = ComponentOf<engine::UITexture>(RequireDirectChild("Icon"));
    mOriginalValues.Bind(RequireDirectChild("OriginalValuesObj"));
    mDescLbl = ComponentOf<engine::UILabel>(RequireDirectChild("Desc"));
    mUnitCostLbl = ComponentOf<engine::UILabel>(RequireDirectChild("Cost"));
    DetailsCommon::BindPressRow(RequireDirectChild("ENV"), this, {this, &UITroopDetails::OnPressEnvBtn}, mPressObjs);
    DetailsCommon::BindPressRow(RequireDirectChild("WB"), this, {this, &UITroopDetails::OnPressWarBaseBtn}, mPressObjs);
}

void UITroopDetails::ClearWnd()
{
    // Both rows' listeners go; each removes only its own callback.
    std::vector<engine::GameObject*> objects = mPressObjs;
    // The first pass gets a copy, so mPressObjs still lists the buttons of both rows when the
    // second pass needs it.
    DetailsCommon::UnbindPressRow({this, &UITroopDetails::OnPressEnvBtn}, objects);
    DetailsCommon::UnbindPressRow({this, &UITroopDetails::OnPressWarBaseBtn}, mPressObjs);
    UIBehaviour::ClearWnd();
}

void UITroopDetails::ResetData(const std::string& troopTypeName, engine::Color color, bool isPlayer)
{
    const auto type = ParseEnumName<TroopType>(troopTypeName);
    const TroopData* data = type ? ITroopsManager::Instance()->GetTroopDataByType(*type) : nullptr;
    // This check comes before the first write, so mTroopType and mTroopAttr always change
    // together; the press handlers combine the two.
    if (data == nullptr) return;
    mTroopType = *type;
    mWndTitle = DetailsCommon::Localised(data->Name.value_or(troopTypeName));
    DetailsCommon::SetIcon(mIcon, WarUtils::UNIT_ICON_PATH + troopTypeName, color, isPlayer);
    mTroopAttr = data->BaseAttr;
    mOriginalValues.ResetData(mTroopAttr);
    DetailsCommon::SetText(mDescLbl, DetailsCommon::Localised(data->Desc));
    DetailsCommon::SetText(mUnitCostLbl, std::to_string(data->Score));
}

void UITroopDetails::OnPressEnvBtn(engine::GameObject* sender, bool isPressed)
{
    if (!isPressed) {
        mOriginalValues.ResetData(mTroopAttr);
        return;
    }
    // The sum is a temporary and mTroopAttr keeps its base value, so holding one button after
    // another does not pile up bonuses.
    if (const TroopAttribute* bonus = DetailsCommon::TerrainBonus(sender->name(), mTroopType))
        mOriginalValues.ResetData(mTroopAttr + *bonus);
}

void UITroopDetails::OnPressWarBaseBtn(engine::GameObject* sender, bool isPressed)
{
    if (!isPressed) {
        mOriginalValues.ResetData(mTroopAttr);
        return;
    }
    // Two lookups are chained: the button's name selects the commander's data, then mTroopType
    // selects that commander's bonus for this troop. If a step finds nothing, the figures stay as
    // they are.
    const auto commander = ParseEnumName<TroopType>(sender->name());
    if (!commander) return;
    const auto data = IWarBaseManager::Instance()->GetWarBaseDataByType(*commander);
    if (data == nullptr) return;
    const auto bonus = data->TroopsAttrsAddDict.find(mTroopType);
    if (bonus != data->TroopsAttrsAddDict.end()) mOriginalValues.ResetData(mTroopAttr + bonus->second);
}
