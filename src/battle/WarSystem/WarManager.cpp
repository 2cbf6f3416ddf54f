/*
 * Runs one battle from scene opening to scene exit as a state machine. Awake copies the chosen
 * battle out of WarInfos; the states then prepare the scene, let the player pick troops, load,
 * play, and show the result. Most states pass their phase on to the registered managers through
 * mWarItems, while the HUD, windows and audio are called directly. A result stored by
 * SetWarResultType is picked up by the play state, which starts the ending. WAR_END tears the
 * battle down and opens either the selection scene or the restart scene.
 */
#include "battle/WarSystem/WarManager.h"

#include <utility>

#include "base/Format.h"
#include "base/MyCoroutineManager.h"
#include "base/MyRandom.h"
#include "battle/ObjManager/ObjManager.h"
#include "battle/Presentation/IBackKeyInput.h"
#include "battle/Presentation/ILoadingFade.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/Presentation/IWarAudio.h"
#include "battle/Presentation/IWarScenes.h"
#include "battle/Presentation/IWarWindows.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"
#include "battle/WarSystem/Interfaces/IPlayerEntries.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/WarInfos.h"
#include "battle/WarSystem/WarJudge/WarJudge_Assault.h"
#include "battle/WarSystem/WarJudge/WarJudge_Defense_Waves.h"
#include "battle/WarSystem/WarSceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/object/Ref.h"
#include "engine/core/scene/SceneManager.h"

namespace {

// A plain pointer that owns nothing, returned by reference so that Awake can set it and OnDestroy
// can clear it.
WarManager*& InstanceSlot()
{
    static WarManager* instance = nullptr;
    return instance;
}

}  // namespace

// --- statics ---

WarManager* WarManager::Instance()
{
    return InstanceSlot();
}

void WarManager::OpenWarScene()
{
    if (Instance() != nullptr) return;
    const int warIndex = WarInfos::Instance().CurWarIndex;
    // Checked before the fade starts, so a bad index leaves the player on the current scene
    // instead of behind a dark screen.
    if (WarSceneManager::Instance().GetSceneInfos(warIndex) == nullptr) {
        engine::Log::Error(
            Format("WarManager: battle index {0} has no valid scene record; the battle is not opened", warIndex));
        return;
    }
    ILoadingFade::Current().Play(&WarManager::GoToWarScene);
}

void WarManager::GoToWarScene()
{
    // Asked again because the fade ran since OpenWarScene checked, and a controller may have
    // appeared meanwhile.
    if (Instance() != nullptr) return;
    IWarWindows::Current().ClearAllUIWindows();
    engine::SceneManager::LoadScene(SCENE_NAME);
}

// --- life ---

void WarManager::Awake()
{
    // A second controller returns before it takes the slot or sets mOwnsInstance, so its OnDestroy
    // leaves the running controller's registration alone.
    if (Instance() != nullptr && Instance() != this) {
        engine::Log::Error("WarManager: a battle controller already runs; this one stays idle");
        SetEnabled(false);
        return;
    }
    mWarItems.Clear();
    warResultType = WarResultType::NONE;
    warStarted = false;
    InstanceSlot() = this;
    mOwnsInstance = true;

    // Copied into members because OnEnd_Start may release WarInfos while this controller still
    // exists. A null PlayerMgr is normal here: OnSelectCohorts_Start then creates the players.
    const WarInfos& infos = WarInfos::Instance();
    battleType = infos.BType;
    mapName = infos.WarSceneName;
    curWarIndex = infos.CurWarIndex;
    playerManager = infos.PlayerMgr;

    IBackKeyInput::Current().RegisterBackHandler({this, &WarManager::ProcessBackAction});

    FSMBehaviour::Awake();
}

