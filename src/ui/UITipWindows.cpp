/*
 * Looks up the controls of two tip windows and fires an event when the display of either ends.
 * Both take their controls from the window's first child, and both send their own name with the
 * same event, so a listener can tell which one closed.
 */
#include "ui/UITipWindows.h"

#include <string>

#include "base/ClientEventManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"

namespace {

// The window's first child holds the tip's panel.
engine::Transform* Panel(engine::Transform* window)
{
    return window->childCount() > 0 ? window->GetChild(0) : nullptr;
}

}  // namespace

void UIAgeTip::InitWnd()
{
    UIBehaviour::InitWnd();
    engine::Transform* panel = Panel(transform());
    mExitBtn = panel != nullptr ? ComponentOf<engine::UIButton>(RequireDirectChild("ExitBtn", panel)) : nullptr;
    // With no panel the name is looked up on the window itself and the result is dropped; mExitBtn
    // stays null and no click is bound.
    if (panel == nullptr) RequireDirectChild("ExitBtn");
    if (mExitBtn != nullptr) engine::EventDelegate::Add(mExitBtn->onClick, {this, {this, &UIAgeTip::OnClickExitBtn}});
}

void UIAgeTip::ClearWnd()
{
    // Unbound before the base class clears the window, with the same pair that InitWnd added.
    if (mExitBtn != nullptr)
        engine::EventDelegate::Remove(mExitBtn->onClick, {this, {this, &UIAgeTip::OnClickExitBtn}});
    UIBehaviour::ClearWnd();
}

void UIAgeTip::OnDisplay_End()
{
    ClientEventManager::Instance().FireEvent(ClientEvent::CE_QUICK_TIPS_WND_CLOSED, std::string("UIAgeTip"));
    UIBehaviour::OnDisplay_End();
}

void UIComTip::InitWnd()
{
    UIBehaviour::InitWnd();
    engine::Transform* panel = Panel(transform());
    // Both labels stay null in this case.
    if (panel == nullptr) {
        RequireDirectChild("Title");
        return;
    }
    title = ComponentOf<engine::UILabel>(RequireDirectChild("Title", panel));
    content = ComponentOf<engine::UILabel>(RequireDirectChild("Content", panel));
}

void UIComTip::OnDisplay_End()
{
    ClientEventManager::Instance().FireEvent(ClientEvent::CE_QUICK_TIPS_WND_CLOSED, std::string("UIComTip"));
    UIBehaviour::OnDisplay_End();
}
