/*
 * Runs the battle HUD: it finds its zones by node name, fills them at the start of a battle,
 * refreshes them per tick and shows the result. InitWnd caches the nodes and binds the buttons,
 * and ClearWnd unbinds them. AdjustUI then chooses between wave count and clock, a choice
 * UpdateWarInfos relies on at each tick. Button clicks do not change the battle directly; they
 * pass through the player's entries, some after a confirmation. Most nodes are optional, and the
 * small helpers skip those that were not found.
 */
#include "ui/War/UIWar.h"

#include "base/Format.h"
#include "battle/GameUtils/GameTexts.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "battle/WarSystem/Interfaces/IPlayerEntries.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/TickManager.h"
#include "battle/WarSystem/WarManager.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/templates/Template.h"
#include "engine/core/ui/TweenAlpha.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UISprite.h"
#include "engine/core/ui/UIWidget.h"
#include "shell/CampaignStarInfos.h"
#include "ui/UIManager.h"
#include "ui/War/CohortsItemsCtrl.h"
#include "ui/War/IPayWindow.h"
#include "ui/War/MagicCtrlBtnCtrl.h"
#include "ui/War/NodeLookup.h"
#include "ui/War/TroopCtrlBtnCtrl.h"
#include "ui/War/UITutorialIndicator.h"
#include "ui/War/WarHudColors.h"

namespace {

// Accepts null, so callers can pass a cached node without knowing whether the layout has it.
void SetActive(engine::GameObject* obj, bool active)
{
    if (obj != nullptr) obj->SetActive(active);
}

// Skips a label that was not found, like SetActive above.
void SetText(engine::UILabel* label, const std::string& text)
{
    if (label != nullptr) label->SetText(text);
}

std::string Loc(std::string_view key)
{
    return ILocalization::Current().Get(key);
}

// "3 / 10": the opponent's waves so far and in all.
std::string WavesText(const ITroopsManager& troops)
{
    return Format(Loc(GameTexts::WAVES_COUNT_FORMAT), troops.CurAIOpponentWaves(), troops.TotalAIOpponentWaves());
}

// The buttons reach the battle's controller only through the player's entries.
void EnterControl(IPlayerEntries::Control control)
{
    IPlayerEntries::Instance()->EnterControl(control);
}

}  // namespace

// --- creation ---

void UIWar::InitWnd()
{
    UIBehaviour::InitWnd();
    mColor = WarHudColors::PLAYER_MAIN_COLOR;
    // Zones are matched by name among the direct children, so their order in the layout does not
    // matter, but renaming one leaves its members null.
    for (engine::Transform* zone : transform()->children()) {
        const std::string& name = zone->gameObject()->name();
        if (name == "RHCohorts") {
            rhCohortsItemsCtrl = zone->gameObject()->GetComponent<CohortsItemsCtrl>();
            if (rhCohortsItemsCtrl != nullptr) {
                // The colour has to be given before the cohort buttons are handed out, and true
                // marks this as the player's side.
                rhCohortsItemsCtrl->InitDatas(true, WarHudColors::PLAYER_MAIN_COLOR);
                rhCohortsItemsCtrl->SetActive(true);
            }
        } else if (name == "WarStatusZone") {
            InitStatusZone(zone);
        } else if (name == "WarToolsRoot") {
            InitToolsZone(zone);
        } else if (name == "TimeAlertRoot") {
            mDayCounterLblObj = ObjectAt(zone, "DayCounterLbl");
            mDayCounterLbl = ComponentAt<engine::UILabel>(zone, "DayCounterLbl");
            mDayCounterLblTweenAlpha = ComponentAt<engine::TweenAlpha>(zone, "DayCounterLbl");
            mMatchOverLblObj = ObjectAt(zone, "MatchOverLbl");
            mMatchOverLblTweenAlpha = ComponentAt<engine::TweenAlpha>(zone, "MatchOverLbl");
        } else if (name == "WarResultRoot") {
            InitResultZone(zone);
        } else if (name == "MsgRoot") {
            InitMsgZone(zone);
        } else if (name == "MagicItemsZone") {
            InitMagicZone(zone);
        } else if (name == "TutorialRoot") {
            InitTutorialZone(zone);
        } else if (name == "HeadRoot") {
            InitHeadZone(zone);
        }
    }
    // Reached with null either when the node is missing or when it lacks the CohortsItemsCtrl
    // component; the methods that use the controller test for null.
    if (rhCohortsItemsCtrl == nullptr) RequireDirectChild("RHCohorts");
    if (!mPlayerMsgs) {
        // The running messages still need their columns; they go on the window's node.
        RequireDirectChild("MsgRoot");
        mPlayerMsgs =
            std::make_unique<WarMsgStack>(engine::Template::Load(PLAYER_MSG_ITEM_PREF_PATH), transform(), MSG_HEIGHT);
        mOpponentMsgs =
            std::make_unique<WarMsgStack>(engine::Template::Load(OPPONENT_MSG_ITEM_PREF_PATH), transform(), MSG_HEIGHT);
    }
}

