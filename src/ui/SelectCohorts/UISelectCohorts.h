#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "ui/UIBehaviour.h"
#include "ui/War/HeadBar.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UITexture;
}  // namespace engine

class CohortsCtrl;
class WarManager;

// The army selection before a battle: the player's panel ("RHCohorts") and the opponent's
// ("LHCohorts"), the battle's goals, the header bar and Start. Pickers and detail windows open on
// its window stack, under one overlay with a title, a back and an exit button and a mask. The stack
// holds references only: its windows belong to the registry.
class UISelectCohorts : public UIBehaviour {
public:
    static constexpr const char* WND_NAME = "UISelectCohorts";
    // Opens an address in the desktop's browser; the default logs it.
    using UrlOpener = std::function<void(const std::string& url)>;
    static constexpr const char* PRIVACY_POLICY_URL = "https://veldoran.example/privacy";

    static void SetUrlOpener(UrlOpener opener);
    // The privacy policy's address the button opens; empty puts PRIVACY_POLICY_URL back.
    static void SetPrivacyUrl(std::string url);
    static const std::string& PrivacyUrl();

    // Fills both panels from the battle's preview players; once, before the window is shown.
    void InitDatas(int playerStar, int opponentStar);

    // --- the window stack ---
    void PushAndShowUIIntoStack(UIBehaviour* uiWnd);
    void PopUIFromStack();
    void ClearUIStack();
    const std::vector<UIBehaviour*>& UIWndsStack() const { return mUIWndsStack; }

    void ShowTutorialIntro(const std::string& descStr);
    void HideTutorialIntro();
    void PlayCohortsTutorial();

    void UpdateStartBtn();
    void HighlighStartBtn();
    void UnhighlightStartBtn();
    void ShowStartBtnIndicator();
    void HideStartBtnIndicator();
    void ShowMagicItemsRoot();
    void HideMagicItemsRoot();
    void ResetBattleInfos();
    void SetupCohorts();
    void updateHead() { mHeadBar.updateHead(); }

    void OnClickStartBtn();
    void OnClickQuitBtn();
    void OnClickChatBtn();
    void OnClickUIStackExitBtn();
    void OnClickUIStackBackBtn();
    void OnClickUIStackMaskObj(engine::GameObject* sender);
    void OnControlledCohortsChangedEventHandler(const std::any& args);

    // --- read by tests ---
    CohortsCtrl* RHCohorts() const { return mRHCohorts; }
    CohortsCtrl* LHCohorts() const { return mLHCohorts; }
    engine::UIButton* StartBtn() const { return mStartBtn; }
    engine::UIButton* QuitBtn() const { return mQuitBtn; }
    engine::GameObject* ChatBtnObj() const;
    engine::GameObject* StartBtnIndicatorObj() const { return mStartBtnIndicatorObj; }
    engine::GameObject* MagicItemsRootObj() const { return mMagicItemsRootObj; }
    engine::GameObject* UIStackObj() const { return mUIStackObj; }
    engine::GameObject* UIStackBackBtnObj() const { return mUIStackBackBtnObj; }
    engine::GameObject* TutorialIntroRootObj() const { return mTutorialIntroRootObj; }
    engine::UILabel* UIStackTitleLbl() const { return mUIStackTitleLbl; }
    engine::UILabel* PlayerStarLbl() const { return mPlayerStarLbl; }
    engine::UILabel* TutorialIntroDescLbl() const { return mTutorialIntroDescLbl; }
    bool IsCohortsTutorialPlaying() const { return mIsCohortsTutorialPlaying; }

    void ClearWnd() override;

protected:
    void InitWnd() override;
    void OnDisplay_Start() override;
    void OnDisplay_End() override;
    bool ProcessBackAction() override;

private:
    void InitBattleInfos(engine::Transform* root);
    void InitTools(engine::Transform* root);
    void InitUIStack(engine::Transform* root);
    void SetStackTitle(const std::string& title);
    void UnbindAll();
    void UnregisterCohortsChanged();

    CohortsCtrl* mRHCohorts = nullptr;
    CohortsCtrl* mLHCohorts = nullptr;
    engine::GameObject* mPlayerWarInfosRootObj = nullptr;
    engine::UILabel* mPlayerStarLbl = nullptr;
    engine::UIButton* mStartBtn = nullptr;
    engine::UIButton* mQuitBtn = nullptr;
    engine::UIButton* mChatBtn = nullptr;
    engine::GameObject* mStartBtnIndicatorObj = nullptr;
    engine::UILabel* mMapNameLbl = nullptr;
    engine::UITexture* mCampaignStar[3] = {nullptr, nullptr, nullptr};
    engine::UILabel* mCampaignStarLbl[3] = {nullptr, nullptr, nullptr};
    engine::GameObject* mMagicItemsRootObj = nullptr;
    std::vector<UIBehaviour*> mUIWndsStack;
    engine::GameObject* mUIStackObj = nullptr;
    engine::GameObject* mUIStackMask = nullptr;
    engine::UIButton* mUIStackExitBtn = nullptr;
    engine::UIButton* mUIStackBackBtn = nullptr;
    engine::GameObject* mUIStackBackBtnObj = nullptr;
    engine::UILabel* mUIStackTitleLbl = nullptr;
    engine::GameObject* mTutorialIntroRootObj = nullptr;
    engine::UILabel* mTutorialIntroDescLbl = nullptr;
    bool mIsCohortsTutorialPlaying = false;
    WarManager* warManager = nullptr;
    HeadBar mHeadBar;
    bool mListensToCohortsChanged = false;
};