void WarManager::OnDestroy()
{
    if (!mOwnsInstance) return;
    IBackKeyInput::Current().UnregisterBackHandler({this, &WarManager::ProcessBackAction});
    // The managers outlive the controller: what they know of this battle goes with it.
    *warContext = WarContext{};
    // True only if the controller is destroyed while the tips state is active; OnQuickTips_End
    // normally unregisters. Left in place, the handler would point to a dead object.
    if (mListensToQuickTips) {
        ClientEventManager::Instance().Unregister(ClientEvent::CE_QUICK_TIPS_WND_CLOSED,
                                                  {this, &WarManager::OnQuickTipsWndClosed});
        mListensToQuickTips = false;
    }
    InstanceSlot() = nullptr;
    mOwnsInstance = false;
}

// --- the state machine ---

void WarManager::InitFiniteStateMachine(FSMMachine::StateEventTable& table)
{
    using S = FSMState;
    using E = FSMEvent;
    // Each row lists the events a state accepts and where they lead. WAR_END is absent from the
    // loading, ready and waiting rows, so a quit has no transition there; ProcessBackAction asks
    // CheckEvent for this reason before it offers one. WAR_END itself has an empty row and is
    // final.
    table[S::WAR_SELECT_COHORTS] = {{E::WAR_LOAD, S::WAR_LOAD_LEVEL}, {E::WAR_END, S::WAR_END}};
    table[S::WAR_LOAD_LEVEL] = {{E::WAR_READY, S::WAR_READY}};
    table[S::WAR_READY] = {{E::WAR_WAIT_TO_START, S::WAR_WAIT_TO_START}};
    table[S::WAR_WAIT_TO_START] = {{E::WAR_START, S::WAR_PLAY}};
    table[S::WAR_PLAY] = {
        {E::WAR_PAUSE, S::WAR_PAUSE}, {E::WAR_GOING_TO_END, S::WAR_GOING_TO_END}, {E::WAR_END, S::WAR_END}};
    table[S::WAR_PAUSE] = {{E::WAR_RESUME, S::WAR_PLAY}, {E::WAR_END, S::WAR_END}};
    table[S::WAR_GOING_TO_END] = {{E::WAR_SHOW_QUICK_TIPS_AFTER_WAR, S::WAR_QUICK_TIPS_AFTER_WAR},
                                  {E::WAR_SHOW_RESULT, S::WAR_RESULT},
                                  {E::WAR_END, S::WAR_END}};
    table[S::WAR_QUICK_TIPS_AFTER_WAR] = {{E::WAR_END_QUICK_TIPS, S::WAR_RESULT}, {E::WAR_END, S::WAR_END}};
    table[S::WAR_RESULT] = {{E::WAR_END, S::WAR_END}};
    table[S::WAR_END] = {};
}

void WarManager::InitStateFunc(FSMMachine::StateFuncTable& start, FSMMachine::StateFuncTable& update,
                               FSMMachine::StateFuncTable& end)
{
    using S = FSMState;
    // Fills the three tables together, so a state cannot get a start handler without its update
    // and end handlers.
    auto bind = [&](S state, void (WarManager::*onStart)(), void (WarManager::*onUpdate)(),
                    void (WarManager::*onEnd)()) {
        start[state] = {this, onStart};
        update[state] = {this, onUpdate};
        end[state] = {this, onEnd};
    };
    bind(S::WAR_SELECT_COHORTS, &WarManager::OnSelectCohorts_Start, &WarManager::OnSelectCohorts_Update,
         &WarManager::OnSelectCohorts_End);
    bind(S::WAR_LOAD_LEVEL, &WarManager::OnLoadLevel_Start, &WarManager::OnLoadLevel_Update,
         &WarManager::OnLoadLevel_End);
    bind(S::WAR_READY, &WarManager::OnReady_Start, &WarManager::OnReady_Update, &WarManager::OnReady_End);
    bind(S::WAR_WAIT_TO_START, &WarManager::OnWaitToStart_Start, &WarManager::OnWaitToStart_Update,
         &WarManager::OnWaitToStart_End);
    bind(S::WAR_PLAY, &WarManager::OnPlay_Start, &WarManager::OnPlay_Update, &WarManager::OnPlay_End);
    bind(S::WAR_PAUSE, &WarManager::OnPause_Start, &WarManager::OnPause_Update, &WarManager::OnPause_End);
    bind(S::WAR_GOING_TO_END, &WarManager::OnGoingToEnd_Start, &WarManager::OnGoingToEnd_Update,
         &WarManager::OnGoingToEnd_End);
    bind(S::WAR_QUICK_TIPS_AFTER_WAR, &WarManager::OnQuickTips_Start, &WarManager::OnQuickTips_Update,
         &WarManager::OnQuickTips_End);
    bind(S::WAR_RESULT, &WarManager::OnResult_Start, &WarManager::OnResult_Update, &WarManager::OnResult_End);
    bind(S::WAR_END, &WarManager::OnEnd_Start, &WarManager::OnNothing, &WarManager::OnNothing);
}

