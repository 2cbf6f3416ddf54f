#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/WarSystem/BattleType.h"
#include "battle/WarSystem/WarResultType.h"
#include "engine/core/math/Color.h"
#include "ui/UIBehaviour.h"
#include "ui/War/HeadBar.h"
#include "ui/War/WarMsgStack.h"

namespace engine {
class TweenAlpha;
class UIButton;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine

class CohortsItemsCtrl;
class MagicCtrlBtnCtrl;
class PlayerItemBtnCtrl;
class TroopCtrlBtnCtrl;

// The battle HUD: clock or waves, the cohort zone with its command buttons, the magic buttons, the
// running messages of both sides, the pause panel, the tool buttons, the head bar, the tutorial
// hints and the result panel. The battle controller shows its zones state by state and refreshes
// it once per tick; its buttons call back into the controller. It holds no battle rules.
class UIWar : public UIBehaviour {
public:
    static constexpr float WAR_TOOLS_BTN_POS_START = -634.0f;
    static constexpr float WAR_TOOLS_BTN_WIDTH = 55.0f;
    static constexpr float WAR_TOOLS_BTN_Y_POS = -30.0f;
    static constexpr int FINAL_WARNING_SECS = 10;
    static constexpr float WAR_RESULT_WND_FADE_IN_DURATION = 0.38f;
    static constexpr float WAR_RESULT_WIDGET_INIT_ALPHA = 0.2f;
    static constexpr float MSG_HEIGHT = 50.0f;
    static constexpr const char* MAGIC_LIMITATION_STR_TEMP = "[{0}]([{1}]{2}[-] / {3})[-]";
    static constexpr const char* PLAYER_MSG_ITEM_PREF_PATH = "UI/Prefabs/WarMsgItem_Player";
    static constexpr const char* OPPONENT_MSG_ITEM_PREF_PATH = "UI/Prefabs/WarMsgItem_Opponent";
    // The pointer after a result goes to the restart button below this current battle index...
    static constexpr int RESTART_TUTORIAL_BATTLE_LIMIT = 5;
    // ... else to the next button below this one.
    static constexpr int NEXT_TUTORIAL_BATTLE_LIMIT = 2;

    // --- driven by the battle controller ---
    void AdjustUI();
    void SetupWarToolsBtns(BattleType battleType, bool allLocked);
    void ShowWarInfosZone();
    void HideWarInfosZone();
    void ShowWarStatusZone();
    void HideWarStatusZone();
    void ShowCtrls();
    void HideCtrls();
    void ShowCohortCtrls();
    void HideCohortCtrls();
    void ShowMagicItemsCtrls();
    void HideMagicItemsCtrls();
    void ShowWarPauseUI();
    void HideWarPauseUI();
    void UpdateWarInfos();
    void ShowMatchOverMsg();
    void HideMatchOverMsg();
    void ShowWarResult(WarResultType result, bool canDirectToNextBattle);
    void HideWarResult();
    void ShowWarMsg(const std::string& text, bool isPlayer);
    void UpdateMagicItemsLimitationUI(int remained, int total);
    // The clock form of the status zone at that battle tick (UpdateWarInfos passes the clock's).
    void UpdateClockAtTick(std::int64_t tick);

    // --- handed to the command items; null when the row has no slot left ---
    PlayerItemBtnCtrl* GetMyItemBtnByItemId(std::int32_t itemId, const std::string& iconName, int cmdPoint);
    PlayerItemBtnCtrl* GetMyWBItemBtnByItemId(std::int32_t itemId, const std::string& iconName, int cmdPoint);
    TroopCtrlBtnCtrl* GetMyTroopBtnByItemId(std::int32_t itemId, const std::string& iconName, int cmdPoint, int units);
    MagicCtrlBtnCtrl* GetMagicBtnByItemId(std::int32_t itemId, const std::string& iconName, int cmdPoint, int count);

    // --- buttons ---
    void OnClickQuitBtn();
    void OnClickRestartWarFromToolsBtns();
    void OnClickPauseBtn();
    void OnClickResumeBtn();
    void OnClickDirectlyQuitBtn();
    void OnClickGoToNextBattleBtn();
    void OnClickRestartBtn();
    void OnClickCoinAddBtn();
    void OnClickVoucherAddBtn();
    void updateHead() { mHeadBar.updateHead(); }

