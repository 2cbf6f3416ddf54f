/*
 * Shows one strategy's icon, cost, description and a column of values for each troop type it
 * influences. InitWnd finds the controls and loads the column template; ResetData then removes the
 * old columns and builds new ones from the strategy's data, giving each its bonus and required
 * quantity through Setup. A column shows the bonuses by themselves and, while pressed, the troop's
 * totals. Three title buttons each toggle an explanatory pop-up, with at most one left open by a
 * click.
 */
#include "ui/UnitDetails/UIStrategyDetails.h"

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Strategy/StrategyData.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UIEventListener.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"
#include "ui/ColorManager.h"
#include "ui/UIManager.h"
#include "ui/UnitDetails/DetailsCommon.h"
#include "ui/UnitDetails/UnitAttrTexts.h"
#include "ui/War/NodeLookup.h"

namespace {

// The three arrays run in parallel: one index names a pop-up, its background and its button. The
// clicks arrays in InitWnd and ClearWnd and the numbers passed to TogglePopUp follow the same
// order.
constexpr const char* kPopUpRoots[3] = {"QuantityRequiredDescRoot", "StabilityDescRoot", "ChongjiliDescRoot"};
constexpr const char* kPopUpBgs[3] = {"QuantityRequiredDescBG", "StabilityDescBG", "ChongjiliDescBG"};
constexpr const char* kTitleBtns[3] = {"QuantityRequiredBtn", "StabilityBtn", "ChongjiliBtn"};

void SetLabel(engine::Transform* node, const char* name, const std::string& text)
{
    DetailsCommon::SetText(ComponentAt<engine::UILabel>(node, name), text);
}

std::string Gold(const std::string& text)
{
    return Format(UIStrategyDetails::UIValuesObj::FULL_ATTRS_STR_TEMPLATE, ColorManager::COLOR_HEX_STR_GOLD_TEXT_2,
                  text);
}

}  // namespace

// --- a column ---

void UIStrategyDetails::UIValuesObj::Setup(bool mirrored, engine::Color tint, const TroopAttribute& bonus,
                                           TroopType type, int quantity, bool isDiffMode)
{
    // Kept because ResetData works the texts out again from these two on each press and release.
    attr = bonus;
    troopType = type;
    engine::Transform* node = transform();
    // SetIcon's last argument is the player's side, the reverse of mirrored: for an opponent
    // ResetData passes mirrored as true, so false arrives here and the icon is flipped.
    DetailsCommon::SetIcon(ComponentAt<engine::UITexture>(node, "TroopsType"),
                           WarUtils::UNIT_ICON_PATH + std::string(EnumName(type)), tint, !mirrored);
    // These three read the same in both modes, so they are written here and ResetData leaves them
    // alone.
    SetLabel(node, "Stability", std::to_string(attr.Stability));
    SetLabel(node, "Chongjili", std::to_string(attr.Chongjili));
    SetLabel(node, "QuantityRequired", std::to_string(quantity));
    ResetData(isDiffMode);
    // A second Setup on the same column refreshes the values without adding the press handler
    // twice.
    if (!mBound) {
        mBound = true;
        engine::UIEventListener::Get(gameObject())->onPress.Add({this, &UIValuesObj::OnPressObj}, this);
    }
}

void UIStrategyDetails::UIValuesObj::ResetData(bool isDiffMode)
{
    using namespace UnitAttrTexts;
    engine::Transform* node = transform();
    // Here the bonuses are shown alone, through the helpers for added values; the code below shows
    // base plus bonus in gold.
    if (isDiffMode) {
        SetLabel(node, "Attack", GetDisplayStrForAttrAddValue(attr.Attack * ATTR_DISPLAY_FACTOR));
        SetLabel(node, "Damage", GetDisplayStrForAttrAddValue(attr.BuildingDamage * ATTR_DISPLAY_FACTOR));
        SetLabel(node, "Defence", GetDisplayStrForAttrAddValue(attr.Defense * ATTR_DISPLAY_FACTOR));
        // Ticks become seconds. The cast keeps the fraction: an interval of half TICKS_PER_SEC
        // gives 0.5.
        SetLabel(node, "HitSpeed",
                 GetDisplayStrForSpeedArrtAddValue(static_cast<float>(attr.AttackInterval) / TICKS_PER_SEC));
        SetLabel(node, "MovementSpeed",
                 GetDisplayStrForSpeedArrtAddValue(static_cast<float>(attr.TicksPerGrid) / TICKS_PER_SEC));
        SetLabel(node, "Range", GetDisplayStrForAttrAddValue(attr.AttackRange));
        return;
    }
    const TroopData* data = ITroopsManager::Instance()->GetTroopDataByType(troopType);
    // A troop type without data counts with a default TroopAttribute, so the labels are still
    // written.
    const TroopAttribute base = data != nullptr ? data->BaseAttr : TroopAttribute{};
    const TroopAttribute total = base + attr;
    SetLabel(node, "Attack", Gold(std::to_string(total.Attack * ATTR_DISPLAY_FACTOR)));
    SetLabel(node, "Damage", Gold(std::to_string(total.BuildingDamage * ATTR_DISPLAY_FACTOR)));
    SetLabel(node, "Defence", Gold(std::to_string(total.Defense * ATTR_DISPLAY_FACTOR)));
    SetLabel(node, "HitSpeed", Gold(SpeedText(static_cast<float>(total.AttackInterval) / TICKS_PER_SEC)));
    SetLabel(node, "MovementSpeed", Gold(SpeedText(static_cast<float>(total.TicksPerGrid) / TICKS_PER_SEC)));
    SetLabel(node, "Range", Gold(std::to_string(total.AttackRange)));
}