FSMState WarManager::GetInitFSMState()
{
    return FSMState::WAR_SELECT_COHORTS;
}

// --- WAR_SELECT_COHORTS ---

void WarManager::OnSelectCohorts_Start()
{
    TakeWarManagers();
    MyRandom::ResetRandomSeedsStatus();
    const WarSceneRecord* record = WarSceneManager::Instance().GetSceneInfos(curWarIndex);
    // Without a record curBattleInfos is not filled, and OnSelectCohorts_Update returns at its
    // first line while it is empty.
    if (record == nullptr) {
        engine::Log::Error(
            Format("WarManager: battle index {0} has no valid scene record; the battle is closed", curWarIndex));
        OnEvent(FSMEvent::WAR_END);
        return;
    }
    curBattleInfos = *record;
    enableReinforce = curBattleInfos->EnableReinforce();
    // Needs curBattleInfos filled just above, since the war type and value come from it.
    ResetWarType();
    curStageInfos = curBattleInfos->Stage;
    nextWarIndex = curWarIndex + 1;
    if (!playerManager) CreateCampaignPlayerMgr();
    ResetWarManagers();
}

// Does one step per call, so the heavy work is spread over frames: first the objects are
// preloaded, then the scene is built, then the camera is fetched. After that, a player below
// FIRST_INDEX_WITH_ARMY_SELECTION goes straight to loading; others get the selection data in one
// frame and the window in the next.
void WarManager::OnSelectCohorts_Update()
{
    if (!curBattleInfos) return;
    if (!warObjManagerTaken) {
        warObjManagerTaken = true;
        ObjManager::Instance().PreLoadAllObjs();
        return;
    }
    if (!curWarScene) {
        curWarScene = std::make_shared<WarScene>(curBattleInfos->BG);
        // The lambda keeps its own copy of tickManager and does not capture the controller.
        curWarScene->SetWarTimeSource([clock = tickManager] { return clock->WarTime(); });
        curWarScene->InitWarScene(true, false);
        RefreshWarContext();
        return;
    }
    // While no camera is available this branch runs again on each update, and nothing below it is
    // reached.
    if (!warCamera) {
        warCamera = IWarCamera::Instance();
        curWarScene->ResetWarCamera(warCamera);
    } else if (IWarProfile::Instance()->GetPlayerCurBattle() < FIRST_INDEX_WITH_ARMY_SELECTION) {
        OnEvent(FSMEvent::WAR_LOAD);
    } else if (!isApplyedDatasForSelectCohortSection) {
        ApplyWarDatasForSelectCohortSection();
        isApplyedDatasForSelectCohortSection = true;
    } else if (!IWarWindows::Current().HasSelectCohortsWnd()) {
        IWarWindows::Current().ShowSelectCohortsWnd(curBattleInfos->Points.PlayerStartCommandPoint,
                                                    curBattleInfos->Points.OpponentStartCommandPoint);
        // The fade is lifted here only when the player has to choose troops. On the direct path it
        // stays up until OnWaitToStart_Update lifts it.
        if (ILoadingFade::Current().IsActiving()) ILoadingFade::Current().Revert(nullptr);
    }
}