void UIWar::InitStatusZone(engine::Transform* zone)
{
    // The zone itself is only a holder: its first child is the node that is shown and hidden, and
    // the clock and wave roots lie beneath that one.
    engine::Transform* root = zone->childCount() > 0 ? zone->GetChild(0) : nullptr;
    mWarStatusRootObj = root != nullptr ? root->gameObject() : nullptr;
    engine::Transform* clock = root != nullptr ? root->Find("ClockRoot") : nullptr;
    engine::Transform* waves = root != nullptr ? root->Find("WavesRoot") : nullptr;
    mClockRoot = clock != nullptr ? clock->gameObject() : nullptr;
    mWavesRoot = waves != nullptr ? waves->gameObject() : nullptr;
    // The label is taken by position, as the first child of its root, so a node put before it
    // would be picked instead. The wave label works the same way.
    if (clock != nullptr && clock->childCount() > 0)
        mClockInfosLbl = clock->GetChild(0)->gameObject()->GetComponent<engine::UILabel>();
    if (waves != nullptr && waves->childCount() > 0)
        mWavesInfosLbl = waves->GetChild(0)->gameObject()->GetComponent<engine::UILabel>();
}

void UIWar::InitToolsZone(engine::Transform* zone)
{
    // Game objects are kept beside the buttons because hiding and placing work on the node, while
    // binding and enabling work on the component.
    mWarToolsRootObj = zone->gameObject();
    mQuitWarBtnObj = ObjectAt(zone, "QuitBtn");
    mQuitWarBtn = ComponentAt<engine::UIButton>(zone, "QuitBtn");
    mRestartWarBtnObj = ObjectAt(zone, "RestartBtn");
    mRestartWarBtn = ComponentAt<engine::UIButton>(zone, "RestartBtn");
    mPauseWarBtnObj = ObjectAt(zone, "PauseBtn");
    mPauseWarBtn = ComponentAt<engine::UIButton>(zone, "PauseBtn");
    mPauseLblRootObj = ObjectAt(zone, "PauseLblRoot");
    mResumeBtn = ComponentAt<engine::UIButton>(zone, "PauseLblRoot/ResumeBtn");
    // Each binding here needs its matching line in ClearWnd, with the same button and method.
    BindButton(mQuitWarBtn, &UIWar::OnClickQuitBtn);
    BindButton(mRestartWarBtn, &UIWar::OnClickRestartWarFromToolsBtns);
    BindButton(mPauseWarBtn, &UIWar::OnClickPauseBtn);
    BindButton(mResumeBtn, &UIWar::OnClickResumeBtn);
}

void UIWar::InitResultZone(engine::Transform* zone)
{
    mWarResultRoot = zone->gameObject();
    mWarResultWidget = zone->gameObject()->GetComponent<engine::UIWidget>();
    mWarResultLabel = ComponentAt<engine::UILabel>(zone, "WarResultLabel");
    mDirectlyQuitBtn = ComponentAt<engine::UIButton>(zone, "ResultBtnsRoot/DirectlyQuitBtn");
    mGoToNextBattleBtn = ComponentAt<engine::UIButton>(zone, "ResultBtnsRoot/GoToNextBattleBtn");
    mRestartBtn_Result = ComponentAt<engine::UIButton>(zone, "ResultBtnsRoot/RestartBtn");
    mWarNameLbl = ComponentAt<engine::UILabel>(zone, "WarResultInfosRoot/MapName");
    for (int i = 0; i < 3; ++i) {
        // Nodes are numbered from 1 and the arrays from 0: i = 0 finds Star_1 and StarDesc_1, i =
        // 2 finds Star_3 and StarDesc_3.
        mCampaignStars[i] = ComponentAt<engine::UIWidget>(zone, Format("CampaignStarsRoot/Star_{0}", i + 1));
        mCampaignStarLbls[i] = ComponentAt<engine::UILabel>(zone, Format("CampaignStarsRoot/StarDesc_{0}", i + 1));
    }
    BindButton(mDirectlyQuitBtn, &UIWar::OnClickDirectlyQuitBtn);
    BindButton(mGoToNextBattleBtn, &UIWar::OnClickGoToNextBattleBtn);
    // This restart acts at once, as the battle is already decided; the one in the tools zone asks
    // first.
    BindButton(mRestartBtn_Result, &UIWar::OnClickRestartBtn);
}

