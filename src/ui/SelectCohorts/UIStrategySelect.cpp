/*
 * Lets the player pick a formation for one slot of a panel from a list grouped by troop type.
 * ResetData must run before the window is shown: it stores the panel and slot, rebuilds the titles
 * and buttons and forgets the last pick. A click on a formation only records its name and pops the
 * window; the name reaches the panel in OnDisplay_End. The info button instead pushes a details
 * window over this one through the same panel.
 */
#include "ui/SelectCohorts/UIStrategySelect.h"

#include "base/EnumNames.h"
#include "battle/GameUtils/GameTexts.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/Localization.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UIScrollView.h"
#include "engine/core/ui/UITexture.h"
#include "ui/SelectCohorts/CohortsCtrl.h"
#include "ui/SelectCohorts/UnitPickButtons.h"
#include "ui/UIManager.h"
#include "ui/UnitDetails/DetailsCommon.h"
#include "ui/UnitDetails/UIStrategyDetails.h"
#include "ui/War/NodeLookup.h"

namespace {

std::string TroopDisplayName(TroopType type)
{
    const TroopData* data = ITroopsManager::Instance()->GetTroopDataByType(type);
    // Without troop data or a name in it, the enum member's name serves as the localization key.
    if (data != nullptr && data->Name) return engine::Localization::Get(*data->Name);
    return engine::Localization::Get(EnumName(type));
}

}  // namespace

void UIStrategySelect::InitWnd()
{
    UIBehaviour::InitWnd();
    mWndTitle = engine::Localization::Get(GameTexts::CHOOSE_FORMATION_TITLE);
    mStrategyBtnRoot = RequireChildTrans("StrategyRoot");
    if (mStrategyBtnRoot != nullptr) {
        indicatorTrans = mStrategyBtnRoot->Find("Indicator");
        indicatorObj = indicatorTrans != nullptr ? indicatorTrans->gameObject() : nullptr;
        // The scroll view sits on the parent of the button root, so it is taken from there and
        // stays null if the root has no parent.
        if (engine::Transform* parent = mStrategyBtnRoot->parent())
            mScrollView = parent->gameObject()->GetComponent<engine::UIScrollView>();
    }
    // Both templates are loaded once and held until ClearWnd, so each ResetData can build its rows
    // from them without loading again.
    strategyKindTitlePrefab = engine::Template::Load(STRATEGY_KIND_TITLE_PREFAB_PATH);
    strategyBtnPrefab = engine::Template::Load(STRATEGY_BTN_PREFAB_PATH);
    HideTutorialIndicator();
}

void UIStrategySelect::ClearWnd()
{
    UIBehaviour::ClearWnd();
    strategyBtnPrefab.reset();
    strategyKindTitlePrefab.reset();
}

bool UIStrategySelect::ResetData(CohortsCtrl* panel, int index, const std::vector<std::string>& troopTypeNameList,
                                 engine::Color color, bool player, bool isTutorialEnabled)
{
    MFList<std::string> names;
    for (const std::string& name : troopTypeNameList) names.Add(name);
    MFList<StrategyInfos::PlayerStrategy> candidates =
        StrategyInfos::Instance().GetPlayerStrategyListByTroopTypeList(names, true, false, true);
    // With no candidates the method returns before changing a member, so the previous panel, slot
    // and buttons stay as they were and the caller learns that there is nothing to choose from.
    if (candidates.size == 0) return false;
    cohortsCtrl = panel;
    itemIndex = index;
    mColor = color;
    isPlayer = player;
    playerStrategyList = std::move(candidates);
    // OnDisplay_End passes this name on, so a pick left from the previous slot would otherwise be
    // given to the new one.
    selectedName.clear();
    curTroopTypeList.clear();
    for (const std::string& name : troopTypeNameList) {
        // Names that are no TroopType member are left out here and so get no title, though they
        // were part of the candidate query above.
        if (const auto type = ParseEnumName<TroopType>(name)) curTroopTypeList.push_back(*type);
    }
    // The rebuild reads playerStrategyList and curTroopTypeList, so both must be set by now. It
    // also finds firstEnabledBtnTrans, which the tutorial test below needs.
    UpdateBtns();
    if (isTutorialEnabled && firstEnabledBtnTrans != nullptr)
        ShowTutorialIndicator(firstEnabledBtnTrans->position());
    else
        HideTutorialIndicator();
    // A new list starts at its top whatever the last one was scrolled to.
    if (mScrollView != nullptr) mScrollView->ResetPosition();
    return true;
}

