/*
 * Runs one side's army panel: it wraps the child nodes in slot objects, fills them from a
 * CohortsDatas and reports what is chosen. InitDatas builds the slots on first use and passes the
 * data to ResetDatas; later picks arrive through the Select methods. The chosen troops decide
 * which formations are allowed, so a change of troops is followed by AdjustFormationItems. Slot
 * clicks put a picker or a detail window on the army window's stack. The completeness check reads
 * the same slots and can place a tutorial marker on the first gap.
 */
#include "ui/SelectCohorts/CohortsCtrl.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/ClientEventManager.h"
#include "base/EnumNames.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Strategy/StrategyData.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "battle/WarSystem/WarManager.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/Localization.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"
#include "ui/ColorManager.h"
#include "ui/SelectCohorts/UISelectCohorts.h"
#include "ui/SelectCohorts/UIStrategySelect.h"
#include "ui/SelectCohorts/UITroopsSelect.h"
#include "ui/SelectCohorts/UIWBSelect.h"
#include "ui/UIManager.h"
#include "ui/UnitDetails/UIStrategyDetails.h"
#include "ui/UnitDetails/UITroopDetails.h"
#include "ui/UnitDetails/UIWBDetails.h"
#include "ui/War/NodeLookup.h"

namespace {

// Tint of the add icon in an empty slot, used in place of the side's colour.
constexpr engine::Color kEmptySlotColor{0.0f, 0.0f, 0.0f, 1.0f};

void SetIcon(engine::UITexture* icon, const std::string& path, engine::Color color)
{
    if (icon == nullptr) return;
    icon->SetMainTexture(engine::Texture2D::Load(path));
    icon->SetColor(color);
}

void SetActive(engine::GameObject* object, bool active)
{
    if (object != nullptr) object->SetActive(active);
}

// Looked up at each use instead of being stored, so no pointer to a closed window is kept here.
// The result is null when no such window exists, and the callers then skip their step.
UISelectCohorts* ArmyWindow()
{
    return dynamic_cast<UISelectCohorts*>(UIManager::Instance().GetWindow(UISelectCohorts::WND_NAME));
}

// The cast also gives null when the window under that name has another type, so callers test the
// result before filling it.
template <class Wnd>
Wnd* GetOrCreate(const char* name)
{
    return dynamic_cast<Wnd*>(UIManager::Instance().GetOrCreateWindow(name));
}

bool IsTutorialPlayed()
{
    return IGameUserProfile::Instance()->IsCohortsSelectionTutorialPlayed();
}

}  // namespace

// --- CohortsItem ---

CohortsCtrl::CohortsItem::CohortsItem(engine::Transform* slot, CohortItemType type, int index, std::string path,
                                      ItemEventCallback callback)
    : itemIndex(index),
      cohortItemType(type),
      itemObj(slot->gameObject()),
      itemTrans(slot),
      iconPath(std::move(path)),
      onClickItemBtnCallback(std::move(callback))
{
    itemBtn = ComponentAt<engine::UIButton>(slot, "IconBg");
    itemIcon = ComponentAt<engine::UITexture>(slot, "Icon");
    itemIconObj = ObjectAt(slot, "Icon");
    mStarLbl = ComponentAt<engine::UILabel>(slot, "Star");
    mStarLblObj = ObjectAt(slot, "Star");
    mStarIconObj = ObjectAt(slot, "StarIcon");
    closeObj = ObjectAt(slot, "CloseObj");
    // The callback is bound to this object's address. The slot must therefore stay where it was
    // built, which is why copying is deleted and the rows hold unique_ptrs: a growing vector moves
    // the pointers, not the slots.
    if (itemBtn != nullptr)
        engine::EventDelegate::Add(itemBtn->onClick, Callback<void()>(this, &CohortsItem::OnClickItemBtn));
    isClosed = false;
    SetActive(closeObj, false);
    isStarInfosEnabled = true;
}

CohortsCtrl::CohortsItem::~CohortsItem()
{
    Clear();
}

void CohortsCtrl::CohortsItem::Clear()
{
    // Removal needs a callback equal to the one added in the constructor, with the same object and
    // method. Nulling itemBtn afterwards lets the destructor call Clear again without a second
    // removal.
    if (itemBtn != nullptr)
        engine::EventDelegate::Remove(itemBtn->onClick, Callback<void()>(this, &CohortsItem::OnClickItemBtn));
    itemBtn = nullptr;
    onClickItemBtnCallback = nullptr;
}