void UIWar::InitMsgZone(engine::Transform* zone)
{
    engine::Transform* right = zone->Find("RAnchor");
    engine::Transform* left = zone->Find("LAnchor");
    // The columns hang under the first child of each anchor. Without the anchor or its child the
    // column falls back to the zone itself, so the messages still have a parent.
    engine::Transform* playerRoot = right != nullptr && right->childCount() > 0 ? right->GetChild(0) : zone;
    engine::Transform* opponentRoot = left != nullptr && left->childCount() > 0 ? left->GetChild(0) : zone;
    mPlayerMsgs =
        std::make_unique<WarMsgStack>(engine::Template::Load(PLAYER_MSG_ITEM_PREF_PATH), playerRoot, MSG_HEIGHT);
    mOpponentMsgs =
        std::make_unique<WarMsgStack>(engine::Template::Load(OPPONENT_MSG_ITEM_PREF_PATH), opponentRoot, MSG_HEIGHT);
}

void UIWar::InitMagicZone(engine::Transform* zone)
{
    mMagicZoneObj = zone->gameObject();
    mMagicBtnsZoneTrans = zone->Find("BtnsRoot");
    mMagicItemLimitationLbl = ComponentAt<engine::UILabel>(zone, "MagicItemLimitationLbl");
    // Slots are handed out from the start again; GetMagicBtnByItemId moves this index on.
    mCurMagicItemIndex = 0;
    const WarManager* controller = WarManager::Instance();
    // With no controller, or with magic switched off for this battle, the zone stays hidden;
    // ShowMagicItemsCtrls makes the same test before showing it.
    mMagicZoneObj->SetActive(controller != nullptr && controller->CheckMagicSystemIsEnabledInWar());
}

void UIWar::InitTutorialZone(engine::Transform* zone)
{
    tutorialRootObj = zone->gameObject();
    // These are only cached; SetupTutorialObjs decides from the player's progress which of them
    // are active.
    troopsTutRootObj = ObjectAt(zone, "TroopTutRoot");
    wbTutRootObj = ObjectAt(zone, "WBTutRoot");
    formationTutRootObj = ObjectAt(zone, "FormationTutRoot");
    assaultTutRootObj = ObjectAt(zone, "AssaultTutRoot");
    waveTutRootObj = ObjectAt(zone, "WaveTutRoot");
}

void UIWar::InitHeadZone(engine::Transform* zone)
{
    mHeadBar.Init(this, zone);
}

// A button that was not found is skipped, so its action is simply not offered.
void UIWar::BindButton(engine::UIButton* button, void (UIWar::*method)())
{
    if (button != nullptr) engine::EventDelegate::Add(button->onClick, {this, {this, method}});
}

// Builds the same handler as BindButton, which is how the list finds the entry to remove.
void UIWar::UnbindButton(engine::UIButton* button, void (UIWar::*method)())
{
    if (button != nullptr) engine::EventDelegate::Remove(button->onClick, {this, {this, method}});
}

void UIWar::ClearWnd()
{
    UIBehaviour::ClearWnd();
    // Removes what InitToolsZone and InitResultZone bound, so no button keeps a handler to a
    // cleared window.
    UnbindButton(mQuitWarBtn, &UIWar::OnClickQuitBtn);
    UnbindButton(mRestartWarBtn, &UIWar::OnClickRestartWarFromToolsBtns);
    UnbindButton(mPauseWarBtn, &UIWar::OnClickPauseBtn);
    UnbindButton(mResumeBtn, &UIWar::OnClickResumeBtn);
    UnbindButton(mDirectlyQuitBtn, &UIWar::OnClickDirectlyQuitBtn);
    UnbindButton(mGoToNextBattleBtn, &UIWar::OnClickGoToNextBattleBtn);
    UnbindButton(mRestartBtn_Result, &UIWar::OnClickRestartBtn);
    mHeadBar.Clear();
}