void UIStrategySelect::ClearBtns()
{
    // The pointer refers to a button about to be destroyed. It must also be null for
    // CreateStrategyBtns to record the first unlocked button of the new list.
    firstEnabledBtnTrans = nullptr;
    // The indicator hangs under the same root and is used again after the rebuild, so it is named
    // as the child to keep.
    DetailsCommon::DestroyChildrenNow(mStrategyBtnRoot, indicatorTrans);
}

void UIStrategySelect::UpdateBtns()
{
    ClearBtns();
    const int stars = IWarProfile::Instance()->TotalStarCount();
    // y runs downwards as the lower edge of what is placed so far, and each item moves it by half
    // its height before and after, because items are placed by their centre. If titles were 40
    // high and buttons 100, the first title would sit at -20, its row at -90 and the next title at
    // -160.
    float y = 0.0f;
    const float halfTitle = TITLE_HEIGHT * 0.5f;
    const float halfRow = BTN_SIZE * 0.5f;
    std::vector<StrategyInfos::PlayerStrategy> mixed;
    for (int i = 0; i < playerStrategyList.size; ++i) {
        // Formations asking for more than one troop type are collected once for a shared group at
        // the end. An entry that asks for none belongs to neither group and is not shown.
        if (playerStrategyList[i].RequestedTroopTypeArray.size() > 1) mixed.push_back(playerStrategyList[i]);
    }
    for (const TroopType type : curTroopTypeList) {
        y -= halfTitle;
        CreateStrategyKindTitleObj(TroopDisplayName(type), y);
        y -= halfTitle;
        std::vector<StrategyInfos::PlayerStrategy> singles;
        for (int i = 0; i < playerStrategyList.size; ++i) {
            const StrategyInfos::PlayerStrategy& entry = playerStrategyList[i];
            if (entry.RequestedTroopTypeArray.size() == 1 && entry.RequestedTroopTypeArray.front() == type)
                singles.push_back(entry);
        }
        // A troop type without formations of its own keeps its title, and the next title follows
        // directly below it.
        if (singles.empty()) continue;
        y -= halfRow;
        CreateStrategyBtns(singles, y, stars);
        y -= halfRow;
    }
    if (mixed.empty()) return;
    y -= halfTitle;
    CreateStrategyKindTitleObj(engine::Localization::Get(GameTexts::MIXED_FORMATIONS_TITLE), y);
    y -= halfTitle;
    y -= halfRow;
    CreateStrategyBtns(mixed, y, stars);
}

void UIStrategySelect::CreateStrategyKindTitleObj(const std::string& title, float yPos)
{
    if (!strategyKindTitlePrefab || mStrategyBtnRoot == nullptr) return;
    engine::GameObject* object = strategyKindTitlePrefab->Instantiate(mStrategyBtnRoot);
    if (object == nullptr) return;
    // Built after the window was placed in its band: it joins the band itself.
    UIManager::LiftIntoBand(object, UIManager::DepthBand(WND_NAME));
    object->transform()->SetLocalPosition({0.0f, yPos, 0.0f});
    object->SetActive(true);
    if (auto* label = ComponentAt<engine::UILabel>(object->transform(), "Title")) label->SetText(title);
}

