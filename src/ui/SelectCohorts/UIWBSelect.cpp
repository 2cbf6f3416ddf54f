/*
 * Runs the choice of the army's commander. ResetData stores the panel and the current commander's
 * name and refreshes the buttons; a click records a new name and pops the picker, and
 * OnDisplay_End reports it to the panel. There is no slot index, as the panel takes a single
 * commander from here.
 */
#include "ui/SelectCohorts/UIWBSelect.h"

#include <utility>

#include "base/EnumNames.h"
#include "battle/GameUtils/GameTexts.h"
#include "battle/GameUtils/WarBaseInfos.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "engine/core/ui/Localization.h"
#include "ui/SelectCohorts/CohortsCtrl.h"
#include "ui/UIManager.h"
#include "ui/UnitDetails/UIWBDetails.h"

namespace {

// Commanders are looked up by TroopType as well. An unknown name or a type without an entry gives
// 0, which leaves the button unlocked at any star total from zero up.
int WarBaseUnlockedStar(const std::string& name)
{
    const auto type = ParseEnumName<TroopType>(name);
    const WarBaseInfos::PlayerWarBase* entry = type ? WarBaseInfos::Instance().GetPlayerWarBaseByType(*type) : nullptr;
    return entry != nullptr ? entry->UnlockedStar : 0;
}

}  // namespace

void UIWBSelect::InitWnd()
{
    UIBehaviour::InitWnd();
    mWndTitle = engine::Localization::Get(GameTexts::CHOOSE_COMMANDER_TITLE);
    engine::Transform* list = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    selectBtnList.Bind(this, list, {this, &UIWBSelect::OnClickWBBtn}, {this, &UIWBSelect::OnClickInfosBtn},
                       &WarBaseUnlockedStar);
}

void UIWBSelect::ClearWnd()
{
    selectBtnList.Unbind();
    UIBehaviour::ClearWnd();
}

void UIWBSelect::ResetData(CohortsCtrl* panel, engine::Color color, bool player, std::string selectedWBName)
{
    cohortsCtrl = panel;
    mColor = color;
    isPlayer = player;
    // Two names are kept apart: this one marks the button shown as chosen, while selectedName
    // holds the result and starts empty.
    curSelectedWBName = std::move(selectedWBName);
    selectedName.clear();
    UpdateBtns();
}

void UIWBSelect::UpdateBtns()
{
    // The current commander counts as chosen, so its button is disabled and it cannot be picked
    // again.
    selectBtnList.Update([this](const std::string& name) { return name == curSelectedWBName; },
                         IWarProfile::Instance()->TotalStarCount());
}

void UIWBSelect::OnClickWBBtn()
{
    const std::string name = UnitPickButtons::ClickedName();
    if (name.empty()) return;
    selectedName = name;
    if (cohortsCtrl != nullptr) cohortsCtrl->PopUIFromStack();
}

void UIWBSelect::OnClickInfosBtn()
{
    const std::string name = UnitPickButtons::ClickedName();
    if (name.empty()) return;
    // The cast gives null when the window is missing or of another type; the click then does
    // nothing.
    auto* details = dynamic_cast<UIWBDetails*>(UIManager::Instance().GetOrCreateWindow(UIWBDetails::WND_NAME));
    if (details == nullptr) return;
    details->ResetData(name, isPlayer);
    if (cohortsCtrl != nullptr) cohortsCtrl->PushAndShowUIIntoStack(details);
}

void UIWBSelect::OnDisplay_End()
{
    // Closing without a click passes an empty name here.
    if (cohortsCtrl != nullptr) cohortsCtrl->SelectWarBase(selectedName);
    UIBehaviour::OnDisplay_End();
}