void CohortsCtrl::CohortsItem::OnClickItemBtn()
{
    // An empty slot reports an empty name; the panel's handlers use that to tell whether there is
    // a unit to show.
    if (onClickItemBtnCallback) onClickItemBtnCallback(selectedItemName, itemIndex);
}

void CohortsCtrl::CohortsItem::Open()
{
    isClosed = false;
    SetActive(closeObj, false);
    if (itemBtn != nullptr) itemBtn->SetIsEnabled(true);
    SetActive(itemIconObj, true);
    // The cost is switched on here even if the slot holds no unit. FillRow calls ResetItem right
    // after Open, and that hides the cost again for an empty name.
    SetActive(mStarIconObj, isStarInfosEnabled);
    SetActive(mStarLblObj, isStarInfosEnabled);
}

void CohortsCtrl::CohortsItem::Close()
{
    // The chosen name is kept. FillRow closes only slots at or beyond the open count, and neither
    // SelectedNames nor the completeness check reads that far.
    isClosed = true;
    SetActive(closeObj, true);
    if (itemBtn != nullptr) itemBtn->SetIsEnabled(false);
    SetActive(itemIconObj, false);
    SetActive(mStarIconObj, false);
    SetActive(mStarLblObj, false);
}

void CohortsCtrl::CohortsItem::Show()
{
    SetActive(itemObj, true);
}

void CohortsCtrl::CohortsItem::Hide()
{
    SetActive(itemObj, false);
}

void CohortsCtrl::CohortsItem::ResetItem(const std::string& itemName, engine::Color color)
{
    if (itemName.empty()) {
        SetIcon(itemIcon, WarUtils::ADD_ICON_PATH, kEmptySlotColor);
        selectedItemName.clear();
        // The label keeps its old text, but with its object inactive StarText returns an empty
        // string.
        SetActive(mStarIconObj, false);
        SetActive(mStarLblObj, false);
        return;
    }
    // The type name doubles as the icon's file name, appended directly to the path prefix given at
    // construction.
    SetIcon(itemIcon, iconPath + itemName, color);
    selectedItemName = itemName;
    SetActive(mStarIconObj, isStarInfosEnabled);
    SetActive(mStarLblObj, isStarInfosEnabled);
    UpdateStar(itemName);
}

// The command points the unit costs in battle: a troop card deploys Units soldiers.
void CohortsCtrl::CohortsItem::UpdateStar(const std::string& itemName)
{
    if (!isStarInfosEnabled || mStarLbl == nullptr) return;
    // Stays unset when the name is no known type or the battle has no data for it. The label is
    // then blanked, so the previous unit's cost does not linger.
    std::optional<int> cost;
    if (cohortItemType == CohortItemType::TROOP) {
        if (const auto type = ParseEnumName<TroopType>(itemName)) {
            // A Score of 2 with 15 Units shows 30. A formation shows its DeployCost unmultiplied.
            if (const TroopData* data = ITroopsManager::Instance()->GetTroopDataByType(*type))
                cost = data->Score * data->Units;
        }
    } else if (const auto type = ParseEnumName<StrategyType>(itemName)) {
        if (const StrategyData* data = IStrategyManager::Instance()->GetStrategyDataByType(*type))
            cost = data->DeployCost;
    }
    mStarLbl->SetText(cost ? std::to_string(*cost) : std::string());
}

void CohortsCtrl::CohortsItem::DisableStarInfos()
{
    SetActive(mStarLblObj, false);
    SetActive(mStarIconObj, false);
    // Nothing sets this back to true after construction, so a slot whose cost display is disabled
    // stays that way through later Open and ResetItem calls.
    isStarInfosEnabled = false;
}

engine::Vector3 CohortsCtrl::CohortsItem::ItemPos() const
{
    return itemTrans != nullptr ? itemTrans->position() : engine::Vector3{};
}

bool CohortsCtrl::CohortsItem::IsHiding() const
{
    return itemObj != nullptr && !itemObj->activeSelf();
}

std::string CohortsCtrl::CohortsItem::StarText() const
{
    if (mStarLbl == nullptr || mStarLblObj == nullptr || !mStarLblObj->activeSelf()) return {};
    return mStarLbl->text();
}

// --- creation ---