void UIStrategySelect::CreateStrategyBtns(const std::vector<StrategyInfos::PlayerStrategy>& list, float yPos,
                                          int totalStars)
{
    if (!strategyBtnPrefab || mStrategyBtnRoot == nullptr) return;
    // The count becomes a float first, because 1 - n in the unsigned size type would wrap around
    // for two or more buttons.
    const float n = static_cast<float>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const StrategyInfos::PlayerStrategy& entry = list[i];
        const std::string name(EnumName(entry.MType));
        engine::GameObject* object = strategyBtnPrefab->Instantiate(mStrategyBtnRoot);
        if (object == nullptr) continue;
        UIManager::LiftIntoBand(object, UIManager::DepthBand(WND_NAME));
        object->SetActive(true);
        // The node carries the enum member's name, which also completes the icon's path below.
        object->SetName(name);
        engine::Transform* node = object->transform();
        // This centres the row on x = 0: three buttons stand at -1, 0 and 1 times BTN_SIZE, two at
        // -0.5 and 0.5, and a single one at 0.
        node->SetLocalPosition({(1.0f - n) * BTN_SIZE * 0.5f + static_cast<float>(i) * BTN_SIZE, yPos, 0.0f});
        const bool unlocked = totalStars >= entry.UnlockedStar;
        if (auto* bg = ComponentAt<engine::UIButton>(node, "Bg")) {
            engine::EventDelegate::Add(bg->onClick, {this, {this, &UIStrategySelect::OnClickStrategyBtn}});
            // Only the pick button follows the lock. The info button is bound without regard to
            // it, so the details of a locked formation can still be opened.
            bg->SetIsEnabled(unlocked);
        }
        if (auto* infos = ComponentAt<engine::UIButton>(node, "Infos"))
            engine::EventDelegate::Add(infos->onClick, {this, {this, &UIStrategySelect::OnClickInfosBtn}});
        if (auto* icon = ComponentAt<engine::UITexture>(node, "Icon"))
            icon->SetMainTexture(engine::Texture2D::Load(WarUtils::FORMATION_ICONS_PATH + name));
        if (!unlocked) {
            if (auto* label = ComponentAt<engine::UILabel>(node, "Locked/StarCountLbl"))
                label->SetText(std::to_string(entry.UnlockedStar));
            if (engine::GameObject* locked = ObjectAt(node, "Locked")) locked->SetActive(true);
        }
        // The first unlocked button in building order wins, so a single-type formation comes
        // before a mixed one. If all are locked the pointer stays null and no indicator is shown.
        if (unlocked && firstEnabledBtnTrans == nullptr) firstEnabledBtnTrans = node;
    }
}

void UIStrategySelect::OnClickStrategyBtn()
{
    const std::string name = UnitPickButtons::ClickedName();
    if (name.empty()) return;
    // The name is stored before the pop, because leaving the display is what hands it to the
    // panel.
    selectedName = name;
    if (cohortsCtrl != nullptr) cohortsCtrl->PopUIFromStack();
}

void UIStrategySelect::OnClickInfosBtn()
{
    const std::string name = UnitPickButtons::ClickedName();
    if (name.empty()) return;
    auto* details =
        dynamic_cast<UIStrategyDetails*>(UIManager::Instance().GetOrCreateWindow(UIStrategyDetails::WND_NAME));
    if (details == nullptr) return;
    // The details are filled before the push, since pushing shows the window at once.
    details->ResetData(name, mColor, isPlayer);
    if (cohortsCtrl != nullptr) cohortsCtrl->PushAndShowUIIntoStack(details);
}

void UIStrategySelect::ShowTutorialIndicator(engine::Vector3 worldPos)
{
    // indicatorObj is set only when indicatorTrans was found, so this one test covers both.
    if (indicatorObj == nullptr) return;
    indicatorTrans->SetPosition(worldPos);
    indicatorObj->SetActive(true);
}

void UIStrategySelect::HideTutorialIndicator()
{
    if (indicatorObj != nullptr) indicatorObj->SetActive(false);
}

void UIStrategySelect::OnDisplay_End()
{
    // The panel is told even when nothing was picked, and the name is then empty. This happens
    // before the base class ends the display.
    if (cohortsCtrl != nullptr) cohortsCtrl->SelectStrategy(selectedName, itemIndex);
    UIBehaviour::OnDisplay_End();
}
