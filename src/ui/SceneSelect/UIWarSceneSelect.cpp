/*
 * Fills and wires the campaign map's header. InitWnd finds the parts by their object names and
 * keeps plain pointers to them, which the later methods test for null before use. Showing the
 * window refreshes the star total, the music icon and the head bar, a click on the music button
 * refreshes the icon, and ClearWnd undoes the registrations made in InitWnd.
 */
#include "ui/SceneSelect/UIWarSceneSelect.h"

#include <string>

#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UISprite.h"
#include "ui/Audio/AudioController.h"
#include "ui/War/NodeLookup.h"

void UIWarSceneSelect::InitWnd()
{
    UIBehaviour::InitWnd();
    engine::Transform* root = transform();
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        const std::string& name = child->gameObject()->name();
        if (name == "StarInfosRoot") {
            mStarCountLbl = ComponentAt<engine::UILabel>(child, "StarCountLbl");
        } else if (name == "ToolsRoot") {
            mMusicBtn = ComponentAt<engine::UIButton>(child, "MusicBtn");
            mMusicBtnIcon = ComponentAt<engine::UISprite>(child, "MusicBtn/MusicIcon");
            if (mMusicBtn != nullptr)
                engine::EventDelegate::Add(mMusicBtn->onClick, {this, {this, &UIWarSceneSelect::OnClickMusicBtn}});
        } else if (name == "HeadRoot") {
            mHeadBar.Init(this, child);
        }
    }
    // These tests go by what was found, not by whether the root was seen, so a root that lacks its
    // label or button ends up here too.
    if (mStarCountLbl == nullptr) RequireDirectChild("StarInfosRoot");
    if (mMusicBtn == nullptr) RequireDirectChild("ToolsRoot");
    if (!mHeadBar.IsRegistered()) RequireDirectChild("HeadRoot");
}

void UIWarSceneSelect::OnDisplay_Start()
{
    UIBehaviour::OnDisplay_Start();
    if (mStarCountLbl != nullptr) mStarCountLbl->SetText(std::to_string(IWarProfile::Instance()->TotalStarCount()));
    UpdateMusicBtn();
    mHeadBar.updateHead();
}

void UIWarSceneSelect::UpdateMusicBtn()
{
    if (mMusicBtnIcon == nullptr) return;
    AudioController* audio = AudioController::Instance();
    // Without an audio controller the sound counts as not muted, so the icon shows Music_ON.
    const bool muted = audio != nullptr && audio->IsMute();
    mMusicBtnIcon->SetSpriteName(muted ? SPRITE_NAME_MUSIC_OFF : SPRITE_NAME_MUSIC_ON);
}

void UIWarSceneSelect::OnClickMusicBtn()
{
    // The switch comes first because UpdateMusicBtn reads the state back from the controller.
    if (AudioController* audio = AudioController::Instance()) audio->ToggleMute();
    UpdateMusicBtn();
}

// A later update of the player's data must not reach a destroyed window.
void UIWarSceneSelect::ClearWnd()
{
    // Removal names the same owner and method as the Add in InitWnd.
    if (mMusicBtn != nullptr)
        engine::EventDelegate::Remove(mMusicBtn->onClick, {this, {this, &UIWarSceneSelect::OnClickMusicBtn}});
    mHeadBar.Clear();
    UIBehaviour::ClearWnd();
}