void UIStrategyDetails::UIValuesObj::OnPressObj(engine::GameObject*, bool isPressed)
{
    // Pressing passes false and shows the totals; letting go passes true and brings the bonuses
    // back.
    ResetData(!isPressed);
}

std::string UIStrategyDetails::UIValuesObj::Text(const char* labelName) const
{
    const auto* label = ComponentAt<engine::UILabel>(transform(), labelName);
    // A missing label reads the same as one with empty text.
    return label != nullptr ? label->text() : std::string();
}

void UIStrategyDetails::UIValuesObj::OnDestroy()
{
    // Only a column that went through Setup has a handler to take off, and its listener may
    // already be gone.
    if (!mBound) return;
    if (auto* listener = gameObject()->GetComponent<engine::UIEventListener>())
        listener->onPress.Remove({this, &UIValuesObj::OnPressObj});
}

// --- the window ---

void UIStrategyDetails::InitWnd()
{
    UIBehaviour::InitWnd();
    mIcon = ComponentOf<engine::UITexture>(RequireDirectChild("Icon"));
    mDescLbl = ComponentOf<engine::UILabel>(RequireDirectChild("Desc"));
    mUnitCostLbl = ComponentOf<engine::UILabel>(RequireDirectChild("Cost"));
    mAbilitiesRoot = RequireDirectChild("AbilitiesRoot");
    mValuesRoot = mAbilitiesRoot != nullptr ? RequireDirectChild("ValuesRoot", mAbilitiesRoot) : nullptr;
    engine::Transform* titles = mAbilitiesRoot != nullptr ? RequireDirectChild("Titles", mAbilitiesRoot) : nullptr;
    // Button i gets clicks[i], whose handler toggles pop-up i.
    const Callback<void()> clicks[3] = {{this, &UIStrategyDetails::OnClickQuantityRequiredBtn},
                                        {this, &UIStrategyDetails::OnClickStabilityBtn},
                                        {this, &UIStrategyDetails::OnClickChongjiliBtn}};
    for (int i = 0; i < 3; ++i) {
        engine::Transform* root = titles != nullptr ? titles->Find(kPopUpRoots[i]) : nullptr;
        mDescRootObj[i] = root != nullptr ? root->gameObject() : nullptr;
        mDescBgObj[i] = root != nullptr ? ObjectAt(root, kPopUpBgs[i]) : nullptr;
        mTitleBtn[i] = ComponentAt<engine::UIButton>(titles, kTitleBtns[i]);
        if (mTitleBtn[i] != nullptr) engine::EventDelegate::Add(mTitleBtn[i]->onClick, {this, clicks[i]});
        if (mDescBgObj[i] != nullptr)
            engine::UIEventListener::Get(mDescBgObj[i])
                ->onClick.Add({this, &UIStrategyDetails::OnClickDescBgObj}, this);
    }
    // Runs after the loop because it needs the objects found there. Starting closed makes the
    // first click on a title open its pop-up, whatever state the template had.
    HideAllPopUps();
    // Loaded once and instantiated for each column; if loading fails, ResetData builds no columns.
    mColumnTemplate = engine::Template::Load(UIValuesObj::STRATEGY_ABILITIES_VALUES_PREF_PATH);
}

void UIStrategyDetails::ClearWnd()
{
    const Callback<void()> clicks[3] = {{this, &UIStrategyDetails::OnClickQuantityRequiredBtn},
                                        {this, &UIStrategyDetails::OnClickStabilityBtn},
                                        {this, &UIStrategyDetails::OnClickChongjiliBtn}};
    for (int i = 0; i < 3; ++i) {
        // The callbacks are built afresh from the same methods as in InitWnd, so Remove is given
        // what Add was given.
        if (mTitleBtn[i] != nullptr) engine::EventDelegate::Remove(mTitleBtn[i]->onClick, {this, clicks[i]});
        if (mDescBgObj[i] != nullptr) {
            if (auto* listener = mDescBgObj[i]->GetComponent<engine::UIEventListener>())
                listener->onClick.Remove({this, &UIStrategyDetails::OnClickDescBgObj});
        }
    }
    UIBehaviour::ClearWnd();
}

