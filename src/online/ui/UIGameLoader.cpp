#include "online/ui/UIGameLoader.h"

#include "online/ui/UIPay.h"

#include "engine/core/math/Vector4.h"
#include "engine/core/object/ComponentRegistry.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UIInput.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UISprite.h"
#include "online/login/GameLoaderLogin.h"

namespace {

engine::GameObject* ObjectOf(engine::Transform* transform)
{
    return transform != nullptr ? transform->gameObject() : nullptr;
}

void SetShown(engine::GameObject* group, bool shown)
{
    if (group != nullptr && group->activeSelf() != shown) group->SetActive(shown);
}

}  // namespace

void UIGameLoader::InitWnd()
{
    UIBehaviour::InitWnd();
    engine::Transform* loading = RequireDirectChild("LoadingProgressRoot");
    loadingProgressRoot = ObjectOf(loading);
    if (loading != nullptr) {
        if (engine::Transform* bar = RequireDirectChild("LoadingProgressBar", loading))
            mLoadingProgressBar = ComponentOf<engine::UISprite>(RequireDirectChild("LoadingProgressBarFg", bar));
    }
    if (mLoadingProgressBar != nullptr) mLoadingProgressBar->SetDrawRegion({0, 0, 0, 1});
    engine::Transform* age = RequireDirectChild("AgeRoot");
    ageTip = ObjectOf(age);
    mAgeBtn = ComponentOf<engine::UIButton>(age);
    engine::Transform* start = RequireDirectChild("StartBtn");
    gameStart = ObjectOf(start);
    mStartBtn = ComponentOf<engine::UIButton>(start);
    engine::Transform* quit = RequireDirectChild("Quit");
    btnQuit = ObjectOf(quit);
    mQuitBtn = ComponentOf<engine::UIButton>(quit);
    gameTitle = ObjectOf(RequireDirectChild("GameTitleRoot"));
    engine::Transform* role = RequireDirectChild("CreateRole");
    createRole = ObjectOf(role);
    if (role != nullptr) {
        inputField = ComponentOf<engine::UIInput>(RequireDirectChild("Input", role));
        mCreateBtn = ComponentOf<engine::UIButton>(RequireDirectChild("CreateBtn", role));
        mRandomBtn = ComponentOf<engine::UIButton>(RequireDirectChild("RandomBtn", role));
    }
    engine::Transform* server = RequireDirectChild("ServerRoot");
    serverRoot = ObjectOf(server);
    if (server != nullptr) serverName = ComponentOf<engine::UILabel>(RequireDirectChild("serverName", server));
    if (inputField != nullptr)
        engine::EventDelegate::Add(inputField->onChange, {this, {this, &UIGameLoader::onInputChanged}});
    for (const auto& [button, method] : Controls())
        if (button != nullptr) engine::EventDelegate::Add(button->onClick, {this, {this, method}});
    Refresh();
}

void UIGameLoader::ClearWnd()
{
    UIBehaviour::ClearWnd();
    if (inputField != nullptr)
        engine::EventDelegate::Remove(inputField->onChange, {this, {this, &UIGameLoader::onInputChanged}});
    for (const auto& [button, method] : Controls())
        if (button != nullptr) engine::EventDelegate::Remove(button->onClick, {this, {this, method}});
    mController = nullptr;
}

std::array<std::pair<engine::UIButton*, void (UIGameLoader::*)()>, 5> UIGameLoader::Controls() const
{
    return {{{mStartBtn, &UIGameLoader::OnClickStartGame},
             {mQuitBtn, &UIGameLoader::OnClickLogOut},
             {mAgeBtn, &UIGameLoader::OnClickAgeBtn},
             {mCreateBtn, &UIGameLoader::OnClickCreateRole},
             {mRandomBtn, &UIGameLoader::OnClickRandomName}}};
}

void UIGameLoader::Bind(GameLoaderLogin* controller)
{
    mController = controller;
    Refresh();
}

void UIGameLoader::Refresh()
{
    using View = GameLoaderLogin::View;
    const View view = mController != nullptr ? mController->view() : View::Loading;
    SetShown(loadingProgressRoot, view == View::Loading);
    SetShown(ageTip, view != View::Loading);
    SetShown(gameStart, view == View::Start);
    SetShown(btnQuit, view != View::Loading);
    SetShown(gameTitle, view != View::Loading);
    SetShown(createRole, view == View::CreateRole);
    SetShown(serverRoot, false);
    if (mController == nullptr) return;
    if (mLoadingProgressBar != nullptr) mLoadingProgressBar->SetDrawRegion({0, 0, mController->progress(), 1});
    if (serverName != nullptr && serverName->text() != mController->serverLabel())
        serverName->SetText(mController->serverLabel());
    if (inputField != nullptr && inputField->value() != mController->nameField)
        inputField->SetValue(mController->nameField);
}

void UIGameLoader::OnClickStartGame()
{
    if (mController != nullptr) mController->OnClickStartGame();
}

void UIGameLoader::OnClickLogOut()
{
    if (mController != nullptr) mController->OnClickLogOut();
}

void UIGameLoader::OnClickCreateRole()
{
    if (mController == nullptr) return;
    if (inputField != nullptr) mController->nameField = inputField->value();
    mController->OnClickCreateRole();
}

void UIGameLoader::OnClickRandomName()
{
    if (mController != nullptr) mController->OnClickRandomName();
}

void UIGameLoader::OnClickAgeBtn()
{
    if (mController != nullptr) mController->OnClickAgeBtn();
}

// The field's text is read when the player creates the character.
void UIGameLoader::onInputChanged()
{
    if (mController != nullptr && inputField != nullptr) mController->nameField = inputField->value();
}

void RegisterOnlineComponents()
{
    static const bool registered = [] {
        engine::ComponentRegistry::Register<UIGameLoader>("UIGameLoader");
        RegisterPayComponents();
        return true;
    }();
    (void)registered;
}