void CohortsCtrl::Init()
{
    // InitDatas calls Init as well, so a repeated call must not append the slots or add the button
    // callbacks a second time.
    if (mInitialised) return;
    mInitialised = true;
    engine::Transform* root = transform();
    if (engine::Transform* troops = root->Find("TroopsRoot")) {
        // The child order under the root fixes each slot's index. That index travels to the picker
        // and comes back through SelectTroop, so reordering the nodes reorders the slots.
        for (int i = 0; i < troops->childCount(); ++i)
            mTroopsItemList.push_back(
                std::make_unique<CohortsItem>(troops->GetChild(i), CohortItemType::TROOP, i, WarUtils::UNIT_ICON_PATH,
                                              CohortsItem::ItemEventCallback(this, &CohortsCtrl::OnClickTroopItemBtn)));
    }
    totalTroopsCount = 0;
    if (engine::Transform* formations = root->Find("FormationsRoot")) {
        mFormationItemRootObj = formations->gameObject();
        for (int i = 0; i < formations->childCount(); ++i)
            mFormationItemList.push_back(std::make_unique<CohortsItem>(
                formations->GetChild(i), CohortItemType::FORMATION, i, WarUtils::FORMATION_ICONS_PATH,
                CohortsItem::ItemEventCallback(this, &CohortsCtrl::OnClickFormationItemBtn)));
    }
    totalFormationCount = 0;
    if (engine::Transform* wb = root->Find("WBRoot")) {
        mWBItemRoot = wb;
        mWBItemRootObj = wb->gameObject();
        // Only the first child serves as the commander slot; a root without children yields null
        // here.
        engine::Transform* first = wb->childCount() > 0 ? wb->GetChild(0) : nullptr;
        mWBItemBtn = ComponentAt<engine::UIButton>(first, "IconBg");
        mWBIcon = ComponentAt<engine::UITexture>(first, "Icon");
        if (mWBItemBtn != nullptr)
            engine::EventDelegate::Add(mWBItemBtn->onClick, Callback<void()>(this, &CohortsCtrl::OnClickWBItemBtn));
    }
    mIndicatorHObj = ObjectAt(root, "Indicator_H");
    mIndicatorVObj = ObjectAt(root, "Indicator_V");
    SetActive(mIndicatorHObj, false);
    SetActive(mIndicatorVObj, false);
}

void CohortsCtrl::OnDestroy()
{
    // Destroying the slots runs their Clear, which takes their callbacks off the buttons. The
    // commander button has no CohortsItem, so its callback is removed by hand below, and the event
    // registration goes last.
    mTroopsItemList.clear();
    mFormationItemList.clear();
    if (mWBItemBtn != nullptr)
        engine::EventDelegate::Remove(mWBItemBtn->onClick, Callback<void()>(this, &CohortsCtrl::OnClickWBItemBtn));
    mWBItemBtn = nullptr;
    UnregisterStackCleared();
}

void CohortsCtrl::UnregisterStackCleared()
{
    // The flag pairs each Unregister with an earlier Register, so a panel that never listened does
    // nothing here.
    if (!mListensToStackCleared) return;
    mListensToStackCleared = false;
    ClientEventManager::Instance().Unregister(ClientEvent::CE_COHORTS_WNDS_STACK_CLEARED,
                                              {this, &CohortsCtrl::OnCohortsWndsStackClearedEventHandler});
}

// --- filling ---

void CohortsCtrl::InitDatas(engine::Color color, bool player, bool controlled, CohortsDatas data)
{
    Init();
    mColor = color;
    isPlayer = player;
    isControlled = controlled;
    if (!controlled) {
        // Has to come before ResetDatas, because Open and ResetItem read the flag when they decide
        // whether to show the cost.
        for (auto& item : mTroopsItemList) item->DisableStarInfos();
        for (auto& item : mFormationItemList) item->DisableStarInfos();
    }
    ResetDatas(std::move(data));
    // The opponent's panel never leads the tutorial: its hints would point at slots the player
    // cannot fill.
    if (controlled && !IsTutorialPlayed() && !mListensToStackCleared) {
        // Set so that a further InitDatas on the same panel does not register the handler twice.
        mListensToStackCleared = true;
        ClientEventManager::Instance().Register(ClientEvent::CE_COHORTS_WNDS_STACK_CLEARED,
                                                {this, &CohortsCtrl::OnCohortsWndsStackClearedEventHandler});
    }
}