void WarManager::OnSelectCohorts_End()
{
    // When the battle is being quit, clearing is left to OnEnd_Start, which lets the managers
    // handle WarEnd_Enter first.
    if (fsmMachine() != nullptr && fsmMachine()->NextState() == FSMState::WAR_END) return;
    ClearWarDatas();
    IWarWindows::Current().ClearAllUIWindows();
}

// --- WAR_LOAD_LEVEL ---

void WarManager::OnLoadLevel_Start()
{
    MyRandom::ResetRandomSeedsStatus();
    uiWarWnd = IWarWindows::Current().CreateWarHud();
    if (!uiWarWnd) uiWarWnd = std::make_shared<NullWarHud>();
    if (curWarScene) curWarScene->ResetScenePosInfos();
    // Leaving the selection cleared the battle data, so the managers are reset and the data
    // applied anew, in that order.
    ResetWarManagers();
    ApplyWarDatas();
    uiWarWnd->AdjustUI();
    uiWarWnd->SetupWarToolsBtns(battleType,
                                IWarProfile::Instance()->GetPlayerCurBattle() < FIRST_INDEX_WITH_TOOL_BUTTONS);
    uiWarWnd->HideWarResult();
    uiWarWnd->HideWarStatusZone();
    uiWarWnd->HideWarInfosZone();
    uiWarWnd->HideCtrls();
}

void WarManager::OnLoadLevel_Update()
{
    // Loading is not reported as finished until there is a camera; the check repeats on each
    // update.
    if (!warCamera) return;
    OnEvent(FSMEvent::WAR_READY);
    ClientEventManager::Instance().FireEvent(ClientEvent::CE_WAR_LOADED);
}

void WarManager::OnLoadLevel_End() {}

// --- WAR_READY ---

void WarManager::OnReady_Start()
{
    if (uiWarWnd) uiWarWnd->Show();
    mWarItems.Broadcast(&WarItem::WarReady_Enter);
}

void WarManager::OnReady_Update()
{
    // The start time is the present moment, so the time check in OnWaitToStart_Update passes at
    // once and only the fade can delay the start.
    warStartTime = engine::Time::time();
    OnEvent(FSMEvent::WAR_WAIT_TO_START);
}

void WarManager::OnReady_End()
{
    mWarItems.Broadcast(&WarItem::WarReady_Exit);
}

// --- WAR_WAIT_TO_START ---

void WarManager::OnWaitToStart_Start()
{
    mWarItems.Broadcast(&WarItem::WarWaitToStart_Enter);
}

void WarManager::OnWaitToStart_Update()
{
    if (engine::Time::time() < warStartTime) return;
    ILoadingFade& fade = ILoadingFade::Current();
    if (!fade.IsActiving()) {
        OnEvent(FSMEvent::WAR_START);
        return;
    }
    // The controller may be gone by the time the fade has faded out.
    fade.Revert(ILoadingFade::FadeCallback::FromLambda([self = engine::Ref<WarManager>(this)] {
        if (WarManager* controller = self.Get()) controller->FireWarStart();
    }));
}

void WarManager::OnWaitToStart_End()
{
    mWarItems.Broadcast(&WarItem::WarWaitToStart_Exit);
}

void WarManager::FireWarStart()
{
    OnEvent(FSMEvent::WAR_START);
}

// --- WAR_PLAY ---

