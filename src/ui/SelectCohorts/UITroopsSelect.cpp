/*
 * Runs the choice of a troop type for one slot of the army panel. ResetData takes the panel, the
 * slot index and the names already in use, then refreshes the buttons. A click stores the clicked
 * name and pops the picker from the panel's stack; OnDisplay_End then passes that name and the
 * index back. Button binding and look are left to UnitPickButtons.
 */
#include "ui/SelectCohorts/UITroopsSelect.h"

#include <algorithm>
#include <utility>

#include "base/EnumNames.h"
#include "battle/GameUtils/GameTexts.h"
#include "battle/GameUtils/TroopInfos.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "engine/core/ui/Localization.h"
#include "ui/SelectCohorts/CohortsCtrl.h"
#include "ui/UIManager.h"
#include "ui/UnitDetails/UITroopDetails.h"

namespace {

// A name that is no TroopType member, or a type without a player entry, gives 0, so a star total
// of zero or more never locks its button.
int TroopUnlockedStar(const std::string& name)
{
    const auto type = ParseEnumName<TroopType>(name);
    const TroopInfos::PlayerTroop* entry = type ? TroopInfos::Instance().GetPlayerTroopByType(*type) : nullptr;
    return entry != nullptr ? entry->UnlockedStar : 0;
}

}  // namespace

void UITroopsSelect::InitWnd()
{
    UIBehaviour::InitWnd();
    mWndTitle = engine::Localization::Get(GameTexts::CHOOSE_TROOPS_TITLE);
    // The list is taken by position, not by name: it must stay the template's first child. A
    // window without children gets no buttons.
    engine::Transform* list = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    selectBtnList.Bind(this, list, {this, &UITroopsSelect::OnClickTroopBtn}, {this, &UITroopsSelect::OnClickInfosBtn},
                       &TroopUnlockedStar);
}

void UITroopsSelect::ClearWnd()
{
    selectBtnList.Unbind();
    UIBehaviour::ClearWnd();
}

void UITroopsSelect::ResetData(CohortsCtrl* panel, int index, std::vector<std::string> selected, engine::Color color,
                               bool player)
{
    cohortsCtrl = panel;
    itemIndex = index;
    selectedNameList = std::move(selected);
    mColor = color;
    isPlayer = player;
    // Without this, closing the picker with no click would hand over the pick of the previous
    // visit.
    selectedName.clear();
    UpdateBtns();
}

void UITroopsSelect::UpdateBtns()
{
    selectBtnList.Update(
        [this](const std::string& name) {
            return std::find(selectedNameList.begin(), selectedNameList.end(), name) != selectedNameList.end();
        },
        IWarProfile::Instance()->TotalStarCount());
}

void UITroopsSelect::OnClickTroopBtn()
{
    const std::string name = UnitPickButtons::ClickedName();
    if (name.empty()) return;
    // Must be set before the pop, since leaving the display is what reads it.
    selectedName = name;
    if (cohortsCtrl != nullptr) cohortsCtrl->PopUIFromStack();
}

// Leaves selectedName alone, so looking at details never counts as a pick.
void UITroopsSelect::OnClickInfosBtn()
{
    const std::string name = UnitPickButtons::ClickedName();
    if (name.empty()) return;
    auto* details = dynamic_cast<UITroopDetails*>(UIManager::Instance().GetOrCreateWindow(UITroopDetails::WND_NAME));
    if (details == nullptr) return;
    details->ResetData(name, mColor, isPlayer);
    if (cohortsCtrl != nullptr) cohortsCtrl->PushAndShowUIIntoStack(details);
}

// Every hide hands the pick back, an empty one included: the panel ignores empty names.
void UITroopsSelect::OnDisplay_End()
{
    if (cohortsCtrl != nullptr) cohortsCtrl->SelectTroop(selectedName, itemIndex);
    UIBehaviour::OnDisplay_End();
}
