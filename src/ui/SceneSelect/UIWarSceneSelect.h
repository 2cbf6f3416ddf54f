#pragma once

#include "ui/UIBehaviour.h"
#include "ui/War/HeadBar.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

// The campaign map's header (template "UI/UIWarSceneSelect"): the total of stars ("StarInfosRoot"
// holds "StarCountLbl"), the music switch ("ToolsRoot" holds "MusicBtn" with its sprite "MusicIcon":
// "Music_OFF" while the sound is muted, else "Music_ON") and the head bar ("HeadRoot"). The head
// bar's refresh is removed when the window is cleared.
class UIWarSceneSelect : public UIBehaviour {
public:
    static constexpr const char* WND_NAME = "UIWarSceneSelect";
    static constexpr const char* SPRITE_NAME_MUSIC_ON = "Music_ON";
    static constexpr const char* SPRITE_NAME_MUSIC_OFF = "Music_OFF";

    void UpdateMusicBtn();
    void OnClickMusicBtn();
    void updateHead() { mHeadBar.updateHead(); }

    void ClearWnd() override;

    // --- read by tests ---
    engine::UILabel* StarCountLbl() const { return mStarCountLbl; }
    engine::UISprite* MusicBtnIcon() const { return mMusicBtnIcon; }
    const HeadBar& Head() const { return mHeadBar; }

protected:
    void InitWnd() override;
    void OnDisplay_Start() override;

private:
    engine::UILabel* mStarCountLbl = nullptr;
    engine::UIButton* mMusicBtn = nullptr;
    engine::UISprite* mMusicBtnIcon = nullptr;
    HeadBar mHeadBar;
};