void UIStrategyDetails::ResetData(const std::string& strategyTypeName, engine::Color color, bool isPlayer)
{
    const auto type = ParseEnumName<StrategyType>(strategyTypeName);
    const StrategyData* data = type ? IStrategyManager::Instance()->GetStrategyDataByType(*type) : nullptr;
    // An unknown name or a type without data leaves the window as it was, with the previous
    // strategy's content.
    if (data == nullptr) return;
    // A strategy without a name uses its type name as the key, and Localised shows the key itself
    // when the table has no text.
    mWndTitle = DetailsCommon::Localised(data->Name.empty() ? strategyTypeName : data->Name);
    DetailsCommon::SetIcon(mIcon, WarUtils::FORMATION_ICONS_PATH + strategyTypeName, color, isPlayer);
    // The old columns leave the root at once, so the new ones do not share it with them during
    // this frame.
    DetailsCommon::DestroyChildrenNow(mValuesRoot);
    const int n = data->InfluenceTroopTypeList.size;
    // Centres the row. Columns stand one width apart from 0, so the root moves left by half a
    // width for each column after the first: one column gives no shift, and three give a full
    // width, which puts the middle column at STRATEGY_ABILITIES_VALUES_OBJ_START_X.
    if (mAbilitiesRoot != nullptr)
        mAbilitiesRoot->SetLocalPosition({static_cast<float>(1 - n) * STRATEGY_ABILITIES_VALUES_OBJ_WIDTH * 0.5f +
                                              STRATEGY_ABILITIES_VALUES_OBJ_START_X,
                                          0.0f, 0.0f});
    for (int i = 0; i < n && mColumnTemplate && mValuesRoot != nullptr; ++i) {
        const TroopType troop = data->InfluenceTroopTypeList[i];
        engine::GameObject* object = mColumnTemplate->Instantiate(mValuesRoot);
        // A column that could not be made leaves its place empty, since positions go by i.
        if (object == nullptr) continue;
        // Built after the window was placed in its band: it joins the band itself.
        UIManager::LiftIntoBand(object, UIManager::DepthBand(WND_NAME));
        object->transform()->SetLocalPosition(
            {static_cast<float>(i) * STRATEGY_ABILITIES_VALUES_OBJ_WIDTH, 0.0f, 0.0f});
        // The component is added in code, so each new column starts with mBound false and Setup
        // binds it.
        auto* column = object->AddComponent<UIValuesObj>();
        // A troop type may be listed without a bonus or a quantity; it then gets default
        // attributes or 0.
        const auto bonus = data->TroopTypeRefsAttrAddInfosDict.find(troop);
        const auto quantity = data->QuantityRequiredRefsTroopTypeDict.find(troop);
        column->Setup(
            !isPlayer, color,
            bonus != data->TroopTypeRefsAttrAddInfosDict.end() ? bonus->second.NormalTroopAttrAdd : TroopAttribute{},
            troop, quantity != data->QuantityRequiredRefsTroopTypeDict.end() ? quantity->second : 0, true);
    }
    DetailsCommon::SetText(mUnitCostLbl, std::to_string(data->DeployCost));
    DetailsCommon::SetText(mDescLbl, DetailsCommon::Localised(data->Desc));
}

void UIStrategyDetails::TogglePopUp(int index)
{
    for (int i = 0; i < 3; ++i) {
        if (mDescRootObj[i] == nullptr) continue;
        // The chosen pop-up flips and the others close. With 0 open, index 1 closes 0 and opens 1;
        // index 1 again closes it, leaving none open.
        mDescRootObj[i]->SetActive(i == index ? !mDescRootObj[i]->activeSelf() : false);
    }
}

void UIStrategyDetails::HideAllPopUps()
{
    for (engine::GameObject* popUp : mDescRootObj) {
        if (popUp != nullptr) popUp->SetActive(false);
    }
}

void UIStrategyDetails::OnClickQuantityRequiredBtn()
{
    TogglePopUp(0);
}

void UIStrategyDetails::OnClickStabilityBtn()
{
    TogglePopUp(1);
}

void UIStrategyDetails::OnClickChongjiliBtn()
{
    TogglePopUp(2);
}

void UIStrategyDetails::OnClickDescBgObj(engine::GameObject*)
{
    // Which background was clicked does not matter, as all pop-ups close.
    HideAllPopUps();
}

void UIStrategyDetails::OnDisplay_End()
{
    // Closed as the display ends, so that a pop-up left open does not greet the next showing.
    HideAllPopUps();
    UIBehaviour::OnDisplay_End();
}
