#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ClientEventManager.h"
#include "battle/GameUtils/GameTexts.h"
#include "battle/GameUtils/TutorialSettings.h"
#include "battle/Presentation/IWarCamera.h"
#include "battle/Presentation/IWarHud.h"
#include "battle/WarSystem/BattleType.h"
#include "battle/WarSystem/Interfaces/IAttackController.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"
#include "battle/WarSystem/Interfaces/IMagicManager.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Interfaces/IQuickTipsInfos.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/TickManager.h"
#include "battle/WarSystem/WarContext.h"
#include "battle/WarSystem/WarItemList.h"
#include "battle/WarSystem/WarJudge/WarJudge.h"
#include "battle/WarSystem/WarResultType.h"
#include "battle/WarSystem/WarSceneRecord.h"
#include "battle/WarSystem/WarType.h"
#include "services/FSMBehaviour.h"

class IWarInputController;
class WarScene;

// The director of the battle scene "War": takes the battle chosen in WarInfos, runs the battle's
// state machine from the army selection to the end, resets and fills every battle manager from the
// battle's scene record, drives the registered managers through the hooks of each state, advances
// the tick routines and the tick clock while the battle plays, records the progress and stars of a
// won battle and finally leaves the scene for the campaign map, a restart or the next battle.
//
// It takes the installed battle managers when a battle starts and hands each of them the battle's
// context (WarContext): the other managers, the battlefield, the tick clock, the judge, the HUD and
// itself as the managers' IWarControl. The managers reach each other only through it; the context is
// emptied when the controller goes.
//
// One per loaded battle scene; the game shell reaches it through Instance(). Main thread only.
class WarManager : public FSMBehaviour, public IWarControl {
public:
    static constexpr float MIN_WAR_GOING_TO_END_DURATION = 4.0f;
    static constexpr const char* SCENE_NAME = "War";
    // The two players of a campaign battle.
    static constexpr std::int32_t LOCAL_PLAYER_ID = 0;
    static constexpr std::int32_t OPPONENT_PLAYER_ID = 1;
    // The army selection is shown once the battles launched directly are behind.
    static constexpr int FIRST_INDEX_WITH_ARMY_SELECTION = TutorialSettings::MAX_DIRECT_TO_LAUNCH_WAR_INDEX + 1;
    // Below this current battle index the tool buttons are hidden and a resumed app resumes the battle.
    static constexpr int FIRST_INDEX_WITH_TOOL_BUTTONS = TutorialSettings::UNLOCK_TOOLS_BTNS_WAR_INDEX;
    // The army selection preview looks at this column of the battlefield's middle row.
    static constexpr int PREVIEW_CAMERA_COL = 8;
    static constexpr const char* QUIT_BATTLE_CONFIRMATION_STR = GameTexts::QUIT_BATTLE_CONFIRMATION_STR;

    // The live controller, or null.
    static WarManager* Instance();

    // Unless a controller exists: the loading fade, then GoToWarScene. A battle whose scene record
    // is missing or invalid is refused with a logged error.
    static void OpenWarScene();
    // Unless a controller exists: clears all windows and loads "War".
    static void GoToWarScene();

    // --- called by the army selection window ---
    void TryToLoadWar();
    void LoadWar();
    // The local player's chosen army, also saved as the last choice. The opponent's arguments are
    // not used.
    void SetupCohorts(const std::string& playerWB, const std::vector<std::string>& playerTroopsList,
                      const std::vector<std::string>& playerStrategyList, const std::string& opponentWB,
                      const std::vector<std::string>& opponentTroopsList,
                      const std::vector<std::string>& opponentStrategyList);

    // --- called by the HUD ---
    void Pause() override;
    void Resume();
    void QuitWar();
    void Restart();
    // Nothing after the last campaign battle.
    void TryToGoToNextBattle();

    // Magic items can be used from the third campaign battle on.
    bool CheckMagicSystemIsEnabledInWar() const;

    // Take effect at the next broadcast; null is ignored.
    void RegistWarItem(std::shared_ptr<WarItem> item);
    void UnregistWarItem(std::shared_ptr<WarItem> item);

    // The back key: the quit confirmation where quitting is possible; always consumed.
    bool ProcessBackAction();
    // The application was suspended (true) or came back (false).
    void OnApplicationPause(bool paused);

    // --- state ---
    int CurWarIndex() const { return curWarIndex; }
    // The battle's context as its managers see it (the star conditions read it).
    const WarContext& Context() const { return *warContext; }
    int NextWarIndex() const { return nextWarIndex; }
    const std::string& SceneName() const { return mapName; }
    BattleType BType() const { return battleType; }
    WarType CurWarType() const { return warType; }
    int WarValue() const { return warValue; }
    bool EnableReinforce() const { return enableReinforce; }
    // The battle's scene record; null before the army selection read it or when it has none.
    const WarSceneRecord* CurBattleInfos() const { return curBattleInfos ? &*curBattleInfos : nullptr; }
    const WarSceneRecord::StageInfos* CurStageInfos() const { return curStageInfos ? &*curStageInfos : nullptr; }
    const std::shared_ptr<WarJudge>& CurWarJudge() const { return warJudge; }
    const std::shared_ptr<IWarHud>& UIWarWnd() const { return uiWarWnd; }
    const std::shared_ptr<WarScene>& CurWarScene() const { return curWarScene; }
    const std::shared_ptr<IWarCamera>& WarCam() const { return warCamera; }
    const std::shared_ptr<IPlayerManager>& PlayerMgr() const { return playerManager; }
    const std::shared_ptr<IAttackController>& AttackCtrl() const { return attackCtrl; }
    WarResultType WarResult() const { return warResultType; }
    // The first result stands; NONE is ignored.
    void SetWarResultType(WarResultType result) override;
    bool WarStarted() const override { return warStarted; }
    bool IsPlaying() const override { return State() == FSMState::WAR_PLAY; }
    bool IsSelectingCohorts() const override { return State() == FSMState::WAR_SELECT_COHORTS; }
    bool IsPausing() const { return State() == FSMState::WAR_PAUSE; }
    float TotalGoingToEndTime() const { return totalGoingToEndTime; }
    const QuickTipsList* QuickTips() const { return quickTipsList ? &*quickTipsList : nullptr; }
    bool IsApplyedDatasForSelectCohortSection() const { return isApplyedDatasForSelectCohortSection; }
    bool IsGoingToRestartScene() const { return isGoingToRestartScene; }
    const WarItemList& WarItems() const { return mWarItems; }

protected:
    void Awake() override;
    void OnDestroy() override;