// --- display ---

void UIWar::OnDisplay_Start()
{
    UIBehaviour::OnDisplay_Start();
    // Brings the pause label and button back to the running state, in case the window was last
    // left while paused.
    HideWarPauseUI();
    updateHead();
}

void UIWar::OnDisplay_Update()
{
    UIBehaviour::OnDisplay_Update();
    // The stacks advance with the display, not with the battle's ticks.
    if (mPlayerMsgs) mPlayerMsgs->Update();
    if (mOpponentMsgs) mOpponentMsgs->Update();
}

// --- layout ---

void UIWar::AdjustUI()
{
    // Meant for after the command items have their buttons, because the magic slots still
    // unassigned are hidden here.
    if (rhCohortsItemsCtrl != nullptr) rhCohortsItemsCtrl->AdjustUI();
    AdjustMagicBtns();
    AdjustWarStatusZone();
    HideMatchOverMsg();
    SetupTutorialObjs();
}

void UIWar::AdjustMagicBtns()
{
    // Slots below the index are in use and stay; with 5 slots and 2 handed out, those at 2, 3 and
    // 4 are hidden.
    if (mMagicBtnsZoneTrans != nullptr)
        for (int i = mCurMagicItemIndex; i < mMagicBtnsZoneTrans->childCount(); ++i)
            mMagicBtnsZoneTrans->GetChild(i)->gameObject()->SetActive(false);
    const std::shared_ptr<IPlayerItemManager> items = IPlayerItemManager::Instance();
    UpdateMagicItemsLimitationUI(items->GetRemainedMagicItemsUsage(true), items->CurMaxMagicItemUsage());
}

void UIWar::UpdateMagicItemsLimitationUI(int remained, int total)
{
    // The middle colour is black only while nothing has been used: 3 of 3 is black, 2 of 3 is red.
    const char* middle =
        remained == total ? WarHudColors::COLOR_HEX_STR_BLACK_TEXT : WarHudColors::COLOR_HEX_STR_RED_TEXT;
    SetText(mMagicItemLimitationLbl,
            Format(MAGIC_LIMITATION_STR_TEMP, WarHudColors::COLOR_HEX_STR_BLACK_TEXT, middle, remained, total));
}

void UIWar::AdjustWarStatusZone()
{
    const WarManager* controller = WarManager::Instance();
    const std::shared_ptr<ITroopsManager> troops = ITroopsManager::Instance();
    // Remembered for the whole battle, since UpdateWarInfos picks waves or clock by it.
    mIsWaveStatus = controller != nullptr && controller->CurWarType() == WarType::DEFENCE_WAVES;
    if (mIsWaveStatus) {
        SetActive(mClockRoot, false);
        SetText(mWavesInfosLbl, WavesText(*troops));
        SetActive(mWavesRoot, true);
        // A wave battle has no time limit on show, so the clock totals below are not set.
        return;
    }
    SetActive(mWavesRoot, false);
    // Widened to 64 bits before the multiplication, so a long battle does not overflow an int.
    totalTicks =
        static_cast<std::int64_t>(controller != nullptr ? controller->WarValue() : 0) * WarUtils::TICKS_PER_WAR_DAY;
    // Five ticks make a second: 1500 ticks give 300 seconds. lastSecs starts at the full time, so
    // the first second to pass is the first change UpdateClockAtTick sees.
    totalSecs = lastSecs = static_cast<int>(totalTicks / 5);
    SetText(mClockInfosLbl,
            Format("[{0}]{1}[-]", WarHudColors::WarTextColor_Status, WarUtils::GetTimeStrFromTotalSecs(totalSecs)));
    SetActive(mClockRoot, true);
}

void UIWar::SetupWarToolsBtns(BattleType, bool allLocked)
{
    // Without allLocked the buttons keep the state they have; either way the visible ones are
    // placed anew.
    if (allLocked) {
        SetActive(mRestartWarBtnObj, false);
        SetActive(mPauseWarBtnObj, false);
        SetActive(mQuitWarBtnObj, false);
    }
    AdjustWarToolsPos();
}