    CohortsItemsCtrl* Cohorts() const { return rhCohortsItemsCtrl; }
    const WarMsgStack* PlayerMsgs() const { return mPlayerMsgs.get(); }
    const WarMsgStack* OpponentMsgs() const { return mOpponentMsgs.get(); }

    void ClearWnd() override;

protected:
    void InitWnd() override;
    void OnDisplay_Start() override;
    void OnDisplay_Update() override;

private:
    void InitStatusZone(engine::Transform* zone);
    void InitToolsZone(engine::Transform* zone);
    void InitResultZone(engine::Transform* zone);
    void InitMsgZone(engine::Transform* zone);
    void InitMagicZone(engine::Transform* zone);
    void InitTutorialZone(engine::Transform* zone);
    void InitHeadZone(engine::Transform* zone);
    void BindButton(engine::UIButton* button, void (UIWar::*method)());
    void UnbindButton(engine::UIButton* button, void (UIWar::*method)());
    void AdjustMagicBtns();
    void AdjustWarStatusZone();
    void AdjustWarToolsPos();
    void SetupTutorialObjs();
    void UpdateWaves();
    void ShowBigCounter(int secs);
    void HideBigCounter();

    engine::Color mColor = engine::Color::white();
    bool mIsWaveStatus = false;
    engine::GameObject* mWarStatusRootObj = nullptr;
    engine::GameObject* mClockRoot = nullptr;
    engine::UILabel* mClockInfosLbl = nullptr;
    std::int64_t totalTicks = 0;
    int totalSecs = 0;
    int lastSecs = 0;
    engine::GameObject* mWavesRoot = nullptr;
    engine::UILabel* mWavesInfosLbl = nullptr;
    CohortsItemsCtrl* rhCohortsItemsCtrl = nullptr;
    engine::GameObject* mWarToolsRootObj = nullptr;
    engine::UIButton* mQuitWarBtn = nullptr;
    engine::GameObject* mQuitWarBtnObj = nullptr;
    engine::GameObject* mPauseWarBtnObj = nullptr;
    engine::UIButton* mPauseWarBtn = nullptr;
    engine::GameObject* mRestartWarBtnObj = nullptr;
    engine::UIButton* mRestartWarBtn = nullptr;
    engine::GameObject* mPauseLblRootObj = nullptr;
    engine::UIButton* mResumeBtn = nullptr;
    engine::GameObject* mDayCounterLblObj = nullptr;
    engine::UILabel* mDayCounterLbl = nullptr;
    engine::TweenAlpha* mDayCounterLblTweenAlpha = nullptr;
    engine::GameObject* mMatchOverLblObj = nullptr;
    engine::TweenAlpha* mMatchOverLblTweenAlpha = nullptr;
    engine::GameObject* mMagicZoneObj = nullptr;
    engine::Transform* mMagicBtnsZoneTrans = nullptr;
    int mCurMagicItemIndex = 0;
    engine::UILabel* mMagicItemLimitationLbl = nullptr;
    engine::GameObject* mWarResultRoot = nullptr;
    engine::UIWidget* mWarResultWidget = nullptr;
    engine::UILabel* mWarResultLabel = nullptr;
    engine::UILabel* mWarNameLbl = nullptr;
    engine::UIButton* mDirectlyQuitBtn = nullptr;
    engine::UIButton* mGoToNextBattleBtn = nullptr;
    engine::UIButton* mRestartBtn_Result = nullptr;
    engine::UIWidget* mCampaignStars[3] = {};
    engine::UILabel* mCampaignStarLbls[3] = {};
    std::unique_ptr<WarMsgStack> mPlayerMsgs;
    std::unique_ptr<WarMsgStack> mOpponentMsgs;
    engine::GameObject* tutorialRootObj = nullptr;
    engine::GameObject* assaultTutRootObj = nullptr;
    engine::GameObject* waveTutRootObj = nullptr;
    engine::GameObject* troopsTutRootObj = nullptr;
    engine::GameObject* wbTutRootObj = nullptr;
    engine::GameObject* formationTutRootObj = nullptr;
    HeadBar mHeadBar;
};
