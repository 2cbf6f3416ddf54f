/*
 * Runs the army selection window from building its node references to loading the war. InitWnd
 * finds the child nodes and binds the buttons, InitDatas then fills both panels, and showing the
 * window starts listening for changes of the player's army, which recolour Start. A click on Start
 * validates both panels, passes their choices to the war manager and asks it to load the war.
 * Pickers and detail windows share one stack whose top window alone is meant to be visible, and
 * emptying it by the back, exit or mask click fires an event. ClearWnd undoes the bindings and the
 * registration.
 */
#include "ui/SelectCohorts/UISelectCohorts.h"

#include <utility>

#include "base/ClientEventManager.h"
#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/WarManager.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/Localization.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UIEventListener.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"
#include "shell/CampaignStarInfos.h"
#include "ui/ColorManager.h"
#include "ui/SelectCohorts/CohortsCtrl.h"
#include "ui/UIManager.h"
#include "ui/War/NodeLookup.h"

namespace {

UISelectCohorts::UrlOpener& Opener()
{
    // The function-local static is created on first use and shared by all windows of this class,
    // so an opener can be set before a window exists.
    static UISelectCohorts::UrlOpener opener;
    return opener;
}

std::string& PrivacyAddress()
{
    static std::string address = UISelectCohorts::PRIVACY_POLICY_URL;
    return address;
}

void SetActive(engine::GameObject* object, bool active)
{
    // Node lookups may leave null members when the layout lacks a node; this helper and SetText
    // let the callers pass them on unchecked.
    if (object != nullptr) object->SetActive(active);
}

void SetText(engine::UILabel* label, const std::string& text)
{
    if (label != nullptr) label->SetText(text);
}

int CurBattle()
{
    return IGameUserProfile::Instance()->GetPlayerCurBattle();
}

bool TutorialPlayed()
{
    return IGameUserProfile::Instance()->IsCohortsSelectionTutorialPlayed();
}

CohortsCtrl* PanelOf(engine::Transform* sideRoot)
{
    engine::Transform* root = sideRoot->Find("CohortsRoot");
    // Null means either that CohortsRoot is absent or that it carries no CohortsCtrl; InitWnd
    // handles both in the same way.
    return root != nullptr ? root->gameObject()->GetComponent<CohortsCtrl>() : nullptr;
}

}  // namespace

void UISelectCohorts::SetUrlOpener(UrlOpener opener)
{
    // Passing an empty function removes the opener, and OnClickChatBtn goes back to logging the
    // address.
    Opener() = std::move(opener);
}

void UISelectCohorts::SetPrivacyUrl(std::string url)
{
    PrivacyAddress() = url.empty() ? std::string(PRIVACY_POLICY_URL) : std::move(url);
}

const std::string& UISelectCohorts::PrivacyUrl()
{
    // The reference is to the shared string itself, so a caller that keeps it sees later
    // SetPrivacyUrl changes.
    return PrivacyAddress();
}

// --- creation ---

void UISelectCohorts::InitWnd()
{
    UIBehaviour::InitWnd();
    warManager = WarManager::Instance();
    engine::Transform* root = transform();
    // Children are matched by name, so their order under the root does not matter; names not
    // listed here are passed over.
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        const std::string& name = child->gameObject()->name();
        if (name == "RHCohorts") {
            mRHCohorts = PanelOf(child);
            // The starting points shown are the player's: only the player's side gives the label.
            if (engine::Transform* infos = child->Find("WarInfosRoot")) {
                mPlayerWarInfosRootObj = infos->gameObject();
                mPlayerStarLbl = ComponentAt<engine::UILabel>(infos, "Star");
            }
        } else if (name == "LHCohorts") {
            mLHCohorts = PanelOf(child);
        } else if (name == "BattleInfosRoot") {
            InitBattleInfos(child);
        } else if (name == "ToolsRoot") {
            InitTools(child);
        } else if (name == "UIStack") {
            InitUIStack(child);
        } else if (name == "MagicItemsRoot") {
            mMagicItemsRootObj = child->gameObject();
        } else if (name == "TutorialIntroRoot") {
            mTutorialIntroRootObj = child->gameObject();
            mTutorialIntroDescLbl = ComponentAt<engine::UILabel>(child, "Desc");
            SetActive(mTutorialIntroRootObj, false);
        } else if (name == "HeadRoot") {
            mHeadBar.Init(this, child);
        }
    }
    // The panel can be null although its side node exists, when the CohortsRoot below it or its
    // component is missing.
    if (mRHCohorts == nullptr) RequireDirectChild("RHCohorts");
    if (mLHCohorts == nullptr) RequireDirectChild("LHCohorts");
    // The panels are initialised after the loop, when the other roots have been looked up too, so
    // the outcome does not depend on which sibling comes first.
    if (mRHCohorts != nullptr) mRHCohorts->Init();
    if (mLHCohorts != nullptr) mLHCohorts->Init();
}