void UIWar::AdjustWarToolsPos()
{
    // Counts only the buttons placed, so a hidden one leaves no gap: with restart hidden, quit
    // stands at the start position and pause one button width to its left.
    int placed = 0;
    for (engine::GameObject* obj : {mQuitWarBtnObj, mRestartWarBtnObj, mPauseWarBtnObj}) {
        if (obj == nullptr || !obj->activeSelf()) continue;
        obj->transform()->SetLocalPosition(
            {WAR_TOOLS_BTN_POS_START - WAR_TOOLS_BTN_WIDTH * static_cast<float>(placed), WAR_TOOLS_BTN_Y_POS, 0.0f});
        ++placed;
    }
}

void UIWar::SetupTutorialObjs()
{
    const int c = IGameUserProfile::Instance()->GetPlayerCurBattle();
    const WarManager* controller = WarManager::Instance();
    // Without a controller -1 matches no real battle number, so the two hints that need c == w
    // stay off.
    const int w = controller != nullptr ? controller->CurWarIndex() : -1;
    // c is the player's progress and w the battle being fought. At c = 0 and w = 0 the first two
    // and the assault hint show; at c = 11 the wave hint shows only if w is 11 too, not when an
    // earlier battle is replayed.
    SetActive(wbTutRootObj, c == 0);
    SetActive(troopsTutRootObj, c == 0);
    SetActive(formationTutRootObj, c == 1);
    SetActive(assaultTutRootObj, c == w && c == 0);
    SetActive(waveTutRootObj, c == w && c == 11);
}

// --- zones ---

void UIWar::ShowWarInfosZone()
{
    if (rhCohortsItemsCtrl != nullptr) rhCohortsItemsCtrl->ShowWarInfosZone();
}

void UIWar::HideWarInfosZone()
{
    if (rhCohortsItemsCtrl != nullptr) rhCohortsItemsCtrl->HideWarInfosZone();
}

void UIWar::ShowWarStatusZone()
{
    SetActive(mWarStatusRootObj, true);
}

void UIWar::HideWarStatusZone()
{
    SetActive(mWarStatusRootObj, false);
}

void UIWar::ShowCtrls()
{
    // Shows the same four groups that HideCtrls hides; a group added to one belongs in the other
    // as well.
    SetActive(mWarToolsRootObj, true);
    ShowMagicItemsCtrls();
    ShowCohortCtrls();
    SetActive(tutorialRootObj, true);
}

void UIWar::HideCtrls()
{
    SetActive(mWarToolsRootObj, false);
    HideMagicItemsCtrls();
    HideCohortCtrls();
    SetActive(tutorialRootObj, false);
}

void UIWar::ShowCohortCtrls()
{
    if (rhCohortsItemsCtrl != nullptr) rhCohortsItemsCtrl->ShowCtrls();
}

void UIWar::HideCohortCtrls()
{
    if (rhCohortsItemsCtrl != nullptr) rhCohortsItemsCtrl->HideCtrls();
}

void UIWar::ShowMagicItemsCtrls()
{
    const WarManager* controller = WarManager::Instance();
    // The test is repeated here because ShowCtrls would otherwise reveal the zone in a battle
    // without magic.
    if (controller != nullptr && controller->CheckMagicSystemIsEnabledInWar()) SetActive(mMagicZoneObj, true);
}

void UIWar::HideMagicItemsCtrls()
{
    SetActive(mMagicZoneObj, false);
}

void UIWar::ShowWarPauseUI()
{
    SetActive(mPauseLblRootObj, true);
    // While the pause label is up, its own resume button ends the pause, so the pause button is
    // disabled until HideWarPauseUI.
    if (mPauseWarBtn != nullptr) mPauseWarBtn->SetIsEnabled(false);
}

void UIWar::HideWarPauseUI()
{
    SetActive(mPauseLblRootObj, false);
    if (mPauseWarBtn != nullptr) mPauseWarBtn->SetIsEnabled(true);
}

// --- per tick ---

void UIWar::UpdateWarInfos()
{
    if (rhCohortsItemsCtrl != nullptr) rhCohortsItemsCtrl->UpdateWarInfos();
    // Relies on AdjustWarStatusZone having run for this battle; it sets both this flag and the
    // totals the clock counts from.
    if (mIsWaveStatus)
        UpdateWaves();
    else
        UpdateClockAtTick(TickManager::Instance()->CurTick());
}