void CohortsCtrl::ResetDatas(CohortsDatas data)
{
    // The data was taken by value, so trimming changes only this copy. The order of the next steps
    // matters: AdjustFormationItems reads the filled troop slots and may empty formation slots
    // just filled, and the event comes last so that listeners find the final state.
    data.Trim();
    FillRow(mTroopsItemList, totalTroopsCount, data.TroopsCount, data.TroopsItemList);
    FillRow(mFormationItemList, totalFormationCount, data.FormationsCount, data.FormationItemList);
    UpdateWBItem(data.WarBaseName);
    AdjustFormationItems();
    if (isControlled) ClientEventManager::Instance().FireEvent(ClientEvent::CE_CONTROLLED_COHORTS_CHANGED);
}

void CohortsCtrl::FillRow(std::vector<std::unique_ptr<CohortsItem>>& row, int& openCount, int count,
                          const std::vector<std::string>& names)
{
    // Later loops index the row up to openCount without checking its size, so the count may not
    // exceed the slots that exist: 9 asked of a row of 6 becomes 6, and a negative count becomes
    // 0.
    count = std::clamp(count, 0, static_cast<int>(row.size()));
    openCount = count;
    const int filled = std::min(count, static_cast<int>(names.size()));
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        CohortsItem& item = *row[static_cast<std::size_t>(i)];
        // With 6 slots, a count of 4 and 2 names, slots 0 and 1 get units, 2 and 3 are open but
        // empty, and 4 and 5 are surplus. Surplus slots appear locked on the controlled side and
        // are emptied and hidden on the other.
        if (i < count) {
            item.Open();
            item.ResetItem(i < filled ? names[static_cast<std::size_t>(i)] : std::string(), mColor);
            item.Show();
        } else if (isControlled) {
            item.Close();
            item.Show();
        } else {
            item.Open();
            item.ResetItem({}, mColor);
            item.Hide();
        }
    }
}

void CohortsCtrl::SetWBIcon(const std::string& name)
{
    SetIcon(mWBIcon, WarUtils::WAR_BASE_ICONS_PATH + name, ColorManager::WBColor);
    mSelectedWBName = name;
}

void CohortsCtrl::UpdateWBItem(const std::string& name)
{
    // Tested first, because the next branch would take this name for an ordinary commander and
    // load an icon for it.
    if (name == EnumName(TroopType::WB_HIDDEN)) {
        SetActive(mWBItemRootObj, false);
    } else if (name != CohortsDatas::NO_WAR_BASE) {
        SetWBIcon(name);
        SetActive(mWBItemRootObj, true);
    } else if (isControlled) {
        SetIcon(mWBIcon, WarUtils::ADD_ICON_PATH, kEmptySlotColor);
        // The cleared name is what makes the completeness check report a missing commander.
        mSelectedWBName.clear();
        SetActive(mWBItemRootObj, true);
    } else {
        SetActive(mWBItemRootObj, false);
    }
}

void CohortsCtrl::AdjustFormationItems()
{
    // Without a WarManager the battle counts as not PVP.
    WarManager* controller = WarManager::Instance();
    const bool pvp = controller != nullptr && controller->BType() == BattleType::PVP;
    std::vector<std::string> troops = GetSelectedTroopName();
    MFList<std::string> troopList;
    for (std::string& troop : troops) troopList.Add(std::move(troop));
    // In PVP the second argument is true for both sides; otherwise it follows isControlled, as the
    // third one does.
    const MFList<std::string> allowed = StrategyInfos::Instance().GetStrategyNameListByTroopTypeList(
        troopList, isControlled || pvp, isControlled, false);
    for (auto& item : mFormationItemList) {
        // Keeps the formations that still fit after a change of troops: if A and B are allowed, a
        // slot with A stays and a slot with C is emptied. Slots that are already empty are simply
        // reset again.
        if (!allowed.Contains(item->SelectedItemName())) item->ResetItem({}, mColor);
    }
    // Hides the whole formation row when the troops allow none. totalFormationCount is not changed
    // by this.
    SetActive(mFormationItemRootObj, allowed.size > 0);
}

// --- picks ---

void CohortsCtrl::SelectTroop(const std::string& troopTypeName, int itemIndex)
{
    // Only open slots accept a pick: with 4 open slots the valid indices are 0 to 3, even if the
    // row has more nodes.
    if (troopTypeName.empty() || itemIndex < 0 || itemIndex >= totalTroopsCount) return;
    const std::vector<std::string> selected = GetSelectedTroopName();
    // A troop type can be chosen once per side. Picking the unit a slot already holds also ends
    // here, without an event.
    if (std::find(selected.begin(), selected.end(), troopTypeName) != selected.end()) return;
    mTroopsItemList[static_cast<std::size_t>(itemIndex)]->ResetItem(troopTypeName, mColor);
    // Runs before the event, so listeners do not see formations that the new troops rule out.
    AdjustFormationItems();
    ClientEventManager::Instance().FireEvent(ClientEvent::CE_CONTROLLED_COHORTS_CHANGED);
}