void UISelectCohorts::InitBattleInfos(engine::Transform* root)
{
    mMapNameLbl = ComponentAt<engine::UILabel>(root, "MapName");
    engine::Transform* hints = root->Find("CampaignHintsRoot");
    for (int i = 0; i < 3; ++i) {
        // The nodes are numbered from 1 and the arrays from 0: index 0 holds Star_1 and
        // StarDesc_1, index 2 holds Star_3 and StarDesc_3.
        mCampaignStar[i] = ComponentAt<engine::UITexture>(hints, Format("Star_{0}", i + 1));
        mCampaignStarLbl[i] = ComponentAt<engine::UILabel>(hints, Format("StarDesc_{0}", i + 1));
    }
}

void UISelectCohorts::InitTools(engine::Transform* root)
{
    // The battle number is read once, so the state of Quit and Chat is settled when the window is
    // created and not refreshed when it is shown.
    const int curBattle = CurBattle();
    mStartBtn = ComponentAt<engine::UIButton>(root, "StartBtn");
    mStartBtnIndicatorObj = ObjectAt(root, "StartBtn/StartBtnIndicator");
    mQuitBtn = ComponentAt<engine::UIButton>(root, "QuitBtn");
    mChatBtn = ComponentAt<engine::UIButton>(root, "ChatBtn");
    if (mStartBtn != nullptr)
        engine::EventDelegate::Add(mStartBtn->onClick, {this, {this, &UISelectCohorts::OnClickStartBtn}});
    if (mQuitBtn != nullptr) {
        engine::EventDelegate::Add(mQuitBtn->onClick, {this, {this, &UISelectCohorts::OnClickQuitBtn}});
        // In battle 1 Quit stays in place but is disabled, whereas the chat button below is hidden
        // altogether; from battle 2 on both are available.
        mQuitBtn->SetIsEnabled(curBattle > 1);
    }
    if (mChatBtn != nullptr) {
        engine::EventDelegate::Add(mChatBtn->onClick, {this, {this, &UISelectCohorts::OnClickChatBtn}});
        mChatBtn->gameObject()->SetActive(curBattle > 1);
    }
}

void UISelectCohorts::InitUIStack(engine::Transform* root)
{
    mUIWndsStack.clear();
    mUIStackObj = root->gameObject();
    // The overlay is the first child whatever its name, and the mask, title and buttons are looked
    // up beneath it. Inserting another node before it in the layout would break these lookups.
    engine::Transform* overlay = root->childCount() > 0 ? root->GetChild(0) : nullptr;
    mUIStackMask = ObjectAt(overlay, "UIStackMask");
    mUIStackTitleLbl = ComponentAt<engine::UILabel>(overlay, "UIStackTitle");
    mUIStackExitBtn = ComponentAt<engine::UIButton>(overlay, "UIStackExitBtn");
    mUIStackBackBtn = ComponentAt<engine::UIButton>(overlay, "UIStackBackBtn");
    mUIStackBackBtnObj = ObjectAt(overlay, "UIStackBackBtn");
    if (mUIStackMask != nullptr)
        engine::UIEventListener::Get(mUIStackMask)->onClick.Add({this, &UISelectCohorts::OnClickUIStackMaskObj}, this);
    if (mUIStackExitBtn != nullptr)
        engine::EventDelegate::Add(mUIStackExitBtn->onClick, {this, {this, &UISelectCohorts::OnClickUIStackExitBtn}});
    if (mUIStackBackBtn != nullptr)
        engine::EventDelegate::Add(mUIStackBackBtn->onClick, {this, {this, &UISelectCohorts::OnClickUIStackBackBtn}});
    // The stack starts empty, so the back button and the whole stack root stay hidden until
    // PushAndShowUIIntoStack needs them.
    SetActive(mUIStackBackBtnObj, false);
    SetActive(mUIStackObj, false);
}