void UIWar::UpdateClockAtTick(std::int64_t tick)
{
    // Past the time limit the clock keeps its last text instead of going negative.
    if (totalTicks < tick) return;
    // Whole seconds only: with 300 in all, ticks 5 to 9 each leave 299 and tick 10 leaves 298.
    const int remaining = totalSecs - static_cast<int>(tick / 5);
    SetText(mClockInfosLbl,
            Format("[{0}]{1}[-]", WarHudColors::WarTextColor_Status, WarUtils::GetTimeStrFromTotalSecs(remaining)));
    // Several ticks fall in the same second; only the first goes on, so the big counter's fade
    // starts once a second and is not restarted by each tick.
    if (remaining >= lastSecs) return;
    lastSecs = remaining;
    // The big counter shows for the last FINAL_WARNING_SECS seconds down to 1 and is taken away at
    // 0.
    if (remaining >= 1 && remaining <= FINAL_WARNING_SECS)
        ShowBigCounter(remaining);
    else if (remaining <= 0)
        HideBigCounter();
}

void UIWar::UpdateWaves()
{
    const std::shared_ptr<ITroopsManager> troops = ITroopsManager::Instance();
    SetText(mWavesInfosLbl, WavesText(*troops));
}

void UIWar::ShowBigCounter(int secs)
{
    SetText(mDayCounterLbl, std::to_string(secs));
    SetActive(mDayCounterLblObj, true);
    if (mDayCounterLblTweenAlpha != nullptr) {
        // The tween has already run for the previous number, so it is rewound before it plays
        // again.
        mDayCounterLblTweenAlpha->ResetToBeginning();
        mDayCounterLblTweenAlpha->PlayForward();
    }
}

void UIWar::HideBigCounter()
{
    SetActive(mDayCounterLblObj, false);
}

void UIWar::ShowMatchOverMsg()
{
    // Repeated calls while the message is up do nothing, so its fade is not restarted;
    // HideMatchOverMsg, also called by AdjustUI, makes it ready for the next time.
    if (mMatchOverLblObj == nullptr || mMatchOverLblObj->activeSelf()) return;
    mMatchOverLblObj->SetActive(true);
    if (mMatchOverLblTweenAlpha != nullptr) {
        mMatchOverLblTweenAlpha->ResetToBeginning();
        mMatchOverLblTweenAlpha->PlayForward();
    }
    // The final seconds' number would otherwise stay up beside the message when the battle ends
    // before the clock runs out.
    HideBigCounter();
}

void UIWar::HideMatchOverMsg()
{
    SetActive(mMatchOverLblObj, false);
}

// --- result ---

