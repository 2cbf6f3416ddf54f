/*
 * Adds a life bar to the common item button: InitObj binds the bar's texture while the base class
 * sets up children, and UpdateLiveBar then sets its fill.
 */
#include "ui/War/WarBaseItemBtnCtrl.h"

#include "battle/WarSystem/WarUtils.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "ui/War/WarHudColors.h"

void WarBaseItemBtnCtrl::InitObj(engine::Transform* child)
{
    PlayerItemBtnCtrl::InitObj(child);
    // The bar's texture sits on a nested child that is also called LiveBar.
    if (child->gameObject()->name() != "LiveBar") return;
    if (engine::Transform* bar = child->Find("LiveBar"))
        mLiveBar.Bind(bar->gameObject()->GetComponent<engine::UITexture>());
}

void WarBaseItemBtnCtrl::ResetFor(const std::string& iconName)
{
    mColor = WarHudColors::WBColor;
    SetIcon(std::string(WarUtils::WAR_BASE_ICONS_PATH) + iconName, mColor);
}

void WarBaseItemBtnCtrl::UpdateLiveBar(float normalizedLive)
{
    mLiveBar.SetFill(normalizedLive);
}

float WarBaseItemBtnCtrl::LiveFill() const
{
    return mLiveBar.Fill();
}