void WarManager::OnPlay_Start()
{
    // Runs after every resume as well, since WAR_PAUSE returns to WAR_PLAY. Managers therefore get
    // WarUpdate_Enter again after each pause, and WarUpdate_Exit before it, and must not treat
    // either as happening once per battle.
    warStarted = true;
    if (uiWarWnd) {
        uiWarWnd->ShowWarInfosZone();
        uiWarWnd->ShowWarStatusZone();
        uiWarWnd->ShowCtrls();
    }
    mWarItems.Broadcast(&WarItem::WarUpdate_Enter);
}

void WarManager::OnPlay_Update()
{
    MyCoroutineManager::Update(FrameTime());
    // Checked before the clock moves: a result set during one frame's tick ends the battle on the
    // next update, with no further tick in between.
    if (warResultType != WarResultType::NONE) {
        if (uiWarWnd) uiWarWnd->ShowMatchOverMsg();
        OnEvent(FSMEvent::WAR_GOING_TO_END);
        return;
    }
    // Hooks run only in frames where the clock answers true, so a manager must not count
    // WarUpdate_Update calls as frames.
    if (tickManager && tickManager->UpdateTimeInfos_PerFrame(FrameTime()))
        mWarItems.Broadcast(&WarItem::WarUpdate_Update);
}

void WarManager::OnPlay_End()
{
    mWarItems.Broadcast(&WarItem::WarUpdate_Exit);
}

// --- WAR_PAUSE ---

void WarManager::OnPause_Start()
{
    IWarAudio::Current().PostWarPause();
    if (uiWarWnd) {
        uiWarWnd->ShowWarPauseUI();
        uiWarWnd->HideCohortCtrls();
        uiWarWnd->HideMagicItemsCtrls();
    }
    mWarItems.Broadcast(&WarItem::WarPause_Enter);
}

void WarManager::OnPause_Update()
{
    // Unlike the play state, this one does not advance MyCoroutineManager, so coroutines driven by
    // it stand still during a pause.
    mWarItems.Broadcast(&WarItem::WarPause_Update);
}

void WarManager::OnPause_End()
{
    // Also runs when the battle is quit from the pause, so the sound and the HUD are restored on
    // that way out too.
    IWarAudio::Current().PostWarResume();
    if (uiWarWnd) {
        uiWarWnd->HideWarPauseUI();
        uiWarWnd->ShowCohortCtrls();
        uiWarWnd->ShowMagicItemsCtrls();
    }
    mWarItems.Broadcast(&WarItem::WarPause_Exit);
}

// --- WAR_GOING_TO_END ---

void WarManager::OnGoingToEnd_Start()
{
    ScoreManager::Instance().StopCountDeathTroopsCount();
    IWarWindows::Current().HideTutorialIndicator();
    bulletsManager->ClearAllBullets();
    // Done on entry so that quickTipsList is ready when OnGoingToEnd_Update chooses the next
    // state.
    if (warResultType == WarResultType::PLAYER_WIN) RecordWonBattle();
    if (uiWarWnd) uiWarWnd->HideCtrls();
    PlaceCameraAfterBattle();
    totalGoingToEndTime = 0.0f;
    mWarItems.Broadcast(&WarItem::WarGoingToEnd_Enter);
}

void WarManager::OnGoingToEnd_Update()
{
    MyCoroutineManager::Update(FrameTime());
    totalGoingToEndTime += FrameTime();
    // The frame that reaches the minimum duration raises the event and sends no update hook. Tips
    // are shown first if new stars brought any; otherwise the result follows directly.
    if (totalGoingToEndTime >= MIN_WAR_GOING_TO_END_DURATION) {
        if (quickTipsList && !quickTipsList->empty())
            OnEvent(FSMEvent::WAR_SHOW_QUICK_TIPS_AFTER_WAR);
        else
            OnEvent(FSMEvent::WAR_SHOW_RESULT);
        return;
    }
    mWarItems.Broadcast(&WarItem::WarGoingToEnd_Update);
}

void WarManager::OnGoingToEnd_End()
{
    mWarItems.Broadcast(&WarItem::WarGoingToEnd_Exit);
}