void UIWar::ShowWarResult(WarResultType result, bool canDirectToNextBattle)
{
    // The fade starts only when the window was hidden; a second call while it is open refreshes
    // the contents without fading again.
    if (mWarResultRoot != nullptr && !mWarResultRoot->activeSelf()) {
        // The starting alpha is set before the node is activated, so the window does not flash at
        // its old alpha before the fade to 1.
        if (mWarResultWidget != nullptr) mWarResultWidget->SetAlpha(WAR_RESULT_WIDGET_INIT_ALPHA);
        mWarResultRoot->SetActive(true);
        engine::TweenAlpha::Begin(mWarResultRoot, WAR_RESULT_WND_FADE_IN_DURATION, 1.0f);
    }
    const WarManager* controller = WarManager::Instance();
    const int warIndex = controller != nullptr ? controller->CurWarIndex() : 0;
    SetText(mWarNameLbl, WarUtils::ConvertMapNameToDisplay(controller != nullptr ? controller->SceneName() : ""));
    const int curBattle = IGameUserProfile::Instance()->GetPlayerCurBattle();
    bool nextEnabled = false;
    if (result != WarResultType::PLAYER_WIN) {
        SetText(mWarResultLabel,
                Loc(result == WarResultType::DRAW ? GameTexts::WAR_RESULT_DRAW : GameTexts::WAR_RESULT_DEFEATED));
        // After a draw or defeat the way on is open only for a battle the player has already got
        // past: with progress 5, losing battle 3 allows it and losing battle 5 does not.
        nextEnabled = canDirectToNextBattle && warIndex < curBattle;
    } else {
        SetText(mWarResultLabel, Loc(GameTexts::WAR_RESULT_VICTORY));
        nextEnabled = canDirectToNextBattle;
    }
    if (mGoToNextBattleBtn != nullptr) mGoToNextBattleBtn->SetIsEnabled(nextEnabled);
    // Leaving directly is closed while the player's progress is 0 or 1.
    if (mDirectlyQuitBtn != nullptr) mDirectlyQuitBtn->SetIsEnabled(curBattle > 1);

    const CampaignStarFlags stars = IWarProfile::Instance()->GetCampaignStarByIndex(warIndex);
    const bool earned[3] = {stars.Star_1, stars.Star_2, stars.Star_3};
    // An earned star takes the highlight colour, an unearned one is black.
    for (int i = 0; i < 3; ++i)
        if (mCampaignStars[i] != nullptr)
            mCampaignStars[i]->SetColor(earned[i] ? WarHudColors::BG_TROOP_SELECTED_COLOR : engine::Color::black());
    // The first star's text is the battle's own target, taken from its judge; the other two come
    // from the stage's conditions and their values. Without these sources the labels keep their
    // text.
    if (controller != nullptr && controller->CurWarJudge())
        SetText(mCampaignStarLbls[0], controller->CurWarJudge()->GetTargetStr());
    if (const WarSceneRecord::StageInfos* stage = controller != nullptr ? controller->CurStageInfos() : nullptr) {
        SetText(mCampaignStarLbls[1], CampaignStarInfos::GetCampaignStarDesc(stage->S1, stage->S1V));
        SetText(mCampaignStarLbls[2], CampaignStarInfos::GetCampaignStarDesc(stage->S2, stage->S2V));
    }

    // Also false when the button is missing, which is what allows its transform to be used below.
    const bool restartEnabled = mRestartBtn_Result != nullptr && mRestartBtn_Result->isEnabled();
    // The restart hint goes first, so only one pointer is shown. It needs a battle that was not
    // won, a player early in the campaign and a hint not yet marked as played.
    if (restartEnabled && result != WarResultType::PLAYER_WIN &&
        !IGameUserProfile::Instance()->IsRestartButtonTutorialPlayed() && curBattle < RESTART_TUTORIAL_BATTLE_LIMIT) {
        // The pointer's mask covers the button, so the button's own method is passed as the
        // callback and a tap there has the same effect. The empty cell is not used, since the
        // pointer is aimed at a control.
        UIManager::Instance().ShowTutorialIndicator(false, UITutorialIndicator::TUTORIAL_INDICATOR_ORIENTATION_TO_DOWN,
                                                    mRestartBtn_Result->transform(), {},
                                                    {this, &UIWar::OnClickRestartBtn});
    } else if (nextEnabled && curBattle < NEXT_TUTORIAL_BATTLE_LIMIT) {
        UIManager::Instance().ShowTutorialIndicator(false, UITutorialIndicator::TUTORIAL_INDICATOR_ORIENTATION_TO_DOWN,
                                                    mGoToNextBattleBtn->transform(), {},
                                                    {this, &UIWar::OnClickGoToNextBattleBtn});
    }
}

void UIWar::HideWarResult()
{
    SetActive(mWarResultRoot, false);
}

// --- messages ---

void UIWar::ShowWarMsg(const std::string& text, bool isPlayer)
{
    // Both columns are needed, because each message moves the two together.
    if (!mPlayerMsgs || !mOpponentMsgs) return;
    // The other side's column moves up as well, so each message gets a height of its own and the
    // two columns read in order of time.
    mPlayerMsgs->MoveUpAll();
    mOpponentMsgs->MoveUpAll();
    if (isPlayer)
        mPlayerMsgs->Push(text, WarHudColors::PLAYER_MAIN_COLOR);
    else
        mOpponentMsgs->Push(text, WarHudColors::OPPONENT_MAIN_COLOR);
}

// --- buttons for the command items ---

PlayerItemBtnCtrl* UIWar::GetMyItemBtnByItemId(std::int32_t itemId, const std::string& iconName, int cmdPoint)
{
    PlayerItemBtnCtrl* btn = rhCohortsItemsCtrl != nullptr ? rhCohortsItemsCtrl->GetPlayerItemBtnCtrl() : nullptr;
    // A button may have served another item, so it is reset before it is returned. Null goes back
    // to the caller when there is no cohort controller or it has no button to give; the next two
    // methods follow the same pattern.
    if (btn != nullptr) btn->Reset(itemId, iconName, cmdPoint);
    return btn;
}