// --- filling ---

void UISelectCohorts::InitDatas(int playerStar, int)
{
    // Each missing link in this chain gives a null record, which BuildCohortsDatas turns into an
    // empty side, so the panels are still filled.
    const IPlayerManager* players = warManager != nullptr ? warManager->PlayerMgr().get() : nullptr;
    // Only the player at index 0 of each camp is shown; true asks for the player's camp and false
    // for the opponent's.
    const PlayerInfos* player = players != nullptr ? players->GetPlayerInfosByCampAndIndex(true, 0) : nullptr;
    const PlayerInfos* opponent = players != nullptr ? players->GetPlayerInfosByCampAndIndex(false, 0) : nullptr;
    const int curBattle = CurBattle();
    // This total decides what is unlocked. The playerStar argument is separate and only goes into
    // the label.
    const int stars = IWarProfile::Instance()->TotalStarCount();
    if (mRHCohorts != nullptr)
        mRHCohorts->InitDatas(ColorManager::PLAYER_MAIN_COLOR, true, true, BuildCohortsDatas(player, curBattle, stars));
    SetText(mPlayerStarLbl, std::to_string(playerStar));
    if (mLHCohorts != nullptr)
        mLHCohorts->InitDatas(ColorManager::OPPONENT_MAIN_COLOR, false, false,
                              BuildCohortsDatas(opponent, curBattle, stars));
    ResetBattleInfos();
    // This comes last because it asks the player's panel whether its army is ready, which has a
    // meaning only after the fill.
    UpdateStartBtn();
}