    void InitFiniteStateMachine(FSMMachine::StateEventTable& stateEventDict) override;
    void InitStateFunc(FSMMachine::StateFuncTable& stateStartFuncDict, FSMMachine::StateFuncTable& stateUpdateFuncDict,
                       FSMMachine::StateFuncTable& stateEndFuncDict) override;
    FSMState GetInitFSMState() override;

private:
    // --- the states ---
    void OnSelectCohorts_Start();
    void OnSelectCohorts_Update();
    void OnSelectCohorts_End();
    void OnLoadLevel_Start();
    void OnLoadLevel_Update();
    void OnLoadLevel_End();
    void OnReady_Start();
    void OnReady_Update();
    void OnReady_End();
    void OnWaitToStart_Start();
    void OnWaitToStart_Update();
    void OnWaitToStart_End();
    void OnPlay_Start();
    void OnPlay_Update();
    void OnPlay_End();
    void OnPause_Start();
    void OnPause_Update();
    void OnPause_End();
    void OnGoingToEnd_Start();
    void OnGoingToEnd_Update();
    void OnGoingToEnd_End();
    void OnQuickTips_Start();
    void OnQuickTips_Update();
    void OnQuickTips_End();
    void OnResult_Start();
    void OnResult_Update();
    void OnResult_End();
    void OnEnd_Start();
    void OnNothing() {}

    void OnQuickTipsWndClosed(const std::any& arg);
    void FireWarStart();

    // Picks the kind of battle and its judge from the record.
    void ResetWarType();
    void UpdateCampaignStar();
    void RecordWonBattle();
    void PlaceCameraAfterBattle();
    static float FrameTime();

    // --- battle assembly and teardown (WarManagerAssembly.cpp) ---
    // The installed battle managers, taken once per battle.
    void TakeWarManagers();
    // The context's members from what the controller holds now.
    void RefreshWarContext();
    void HandOutWarContext();
    void CreateCampaignPlayerMgr();
    std::vector<std::string> GetAIItems() const;
    void ResetWarManagers();
    void ApplyWarDatasForSelectCohortSection();
    void ApplyWarDatas();
    void RegisterLocalTroopTypes(const WarSceneRecord& record);
    void DeployLocalTroops(const WarSceneRecord& record);
    void DeployLocalTroopsByDatas(std::int32_t playerId, bool isPlayer,
                                  const std::vector<WarSceneRecord::TroopGroup>& groups);
    void DeployLocalFormationsForSelectCohorts(const WarSceneRecord& record);
    void DeployLocalFormationsForSelectCohortsByDatas(const std::vector<WarSceneRecord::FormationPlacement>& entries,
                                                      std::int32_t playerId, bool isPlayer);
    bool IsIgnoreTroops(const WarSceneRecord::TroopGroup& group) const;
    void ClearWarDatas();
    void PutCameraOnCell(int row, int col);

    WarItemList mWarItems;

    int curWarIndex = -1;
    int nextWarIndex = 0;
    std::optional<WarSceneRecord::StageInfos> curStageInfos;
    std::optional<WarSceneRecord> curBattleInfos;
    std::string mapName;
    std::shared_ptr<IWarCamera> warCamera;
    std::shared_ptr<WarScene> curWarScene;
    BattleType battleType = BattleType::CAMPAIGN;
    WarType warType = WarType::NORMAL;
    int warValue = 0;
    std::shared_ptr<WarJudge> warJudge;
    bool enableReinforce = false;
    std::optional<QuickTipsList> quickTipsList;
    bool warObjManagerTaken = false;
    std::shared_ptr<TickManager> tickManager;
    std::shared_ptr<IPlayerManager> playerManager;
    std::shared_ptr<IAttackController> attackCtrl;
    std::shared_ptr<ITroopsManager> troopsManager;
    std::shared_ptr<IStrategyManager> strategyManager;
    std::shared_ptr<IWarBaseManager> warBaseManager;
    std::shared_ptr<IPlayerItemManager> playerItemManager;
    std::shared_ptr<IMagicManager> magicManager;
    std::shared_ptr<IBulletsManager> bulletsManager;
    std::shared_ptr<IWarInputController> inputController;
    // Shared with every manager; it names what the members above hold.
    std::shared_ptr<WarContext> warContext = std::make_shared<WarContext>();
    WarResultType warResultType = WarResultType::NONE;
    std::shared_ptr<IWarHud> uiWarWnd;
    bool isApplyedDatasForSelectCohortSection = false;
    float warStartTime = 0.0f;
    float totalGoingToEndTime = 0.0f;
    bool warStarted = false;
    bool isGoingToRestartScene = false;
    bool mOwnsInstance = false;
    bool mListensToQuickTips = false;
};