PlayerItemBtnCtrl* UIWar::GetMyWBItemBtnByItemId(std::int32_t itemId, const std::string& iconName, int cmdPoint)
{
    PlayerItemBtnCtrl* btn = rhCohortsItemsCtrl != nullptr ? rhCohortsItemsCtrl->GetWBItemBtnCtrl() : nullptr;
    if (btn != nullptr) btn->Reset(itemId, iconName, cmdPoint);
    return btn;
}

TroopCtrlBtnCtrl* UIWar::GetMyTroopBtnByItemId(std::int32_t itemId, const std::string& iconName, int cmdPoint,
                                               int units)
{
    TroopCtrlBtnCtrl* btn = rhCohortsItemsCtrl != nullptr ? rhCohortsItemsCtrl->GetTroopBtnCtrl() : nullptr;
    // Calls the four-argument Reset of the troop button, which also writes the unit count.
    if (btn != nullptr) btn->Reset(itemId, iconName, cmdPoint, units);
    return btn;
}

MagicCtrlBtnCtrl* UIWar::GetMagicBtnByItemId(std::int32_t itemId, const std::string& iconName, int cmdPoint, int count)
{
    // Slots are fixed nodes in the layout and none are created here: with 4 children, a fifth
    // request is logged and gets null.
    if (mMagicBtnsZoneTrans == nullptr || mCurMagicItemIndex >= mMagicBtnsZoneTrans->childCount()) {
        engine::Log::Error("UIWar: no magic button slot left for another magic item");
        return nullptr;
    }
    // The index moves on even if the slot lacks the component, so the next request tries the
    // following slot.
    auto* btn = mMagicBtnsZoneTrans->GetChild(mCurMagicItemIndex++)->gameObject()->GetComponent<MagicCtrlBtnCtrl>();
    if (btn != nullptr) {
        btn->ResetColor(mColor);
        btn->Reset(itemId, iconName, cmdPoint, count);
    }
    return btn;
}

// --- button callbacks ---

void UIWar::OnClickQuitBtn()
{
    UIManager::Instance().ShowConfirmationWnd(
        Loc(GameTexts::QUIT_BATTLE_CONFIRMATION_STR), GameTexts::BTN_QUIT, GameTexts::BTN_NOT_NOW,
        UIManager::ActionHandler::FromLambda([] { EnterControl(IPlayerEntries::Control::QUIT); }), nullptr);
}

void UIWar::OnClickRestartWarFromToolsBtns()
{
    // Asks first, as a restart from the tools gives up a battle still being fought.
    UIManager::Instance().ShowConfirmationWnd(
        Loc(GameTexts::RESTART_BATTLE_CONFIRMATION_STR), GameTexts::BTN_RESTART, GameTexts::BTN_NOT_NOW,
        UIManager::ActionHandler::FromLambda([] { EnterControl(IPlayerEntries::Control::RESTART); }), nullptr);
}

void UIWar::OnClickPauseBtn()
{
    const WarManager* controller = WarManager::Instance();
    if (controller == nullptr) return;
    // Works as a toggle on the battle's actual state, not on what the HUD shows.
    EnterControl(controller->IsPausing() ? IPlayerEntries::Control::RESUME : IPlayerEntries::Control::PAUSE);
}

void UIWar::OnClickResumeBtn()
{
    EnterControl(IPlayerEntries::Control::RESUME);
}

void UIWar::OnClickDirectlyQuitBtn()
{
    // No question here: the result window is up and the battle is over.
    EnterControl(IPlayerEntries::Control::QUIT);
}

void UIWar::OnClickGoToNextBattleBtn()
{
    EnterControl(IPlayerEntries::Control::NEXT);
}

void UIWar::OnClickRestartBtn()
{
    // Marks the hint as played for any restart from the result window, whether the button or the
    // pointer was tapped, so ShowWarResult does not point at it again.
    IGameUserProfile::Instance()->SetRestartButtonTutorialPlayed();
    EnterControl(IPlayerEntries::Control::RESTART);
}

void UIWar::OnClickCoinAddBtn()
{
    // The number selects the store page: 0 here for coins, 1 below for vouchers.
    IPayWindow::Open(0);
}

void UIWar::OnClickVoucherAddBtn()
{
    IPayWindow::Open(1);
}