// The stars a won battle has just earned go out with its level pass: the index is raised (and its
// save queued) first, the stars are set, and only then is the level pass queued, so it carries the
// new star entry. A battle already passed raises nothing and reports no level pass.
void WarManager::RecordWonBattle()
{
    const std::shared_ptr<IWarProfile> profile = IWarProfile::Instance();
    const bool indexRaised = profile->SetPlayerCurBattle(curWarIndex + 1);
    // Read before the stars change. Going from 10 to 12 stars asks for the tips between 10 and 12;
    // a replay that earns nothing leaves quickTipsList as it was.
    const int oldTotal = profile->TotalStarCount();
    UpdateCampaignStar();
    if (indexRaised) profile->SendLevelPass(curWarIndex, profile->GetCampaignStarByIndex(curWarIndex));
    const int newTotal = profile->TotalStarCount();
    if (newTotal > oldTotal)
        quickTipsList = IQuickTipsInfos::Instance()->GetQuickTipsAfterWarListByStar(oldTotal, newTotal);
}

void WarManager::UpdateCampaignStar()
{
    const std::shared_ptr<IWarProfile> profile = IWarProfile::Instance();
    // Starts from the stars already held, so a replay can add stars but not lose them. If stars 1
    // and 3 are stored, only the S1 condition is tested again.
    CampaignStarFlags stars = profile->GetCampaignStarByIndex(curWarIndex);
    stars.Star_1 = true;
    if (curStageInfos) {
        if (!stars.Star_2) stars.Star_2 = profile->TryToGetCampaignStar(curStageInfos->S1, curStageInfos->S1V);
        if (!stars.Star_3) stars.Star_3 = profile->TryToGetCampaignStar(curStageInfos->S2, curStageInfos->S2V);
    }
    profile->SetCampaignStarByIndex(curWarIndex, stars);
    profile->ApplyNewCampaignStarInfos();
}

void WarManager::PlaceCameraAfterBattle()
{
    const bool won = warResultType == WarResultType::PLAYER_WIN;
    // The camera moves to the last fallen commander when one decided the battle. A won wave battle
    // may have no dead commander, and a draw on time leaves the player's standing; in both cases
    // the camera stays put and only shakes.
    const bool toLastDead =
        (won && warType != WarType::DEFENCE_WAVES) || (!won && warBaseManager->PlayerWarBaseCount() <= 0);
    if (!curWarScene) return;
    if (toLastDead) curWarScene->SetCameraPos(warBaseManager->LastDeadWarBaseWorldPos());
    curWarScene->ShakeCamera();
}

// --- WAR_QUICK_TIPS_AFTER_WAR ---

void WarManager::OnQuickTips_Start()
{
    if (!mListensToQuickTips) {
        ClientEventManager::Instance().Register(ClientEvent::CE_QUICK_TIPS_WND_CLOSED,
                                                {this, &WarManager::OnQuickTipsWndClosed});
        mListensToQuickTips = true;
    }
    IWarWindows::Current().ShowQuickTips(quickTipsList ? *quickTipsList : QuickTipsList{});
    mWarItems.Broadcast(&WarItem::WarQuickTips_B_Enter);
}

// The store and the other tip windows fire the same event with their own names: only the unlock
// tips window's close moves the battle on.
void WarManager::OnQuickTipsWndClosed(const std::any& arg)
{
    // The pointer form of any_cast gives null for another type instead of throwing, so an event
    // with a different argument is ignored.
    const auto* sender = std::any_cast<std::string>(&arg);
    if (sender == nullptr || *sender != IWarWindows::QUICK_TIP_WND_NAME) return;
    if (CheckEvent(FSMEvent::WAR_END_QUICK_TIPS)) OnEvent(FSMEvent::WAR_END_QUICK_TIPS);
}