void CohortsCtrl::SelectStrategy(const std::string& strategyTypeName, int itemIndex)
{
    // Same index rule as for troops, measured against the open formation slots. A formation does
    // not limit the other slots, so no adjustment follows.
    if (strategyTypeName.empty() || itemIndex < 0 || itemIndex >= totalFormationCount) return;
    mFormationItemList[static_cast<std::size_t>(itemIndex)]->ResetItem(strategyTypeName, mColor);
    ClientEventManager::Instance().FireEvent(ClientEvent::CE_CONTROLLED_COHORTS_CHANGED);
}

void CohortsCtrl::SelectWarBase(const std::string& warBaseTypeName)
{
    if (warBaseTypeName.empty()) return;
    // The commander is not part of the formation lookup, which takes troop names only, so the
    // formation slots are left alone.
    SetWBIcon(warBaseTypeName);
    ClientEventManager::Instance().FireEvent(ClientEvent::CE_CONTROLLED_COHORTS_CHANGED);
}

namespace {

// Empty slots are skipped, so a position in the result is not a slot index: slots holding A,
// nothing and C give A and C.
std::vector<std::string> SelectedNames(const std::vector<std::unique_ptr<CohortsCtrl::CohortsItem>>& row, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count && i < static_cast<int>(row.size()); ++i) {
        const std::string& name = row[static_cast<std::size_t>(i)]->SelectedItemName();
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

}  // namespace

std::vector<std::string> CohortsCtrl::GetSelectedTroopName() const
{
    return SelectedNames(mTroopsItemList, totalTroopsCount);
}

std::vector<std::string> CohortsCtrl::GetSelectedFormationsName() const
{
    return SelectedNames(mFormationItemList, totalFormationCount);
}

// --- completeness and the tutorial ---

bool CohortsCtrl::CheckIfCohortsIsValid(bool needShowTutorial)
{
    // The player cannot fill the other side's gaps, so that side passes unchecked and gets no
    // marker.
    if (!isControlled) return true;
    return CheckMissingPiece(needShowTutorial);
}

void CohortsCtrl::PlayCohortsTutorial()
{
    // Goes past the isControlled test above. The event that leads here is registered only for a
    // controlled panel.
    CheckMissingPiece(true);
}

// Stops at the first gap, so at most one marker is placed per call. With a commander chosen and
// troop slots 1 and 3 empty, the marker goes to slot 1, and the formations are not looked at until
// the troops are complete.
bool CohortsCtrl::CheckMissingPiece(bool showTutorial)
{
    if (mSelectedWBName.empty()) {
        // The result is false even when no marker can be placed; the marker is only a side effect
        // of the check.
        if (showTutorial && mWBItemRoot != nullptr) ShowIndicator_H(mWBItemRoot->position(), ADD_COMMANDER_STR);
        return false;
    }
    for (int i = 0; i < totalTroopsCount; ++i) {
        const CohortsItem& item = *mTroopsItemList[static_cast<std::size_t>(i)];
        if (item.SelectedItemName().empty()) {
            if (showTutorial) ShowIndicator_V(item.ItemPos(), ADD_TROOPS_STR);
            return false;
        }
    }
    for (int i = 0; i < totalFormationCount; ++i) {
        const CohortsItem& item = *mFormationItemList[static_cast<std::size_t>(i)];
        if (item.SelectedItemName().empty()) {
            if (showTutorial) ShowIndicator_H(item.ItemPos(), ADD_FORMATION_STR);
            return false;
        }
    }
    return true;
}

void CohortsCtrl::ShowIndicator(engine::GameObject* indicator, engine::Vector3 worldPos, const char* text)
{
    if (indicator == nullptr) return;
    // Moved before it is activated, so the marker does not show up at its previous place.
    indicator->transform()->SetPosition(worldPos);
    indicator->SetActive(true);
    if (UISelectCohorts* window = ArmyWindow()) window->ShowTutorialIntro(engine::Localization::Get(text));
}

void CohortsCtrl::ShowIndicator_H(engine::Vector3 worldPos, const char* text)
{
    ShowIndicator(mIndicatorHObj, worldPos, text);
}

void CohortsCtrl::ShowIndicator_V(engine::Vector3 worldPos, const char* text)
{
    ShowIndicator(mIndicatorVObj, worldPos, text);
}

void CohortsCtrl::HideIndicators()
{
    // Read before the markers are switched off. The army window's intro text is hidden only if
    // this panel had a marker showing, so a click on a panel without one leaves the text alone.
    const bool wasShown = (mIndicatorHObj != nullptr && mIndicatorHObj->activeSelf()) ||
                          (mIndicatorVObj != nullptr && mIndicatorVObj->activeSelf());
    SetActive(mIndicatorHObj, false);
    SetActive(mIndicatorVObj, false);
    if (wasShown) {
        if (UISelectCohorts* window = ArmyWindow()) window->HideTutorialIntro();
    }
}

void CohortsCtrl::OnCohortsWndsStackClearedEventHandler(const std::any&)
{
    // Each time the window stack empties, the check runs again, so the marker advances to the next
    // gap after a pick and no marker is placed once the army is complete.
    PlayCohortsTutorial();
}

// --- slot clicks ---

void CohortsCtrl::PushAndShowUIIntoStack(UIBehaviour* uiWnd)
{
    if (UISelectCohorts* window = ArmyWindow()) window->PushAndShowUIIntoStack(uiWnd);
}

void CohortsCtrl::PopUIFromStack()
{
    if (UISelectCohorts* window = ArmyWindow()) window->PopUIFromStack();
}

void CohortsCtrl::OnClickTroopItemBtn(const std::string& name, int index)
{
    HideIndicators();
    if (isControlled) {
        if (auto* picker = GetOrCreate<UITroopsSelect>(UITroopsSelect::WND_NAME)) {
            // The picker receives this panel and the slot index, which SelectTroop needs to place
            // the pick, and the troops already chosen. It is filled before the push, because the
            // push also shows it.
            picker->ResetData(this, index, GetSelectedTroopName(), mColor, isPlayer);
            PushAndShowUIIntoStack(picker);
        }
    } else if (!name.empty()) {
        // On the other side an empty slot has no unit to describe, so the click opens nothing.
        if (auto* details = GetOrCreate<UITroopDetails>(UITroopDetails::WND_NAME)) {
            details->ResetData(name, mColor, isPlayer);
            PushAndShowUIIntoStack(details);
        }
    }
}

void CohortsCtrl::OnClickFormationItemBtn(const std::string& name, int index)
{
    HideIndicators();
    if (isControlled) {
        auto* picker = GetOrCreate<UIStrategySelect>(UIStrategySelect::WND_NAME);
        if (picker == nullptr) return;
        // A false result means there is nothing to offer, and the picker is then not pushed onto
        // the stack.
        if (picker->ResetData(this, index, GetSelectedTroopName(), mColor, isPlayer, !IsTutorialPlayed())) {
            PushAndShowUIIntoStack(picker);
            return;
        }
        // Nothing fits the troops: the marker walks the empty troop slots and ends on the last.
        for (int i = 0; i < totalTroopsCount; ++i) {
            const CohortsItem& item = *mTroopsItemList[static_cast<std::size_t>(i)];
            // Unlike CheckMissingPiece, this loop does not stop at the first gap: with slots 1 and
            // 3 empty the marker ends on 3. With no empty troop slot, no marker appears.
            if (item.SelectedItemName().empty()) ShowIndicator_V(item.ItemPos(), ADD_TROOPS_STR);
        }
    } else if (!name.empty()) {
        if (auto* details = GetOrCreate<UIStrategyDetails>(UIStrategyDetails::WND_NAME)) {
            details->ResetData(name, mColor, isPlayer);
            PushAndShowUIIntoStack(details);
        }
    }
}

void CohortsCtrl::OnClickWBItemBtn()
{
    HideIndicators();
    if (isControlled) {
        if (auto* picker = GetOrCreate<UIWBSelect>(UIWBSelect::WND_NAME)) {
            // The current commander's name goes along, empty if none is chosen. No index is
            // needed, as there is a single commander slot.
            picker->ResetData(this, mColor, isPlayer, mSelectedWBName);
            PushAndShowUIIntoStack(picker);
        }
    } else if (!mSelectedWBName.empty()) {
        if (auto* details = GetOrCreate<UIWBDetails>(UIWBDetails::WND_NAME)) {
            details->ResetData(mSelectedWBName, isPlayer);
            PushAndShowUIIntoStack(details);
        }
    }
}