void UISelectCohorts::ResetBattleInfos()
{
    if (warManager == nullptr) return;
    SetText(mMapNameLbl, WarUtils::ConvertMapNameToDisplay(warManager->SceneName()));
    const CampaignStarFlags stars = IWarProfile::Instance()->GetCampaignStarByIndex(warManager->CurWarIndex());
    // Copying the three flags into an array lets one loop pair them with the star textures; a star
    // not yet earned is drawn in opaque black.
    const bool earned[3] = {stars.Star_1, stars.Star_2, stars.Star_3};
    for (int i = 0; i < 3; ++i) {
        if (mCampaignStar[i] != nullptr)
            mCampaignStar[i]->SetColor(earned[i] ? ColorManager::BG_TROOP_SELECTED_COLOR
                                                 : engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    }
    // The first goal is the war's own target, while the second and third come from the stage's S1
    // and S2 entries. If a source is missing, its labels keep their previous text.
    if (warManager->CurWarJudge()) SetText(mCampaignStarLbl[0], warManager->CurWarJudge()->GetTargetStr());
    if (const auto* stage = warManager->CurStageInfos()) {
        SetText(mCampaignStarLbl[1], CampaignStarInfos::GetCampaignStarDesc(stage->S1, stage->S1V));
        SetText(mCampaignStarLbl[2], CampaignStarInfos::GetCampaignStarDesc(stage->S2, stage->S2V));
    }
}

// --- showing ---

void UISelectCohorts::OnDisplay_Start()
{
    UIBehaviour::OnDisplay_Start();
    updateHead();
    // The window can be shown more than once. The flag keeps a second showing from registering the
    // handler again, and UnregisterCohortsChanged resets it.
    if (!mListensToCohortsChanged) {
        mListensToCohortsChanged = true;
        ClientEventManager::Instance().Register(ClientEvent::CE_CONTROLLED_COHORTS_CHANGED,
                                                {this, &UISelectCohorts::OnControlledCohortsChangedEventHandler});
    }
    if (warManager != nullptr && warManager->CheckMagicSystemIsEnabledInWar())
        ShowMagicItemsRoot();
    else
        HideMagicItemsRoot();
    // The tutorial starts after the handler is registered, so the army changes it leads to already
    // reach UpdateStartBtn.
    if (!TutorialPlayed()) PlayCohortsTutorial();
}

void UISelectCohorts::OnDisplay_End()
{
    UnregisterCohortsChanged();
    UIBehaviour::OnDisplay_End();
}

void UISelectCohorts::UnregisterCohortsChanged()
{
    // Both hiding and clearing the window come here, and the flag makes the second call do
    // nothing.
    if (!mListensToCohortsChanged) return;
    mListensToCohortsChanged = false;
    ClientEventManager::Instance().Unregister(ClientEvent::CE_CONTROLLED_COHORTS_CHANGED,
                                              {this, &UISelectCohorts::OnControlledCohortsChangedEventHandler});
}

void UISelectCohorts::OnControlledCohortsChangedEventHandler(const std::any&)
{
    // The event's argument is not needed: readiness is read afresh from the panel.
    UpdateStartBtn();
}

void UISelectCohorts::PlayCohortsTutorial()
{
    // The flag remembers that this window started the tutorial, so that a successful Start can
    // record it as played.
    mIsCohortsTutorialPlaying = true;
    if (mRHCohorts != nullptr) mRHCohorts->PlayCohortsTutorial();
}

void UISelectCohorts::ShowMagicItemsRoot()
{
    SetActive(mMagicItemsRootObj, true);
}

void UISelectCohorts::HideMagicItemsRoot()
{
    SetActive(mMagicItemsRootObj, false);
}

void UISelectCohorts::ShowTutorialIntro(const std::string& descStr)
{
    SetText(mTutorialIntroDescLbl, descStr);
    SetActive(mTutorialIntroRootObj, true);
}

void UISelectCohorts::HideTutorialIntro()
{
    SetActive(mTutorialIntroRootObj, false);
}

// --- Start ---

void UISelectCohorts::UpdateStartBtn()
{
    // Three outcomes follow. A ready army with the tutorial still unplayed gets the highlight and
    // the indicator, a ready army after the tutorial gets the highlight alone, and an army that is
    // not ready gets neither. Only the player's panel counts here; the opponent's is checked on
    // the click.
    if (mRHCohorts != nullptr && mRHCohorts->IsCohortsReady()) {
        HighlighStartBtn();
        if (!TutorialPlayed()) {
            ShowStartBtnIndicator();
            return;
        }
    } else {
        UnhighlightStartBtn();
    }
    HideStartBtnIndicator();
}

// The colours only: whether Start can be pressed never changes here.
void UISelectCohorts::HighlighStartBtn()
{
    if (mStartBtn == nullptr) return;
    // In a war of defence waves Start takes the opponent's colour instead of the player's.
    const bool waves = warManager != nullptr && warManager->CurWarType() == WarType::DEFENCE_WAVES;
    mStartBtn->SetDefaultColor(waves ? ColorManager::OPPONENT_MAIN_COLOR : ColorManager::PLAYER_MAIN_COLOR);
}

void UISelectCohorts::UnhighlightStartBtn()
{
    // The button borrows its own disabled colour but keeps accepting clicks, so pressing it with
    // an incomplete army still reaches the validity checks in OnClickStartBtn.
    if (mStartBtn != nullptr) mStartBtn->SetDefaultColor(mStartBtn->disabledColor());
}

void UISelectCohorts::ShowStartBtnIndicator()
{
    SetActive(mStartBtnIndicatorObj, true);
}

void UISelectCohorts::HideStartBtnIndicator()
{
    SetActive(mStartBtnIndicatorObj, false);
}

void UISelectCohorts::SetupCohorts()
{
    // Both panels are needed, so either both sides are handed over or nothing is.
    if (warManager == nullptr || mRHCohorts == nullptr || mLHCohorts == nullptr) return;
    // The argument order matters: war base, troops and formations of the player's side, then the
    // same three of the opponent's.
    warManager->SetupCohorts(mRHCohorts->SelectedWBName(), mRHCohorts->GetSelectedTroopName(),
                             mRHCohorts->GetSelectedFormationsName(), mLHCohorts->SelectedWBName(),
                             mLHCohorts->GetSelectedTroopName(), mLHCohorts->GetSelectedFormationsName());
}

void UISelectCohorts::OnClickStartBtn()
{
    // The player's side is checked first, and a failure on either side returns before anything is
    // handed over, disabled or recorded.
    if (mRHCohorts == nullptr || !mRHCohorts->CheckIfCohortsIsValid(true)) return;
    if (mLHCohorts == nullptr || !mLHCohorts->CheckIfCohortsIsValid(true)) return;
    SetupCohorts();
    // Disabling the button keeps a second click from setting up and loading the same war again.
    if (mStartBtn != nullptr) mStartBtn->SetIsEnabled(false);
    UnhighlightStartBtn();
    // The tutorial counts as played only once a valid army has been started; leaving the window
    // earlier lets it run again at the next showing.
    if (mIsCohortsTutorialPlaying) {
        mIsCohortsTutorialPlaying = false;
        IGameUserProfile::Instance()->SetCohortsSelectionTutorialPlayed();
    }
    // Loading comes last, after the armies have been handed over and the tutorial's progress has
    // been recorded.
    if (warManager != nullptr) warManager->TryToLoadWar();
}

void UISelectCohorts::OnClickQuitBtn()
{
    if (warManager != nullptr) warManager->QuitWar();
}

void UISelectCohorts::OnClickChatBtn()
{
    // Calling an empty std::function would throw, so without an opener the address goes to the
    // log.
    if (Opener()) {
        Opener()(PrivacyUrl());
        return;
    }
    engine::Log::Info(Format("UISelectCohorts: the privacy policy is at {0}", PrivacyUrl()));
}

engine::GameObject* UISelectCohorts::ChatBtnObj() const
{
    return mChatBtn != nullptr ? mChatBtn->gameObject() : nullptr;
}

// --- the window stack ---

void UISelectCohorts::SetStackTitle(const std::string& title)
{
    SetText(mUIStackTitleLbl, title);
}

void UISelectCohorts::PushAndShowUIIntoStack(UIBehaviour* uiWnd)
{
    if (uiWnd == nullptr) return;
    // The first window only brings up the stack root. From the second on there is something to
    // return to, so the back button appears and the window below is hidden but keeps its place.
    if (mUIWndsStack.empty()) {
        SetActive(mUIStackObj, true);
    } else {
        mUIWndsStack.back()->Hide();
        if (mUIStackBackBtnObj != nullptr && !mUIStackBackBtnObj->activeSelf()) mUIStackBackBtnObj->SetActive(true);
    }
    // The window joins the stack and its title is set before Show, so code that runs while it is
    // being shown already finds it on top.
    mUIWndsStack.push_back(uiWnd);
    SetStackTitle(uiWnd->WndTitle());
    uiWnd->Show();
}

// The top window leaves the display before the stack-cleared event, so a picker has handed its
// choice to its panel by the time the tutorial looks for the next missing piece.
void UISelectCohorts::PopUIFromStack()
{
    if (mUIWndsStack.empty()) return;
    UIBehaviour* top = mUIWndsStack.back();
    top->Hide();
    mUIWndsStack.pop_back();
    if (mUIWndsStack.empty()) {
        SetStackTitle({});
        SetActive(mUIStackObj, false);
        // The event fires after the vector is empty and the root is hidden. A handler that pushes
        // a new window therefore opens a fresh stack, and nothing after the event hides it again.
        ClientEventManager::Instance().FireEvent(ClientEvent::CE_COHORTS_WNDS_STACK_CLEARED);
        return;
    }
    SetStackTitle(mUIWndsStack.back()->WndTitle());
    mUIWndsStack.back()->Show();
    // Going from three windows to two keeps the back button; going from two to one removes it, and
    // the last window is left through exit, the mask or the back action.
    if (mUIWndsStack.size() <= 1) SetActive(mUIStackBackBtnObj, false);
}

void UISelectCohorts::ClearUIStack()
{
    // The windows move to a local list before any is hidden, so a Hide that reaches back into this
    // stack finds it empty and cannot disturb the loop.
    const std::vector<UIBehaviour*> stack = std::move(mUIWndsStack);
    mUIWndsStack.clear();
    // The windows are hidden from the top down: pushed as A, B, C, they go as C, B, A. The ones in
    // between are not shown again, as repeated pops would do.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) (*it)->Hide();
    SetStackTitle({});
    SetActive(mUIStackBackBtnObj, false);
    SetActive(mUIStackObj, false);
    // The event fires once for the whole stack, and also when the stack was already empty, unlike
    // PopUIFromStack, which then returns silently.
    ClientEventManager::Instance().FireEvent(ClientEvent::CE_COHORTS_WNDS_STACK_CLEARED);
}

void UISelectCohorts::OnClickUIStackExitBtn()
{
    ClearUIStack();
}

void UISelectCohorts::OnClickUIStackBackBtn()
{
    // Back removes one window, while the exit button and the mask clear the whole stack.
    PopUIFromStack();
}

void UISelectCohorts::OnClickUIStackMaskObj(engine::GameObject*)
{
    ClearUIStack();
}

bool UISelectCohorts::ProcessBackAction()
{
    // False reports that no stacked window took the action; true means one was closed and the
    // action is used up.
    if (mUIWndsStack.empty()) return false;
    PopUIFromStack();
    return true;
}

// --- clearing ---

void UISelectCohorts::UnbindAll()
{
    // Each removal names the same object and method that InitTools and InitUIStack added; a new
    // binding there needs its counterpart here.
    if (mStartBtn != nullptr)
        engine::EventDelegate::Remove(mStartBtn->onClick, {this, {this, &UISelectCohorts::OnClickStartBtn}});
    if (mQuitBtn != nullptr)
        engine::EventDelegate::Remove(mQuitBtn->onClick, {this, {this, &UISelectCohorts::OnClickQuitBtn}});
    if (mChatBtn != nullptr)
        engine::EventDelegate::Remove(mChatBtn->onClick, {this, {this, &UISelectCohorts::OnClickChatBtn}});
    if (mUIStackExitBtn != nullptr)
        engine::EventDelegate::Remove(mUIStackExitBtn->onClick,
                                      {this, {this, &UISelectCohorts::OnClickUIStackExitBtn}});
    if (mUIStackBackBtn != nullptr)
        engine::EventDelegate::Remove(mUIStackBackBtn->onClick,
                                      {this, {this, &UISelectCohorts::OnClickUIStackBackBtn}});
    if (mUIStackMask != nullptr) {
        // The listener is looked up again because the window keeps only the mask object, and it
        // may be absent.
        if (auto* listener = mUIStackMask->GetComponent<engine::UIEventListener>())
            listener->onClick.Remove({this, &UISelectCohorts::OnClickUIStackMaskObj});
    }
}

// The head bar's refresh goes with the window: a later update of the player's data must not reach
// a destroyed window.
void UISelectCohorts::ClearWnd()
{
    // The references are dropped without hiding the windows or firing the stack event, since the
    // stack does not own them.
    mUIWndsStack.clear();
    UnbindAll();
    UnregisterCohortsChanged();
    mHeadBar.Clear();
    UIBehaviour::ClearWnd();
}