void WarManager::OnQuickTips_Update()
{
    MyCoroutineManager::Update(FrameTime());
    mWarItems.Broadcast(&WarItem::WarQuickTips_B_Update);
}

void WarManager::OnQuickTips_End()
{
    // Dropped before the hook is sent, so managers handling WarQuickTips_B_Exit no longer find the
    // list here.
    quickTipsList.reset();
    mWarItems.Broadcast(&WarItem::WarQuickTips_B_Exit);
    if (mListensToQuickTips) {
        ClientEventManager::Instance().Unregister(ClientEvent::CE_QUICK_TIPS_WND_CLOSED,
                                                  {this, &WarManager::OnQuickTipsWndClosed});
        mListensToQuickTips = false;
    }
}

// --- WAR_RESULT ---

void WarManager::OnResult_Start()
{
    if (uiWarWnd) {
        uiWarWnd->HideMatchOverMsg();
        // The second argument says whether another battle follows. With 20 battles, index 18 gives
        // next index 19 and true; index 19 gives 20 and false.
        uiWarWnd->ShowWarResult(warResultType, nextWarIndex < WarSceneManager::CUR_CAMPAIGN_COUNT);
    }
    if (warResultType == WarResultType::PLAYER_WIN) IWarWindows::Current().TryToRequestStoreReview();
    mWarItems.Broadcast(&WarItem::WarResult_Enter);
}

void WarManager::OnResult_Update()
{
    MyCoroutineManager::Update(FrameTime());
    mWarItems.Broadcast(&WarItem::WarResult_Update);
}

void WarManager::OnResult_End()
{
    mWarItems.Broadcast(&WarItem::WarResult_Exit);
}

// --- WAR_END ---

void WarManager::OnEnd_Start()
{
    // Comes first so that managers can still use the judge, stage and battle data that are dropped
    // below.
    mWarItems.Broadcast(&WarItem::WarEnd_Enter);
    warJudge.reset();
    curStageInfos.reset();
    ClearWarDatas();
    IWarAudio::Current().ClearWarEffectSounds();
    if (curWarScene) curWarScene->Clear();
    // A battle closed before the preload step never took the objects, so it has none to release.
    if (warObjManagerTaken) ObjManager::Instance().ReleaseAllObjs();
    // On a restart WarInfos is kept, because the next controller's Awake reads the battle index
    // and players from it.
    if (!isGoingToRestartScene) {
        WarInfos::Instance().Release();
        IWarScenes::Current().OpenWarSceneSelectScene();
    } else {
        IWarScenes::Current().OpenWaitingToRestartWarScene();
        isGoingToRestartScene = false;
    }
}

// --- operations ---

void WarManager::TryToLoadWar()
{
    // The fade can outlast the controller, so the callback holds a Ref and does nothing if the
    // object is gone.
    ILoadingFade::Current().Play(ILoadingFade::FadeCallback::FromLambda([self = engine::Ref<WarManager>(this)] {
        if (WarManager* controller = self.Get()) controller->LoadWar();
    }));
}

void WarManager::LoadWar()
{
    OnEvent(FSMEvent::WAR_LOAD);
}

// Uses the player's own choice only; the last three parameters are ignored. The resulting item
// string is stored in the profile as the last selection.
void WarManager::SetupCohorts(const std::string& playerWB, const std::vector<std::string>& playerTroopsList,
                              const std::vector<std::string>& playerStrategyList, const std::string&,
                              const std::vector<std::string>&, const std::vector<std::string>&)
{
    if (!playerManager) {
        engine::Log::Error("WarManager.SetupCohorts: no players");
        return;
    }
    const std::int32_t myId = playerManager->MyId();
    playerManager->ResetPlayerItems(myId, playerWB, playerTroopsList, playerStrategyList);
    IWarProfile::Instance()->SetLastPlayerItems(playerManager->GetItemString(myId));
}

void WarManager::Pause()
{
    OnEvent(FSMEvent::WAR_PAUSE);
}

void WarManager::Resume()
{
    OnEvent(FSMEvent::WAR_RESUME);
}

void WarManager::QuitWar()
{
    OnEvent(FSMEvent::WAR_END);
}

void WarManager::Restart()
{
    // Set before the event because OnEnd_Start reads it to choose the scene to open.
    isGoingToRestartScene = true;
    OnEvent(FSMEvent::WAR_END);
}

void WarManager::TryToGoToNextBattle()
{
    if (nextWarIndex >= WarSceneManager::CUR_CAMPAIGN_COUNT) return;
    isGoingToRestartScene = true;
    // Takes the restart route because a normal exit would release WarInfos and lose this index.
    // Passing null players makes the next controller create new ones.
    WarInfos::Instance().SetNextBattle(nextWarIndex, nullptr);
    OnEvent(FSMEvent::WAR_END);
}

bool WarManager::CheckMagicSystemIsEnabledInWar() const
{
    return IWarProfile::Instance()->GetPlayerCurBattle() > 1;
}

void WarManager::RegistWarItem(std::shared_ptr<WarItem> item)
{
    mWarItems.RegistWarItem(std::move(item));
}

void WarManager::UnregistWarItem(std::shared_ptr<WarItem> item)
{
    mWarItems.UnregistWarItem(std::move(item));
}

bool WarManager::ProcessBackAction()
{
    // During loading no quit is possible, so no window appears. The key press returns true on both
    // paths.
    if (!CheckEvent(FSMEvent::WAR_END)) return true;
    const std::string text = ILocalization::Current().Get(QUIT_BATTLE_CONFIRMATION_STR);
    IWarWindows::Current().ShowConfirmationWnd(
        text, "Quit", "Not Now",
        // As the quit button: through the player's entries, so the quit falls between ticks.
        IWarWindows::ConfirmActionHandler::FromLambda(
            [] { IPlayerEntries::Instance()->EnterControl(IPlayerEntries::Control::QUIT); }),
        IWarWindows::ConfirmActionHandler());
    return true;
}

void WarManager::OnApplicationPause(bool paused)
{
    if (paused) {
        OnEvent(FSMEvent::WAR_PAUSE);
        return;
    }
    // Coming back resumes by itself only for players below FIRST_INDEX_WITH_TOOL_BUTTONS, the same
    // test that sets up the tool buttons in OnLoadLevel_Start. For others the battle stays paused
    // until Resume is called.
    if (State() == FSMState::WAR_PAUSE && IWarProfile::Instance()->GetPlayerCurBattle() < FIRST_INDEX_WITH_TOOL_BUTTONS)
        OnEvent(FSMEvent::WAR_RESUME);
}

void WarManager::SetWarResultType(WarResultType result)
{
    // The first result stands: later ones are ignored, and NONE cannot undo it.
    if (result == WarResultType::NONE || warResultType != WarResultType::NONE) return;
    warResultType = result;
}

void WarManager::ResetWarType()
{
    warType = curBattleInfos ? curBattleInfos->CurWarType : WarType::NORMAL;
    warValue = curBattleInfos ? curBattleInfos->WarValue : 0;
    // The judge keeps the managers passed here and replaces a null one with its null manager for
    // good, so warBaseManager and troopsManager must be set beforehand. An unlisted type is judged
    // as NORMAL.
    switch (warType) {
        case WarType::ASSAULT:
            warJudge = std::make_shared<WarJudge_Assault>(warValue, warBaseManager);
            break;
        case WarType::DEFENCE_WAVES:
            warJudge = std::make_shared<WarJudge_Defense_Waves>(warValue, warBaseManager, troopsManager);
            break;
        case WarType::NORMAL:
        default:
            warJudge = std::make_shared<WarJudge>(warBaseManager);
            break;
    }
}

float WarManager::FrameTime()
{
    return engine::Time::deltaTime();
}
