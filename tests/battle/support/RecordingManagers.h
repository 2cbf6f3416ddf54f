/*
 * Declares fakes that stand in for the battle's managers, profile and HUD. Most manager fakes
 * derive from one template that logs the state hooks, and add their own operations on top. Their
 * public fields are the test's side of the fake: some set what a query answers, others collect
 * what the battle passed in. All write to a log given at construction, so the order of calls
 * across different fakes can be compared. Clearing calls such as Reset and Clear only leave a log
 * entry and don't touch those fields.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/Presentation/IWarHud.h"
#include "battle/Presentation/IWarMatManager.h"
#include "battle/Presentation/IWarParticleManager.h"
#include "battle/WarSystem/Interfaces/IAttackController.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"
#include "battle/WarSystem/Interfaces/IMagicManager.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Interfaces/IQuickTipsInfos.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/Interfaces/IWarInputController.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/support/CallLog.h"

// Fakes of the battle's managers that write every call into one CallLog as "Name.Operation" (with
// the arguments that matter in parentheses). Hooks are written as "Name.Hook" while recordHooks is
// on.
template <class Base>
class RecordingHooks : public Base {
public:
    // The name becomes the prefix of each entry and must not contain a dot, because BattleRig
    // splits an entry at its first dot to recognise hooks.
    RecordingHooks(std::string name, std::shared_ptr<CallLog> log) : mName(std::move(name)), mLog(std::move(log)) {}

    // The hooks all go through Hook and do nothing else. Their texts start with "War", contain an
    // underscore and have no parentheses, which is the form that BattleRig::Operations filters
    // out; a new hook must keep to it.
    void WarReady_Enter() override { Hook("WarReady_Enter"); }
    void WarReady_Update() override { Hook("WarReady_Update"); }
    void WarReady_Exit() override { Hook("WarReady_Exit"); }
    void WarWaitToStart_Enter() override { Hook("WarWaitToStart_Enter"); }
    void WarWaitToStart_Update() override { Hook("WarWaitToStart_Update"); }
    void WarWaitToStart_Exit() override { Hook("WarWaitToStart_Exit"); }
    void WarUpdate_Enter() override { Hook("WarUpdate_Enter"); }
    void WarUpdate_Update() override { Hook("WarUpdate_Update"); }
    void WarUpdate_Exit() override { Hook("WarUpdate_Exit"); }
    void WarPause_Enter() override { Hook("WarPause_Enter"); }
    void WarPause_Update() override { Hook("WarPause_Update"); }
    void WarPause_Exit() override { Hook("WarPause_Exit"); }
    void WarGoingToEnd_Enter() override { Hook("WarGoingToEnd_Enter"); }
    void WarGoingToEnd_Update() override { Hook("WarGoingToEnd_Update"); }
    void WarGoingToEnd_Exit() override { Hook("WarGoingToEnd_Exit"); }
    void WarQuickTips_B_Enter() override { Hook("WarQuickTips_B_Enter"); }
    void WarQuickTips_B_Update() override { Hook("WarQuickTips_B_Update"); }
    void WarQuickTips_B_Exit() override { Hook("WarQuickTips_B_Exit"); }
    void WarResult_Enter() override { Hook("WarResult_Enter"); }
    void WarResult_Update() override { Hook("WarResult_Update"); }
    void WarResult_Exit() override { Hook("WarResult_Exit"); }
    void WarEnd_Enter() override { Hook("WarEnd_Enter"); }
    void WarEnd_Update() override { Hook("WarEnd_Update"); }
    void WarEnd_Exit() override { Hook("WarEnd_Exit"); }

    const std::string& Name() const { return mName; }
    // Read at each call, so it can be switched in the middle of a test. It affects hooks only;
    // operations are logged either way.
    bool recordHooks = true;

protected:
    // Const so that const queries can log as well: the pointer is const there, but the log behind
    // it is not.
    void Record(std::string_view call) const { mLog->Add(mName + "." + std::string(call)); }
    void Hook(std::string_view hook) const
    {
        if (recordHooks) Record(hook);
    }

private:
    std::string mName;
    std::shared_ptr<CallLog> mLog;
};

// The cell changes made at the current tick, shared by the formations and troops fakes like the
// real counter of the troops manager.
struct CellChangeCounter {
    // Neither fake sets it to 0 when a tick is prepared. It changes through
    // SetCurUpdatedPosTroopsCountOnCurTick, through the two update loops, or by the test's own
    // hand.
    std::int32_t count = 0;
};

// Simulates troops as a bare number to work through: troopsPerTick says how many there are,
// mResume how many are done. Deployed troops are only listed and don't change that number, so a
// test sets the two independently.
class RecordingTroopsManager : public RecordingHooks<ITroopsManager> {
public:
    RecordingTroopsManager(std::shared_ptr<CallLog> log, std::shared_ptr<CellChangeCounter> counter);

    // Only logged: deployed, draws and the update progress survive a reset, so a test can still
    // read them after the battle has started over.
    void Reset() override { Record("Reset"); }
    void RegisterTroopType(TroopType type, bool isPlayer, std::int32_t playerId) override;
    void SetupMaxTroopsPerSide(std::int32_t max) override;
    void ApplyWarDatas() override { Record("ApplyWarDatas"); }
    void CreateAndDeployTroops(std::int32_t playerId, bool isPlayer, TroopType type, int entranceRow,
                               int entranceCol) override;
    void AddWBAttrsAdditionToExitsTroops() override { Record("AddWBAttrsAdditionToExitsTroops"); }
    void ClearAllTroops() override { Record("ClearAllTroops"); }
    void Clear() override { Record("Clear"); }

    std::int32_t GetUpdatingPosTroopsCountAtTick(std::int64_t tick) const override;
    void SetCurUpdatedPosTroopsCountOnCurTick(std::int32_t count) override;
    // Has to run once before the update calls of a tick, not between them, or the troops already
    // done would be worked through again.
    void PrepareToUpdatePerTick() override;
    // Each troop of troopsPerTick makes one cell change; stops, as the real manager does, once the
    // counter has reached the limit with troops left.
    bool UpdateTroops_OnTick(std::int64_t tick, std::int32_t limit) override;
    void DropUpdatingPosDataAtTick(std::int64_t tick) override;
    void ClearDyingTroops() override { Record("ClearDyingTroops"); }
    void ShuffleInWarTroops() override { Record("ShuffleInWarTroops"); }

    // These three answer from the fields below and write nothing to the log, so asking often
    // doesn't clutter the expected calls.
    std::int32_t OpponentTotalSpace() const override { return opponentTotalSpace; }
    std::int32_t CurAIOpponentWaves() const override { return curAIOpponentWaves; }
    std::int32_t TotalAIOpponentWaves() const override { return totalAIOpponentWaves; }

    // Answers for GetUpdatingPosTroopsCountAtTick by tick. DropUpdatingPosDataAtTick is only
    // logged and removes nothing from it.
    std::map<std::int64_t, std::int32_t> updatingPosCounts;
    // With the default of 0 an update finishes in its first call and leaves the counter alone.
    int troopsPerTick = 0;
    std::int32_t opponentTotalSpace = 0;
    std::int32_t curAIOpponentWaves = 0;
    std::int32_t totalAIOpponentWaves = 0;
    // One deployment as the battle asked for it, including the player id that the log text lacks.
    struct Deployed {
        std::int32_t playerId;
        bool isPlayer;
        TroopType type;
        int row;
        int col;
    };
    // In call order and never cleared by the fake, so a second deployment in the same test is
    // appended to the first.
    std::vector<Deployed> deployed;
    // Each deployment draws one value from the battle stream, as a real one would.
    bool drawOnDeploy = false;
    // Filled only while drawOnDeploy is on. Entry n then belongs to deployment n, provided the
    // switch was on from the start; two runs from the same seed can be compared through it.
    std::vector<int> draws;

private:
    // Shared with the strategies fake, which adds to it as well. A test that builds the two by
    // hand must pass both the same object to see them use up one limit.
    std::shared_ptr<CellChangeCounter> mCounter;
    // The number of troops done since the last prepare. It survives a stopped update, which is
    // what lets the next call carry on instead of starting over.
    int mResume = 0;
};

// The formation side of the same simulation: it counts whole formations and adds their cell
// changes to the shared counter. Formations created through CreateStrategy only get an id and
// don't raise formationsPerTick.
class RecordingStrategyManager : public RecordingHooks<IStrategyManager> {
public:
    RecordingStrategyManager(std::shared_ptr<CallLog> log, std::shared_ptr<CellChangeCounter> counter);

    // Doesn't restart the ids, so formations made after a reset still get new ones.
    void Reset() override { Record("Reset"); }
    void ApplyWarDatas() override { Record("ApplyWarDatas"); }
    int CreateStrategy(std::int32_t playerId, bool isPlayer, StrategyType strategyType, int initRow, int initCol,
                       StrategyOrientation initOrientation, std::int32_t& strategyId) override;
    void DismissAllStrateiges() override { Record("DismissAllStrateiges"); }
    void Clear() override { Record("Clear"); }

    void PrepareToUpdatePerTick() override;
    // Each formation of formationsPerTick moves with cellChangesPerFormation troops.
    bool UpdateStrategyFSMMachine_PerTick(std::int64_t tick, std::int32_t limit) override;
    void RemoveExpiredStrategy(std::int64_t tick) override;

    int formationsPerTick = 0;
    // May be more than the limit: one formation then reaches it alone and each call handles just
    // one. With 0 a formation adds nothing, so the counter can't reach a positive limit through
    // formations.
    int cellChangesPerFormation = 1;

private:
    std::shared_ptr<CellChangeCounter> mCounter;
    // Separate from the progress of the troops fake: each side resumes on its own, and only the
    // counter is common.
    int mResume = 0;
    // Raised by one with each formation created, so ids stay unique for the life of this fake.
    std::int32_t mNextId = 20000000;
};

// Commander bases as plain numbers. No update or clearing call changes the counts, so a base falls
// only when the test lowers playerCount or opponentCount.
class RecordingWarBaseManager : public RecordingHooks<IWarBaseManager> {
public:
    explicit RecordingWarBaseManager(std::shared_ptr<CallLog> log) : RecordingHooks("WarBases", std::move(log)) {}

    void Reset() override { Record("Reset"); }
    void ResetWarBaseTypeList() override { Record("ResetWarBaseTypeList"); }
    void ApplyWarBaseResource() override { Record("ApplyWarBaseResource"); }
    // The scene record is ignored here and in the opponent's version, so the counts don't follow
    // the scene that is loaded.
    void SetupWarBases(const WarSceneRecord&) override { Record("SetupWarBases"); }
    void SetupOpponentWarBases(const WarSceneRecord&) override { Record("SetupOpponentWarBases"); }
    void ClearAllWarBase() override { Record("ClearAllWarBase"); }
    void Clear() override { Record("Clear"); }

    void UpdateWarBasePerTick(std::int64_t tick) override;
    void ClearDyingWarBase() override { Record("ClearDyingWarBase"); }

    std::int32_t PlayerWarBaseCount() const override { return playerCount; }
    std::int32_t OpponentWarBaseCount() const override { return opponentCount; }
    engine::Vector3 LastDeadWarBaseWorldPos() const override { return lastDeadPos; }
    std::optional<engine::Vector3> GetWarBaseWorldPosByPlayerId(std::int32_t playerId) const override;

    // Both sides start with one base, so a battle begins with neither side wiped out. Set one to 0
    // to play its defeat.
    std::int32_t playerCount = 1;
    std::int32_t opponentCount = 1;
    // What LastDeadWarBaseWorldPos returns, whether or not a base has fallen.
    engine::Vector3 lastDeadPos{3.0f, 4.0f, 0.0f};
};

class RecordingPlayerItemManager : public RecordingHooks<IPlayerItemManager> {
public:
    explicit RecordingPlayerItemManager(std::shared_ptr<CallLog> log) : RecordingHooks("PlayerItems", std::move(log)) {}

    // Leaves queued alone, as Clear does, so commands that a test queues before the battle resets
    // are still delivered afterwards.
    void Reset() override { Record("Reset"); }
    void ApplyWarDatas() override { Record("ApplyWarDatas"); }
    void Clear() override { Record("Clear"); }

    WarCommandRecordList GetItemNotificationsByTick() override;
    void ProcessItems(const WarCommandRecordList& records) override;
    void UpdatePlayerItems_OnTick(std::int64_t tick) override;
    // Has an underscore but doesn't start with "War", so it counts as an operation and stays in
    // the filtered log.
    void UpdatePlayerItemsUI_PerTick() override { Record("UpdatePlayerItemsUI_PerTick"); }

    // The test puts commands in here; the next GetItemNotificationsByTick takes them all and
    // leaves it empty.
    WarCommandRecordList queued;
};

// Adds no state of its own: the tick it is given appears in the log entry and nowhere else.
class RecordingMagicManager : public RecordingHooks<IMagicManager> {
public:
    explicit RecordingMagicManager(std::shared_ptr<CallLog> log) : RecordingHooks("Magic", std::move(log)) {}

    void Reset() override { Record("Reset"); }
    void ApplyWarDatas() override { Record("ApplyWarDatas"); }
    void Update_PerTick(std::int64_t tick) override;
};

class RecordingBulletsManager : public RecordingHooks<IBulletsManager> {
public:
    explicit RecordingBulletsManager(std::shared_ptr<CallLog> log) : RecordingHooks("Bullets", std::move(log)) {}

    void Reset() override { Record("Reset"); }
    void ApplyWarDatas() override { Record("ApplyWarDatas"); }
    void UpdateBulletsFSM_PerTick(std::int64_t tick) override;
    // This and the two clearing calls below have separate entries, so a test can tell which kind
    // of cleanup the battle used.
    void DestroyBullets() override { Record("DestroyBullets"); }
    void ClearAllBullets() override { Record("ClearAllBullets"); }
    void Clear() override { Record("Clear"); }
};

class RecordingWarInputController : public RecordingHooks<IWarInputController> {
public:
    explicit RecordingWarInputController(std::shared_ptr<CallLog> log) : RecordingHooks("Input", std::move(log)) {}

    void Reset() override { Record("Reset"); }
    void Clear() override { Record("Clear"); }
};

// Has only the hooks. As the battle makes these through a factory, the serial goes into the name,
// and "Attack#1" and "Attack#2" stay apart in the log.
class RecordingAttackController : public RecordingHooks<IAttackController> {
public:
    RecordingAttackController(std::shared_ptr<CallLog> log, int serial)
        : RecordingHooks("Attack#" + std::to_string(serial), std::move(log))
    {
    }
};

class RecordingWarMatManager : public RecordingHooks<IWarMatManager> {
public:
    explicit RecordingWarMatManager(std::shared_ptr<CallLog> log) : RecordingHooks("Mat", std::move(log)) {}

    void Reset() override { Record("Reset"); }
    void ApplyAllWarMat() override { Record("ApplyAllWarMat"); }
    void Clear() override { Record("Clear"); }
};

class RecordingWarParticleManager : public RecordingHooks<IWarParticleManager> {
public:
    explicit RecordingWarParticleManager(std::shared_ptr<CallLog> log) : RecordingHooks("Particles", std::move(log)) {}

    void Reset() override { Record("Reset"); }
    void ApplyWarDatas() override { Record("ApplyWarDatas"); }
    void Clear() override { Record("Clear"); }
};

// Keeps the players' settings so a test can see which army a battle used.
class RecordingPlayerManager : public IPlayerManager {
public:
    // The settings of one player as last set. The list items and the text itemString are filled by
    // different calls and aren't kept in step.
    struct Player {
        bool isPlayer = false;
        bool isAI = false;
        bool isControlled = false;
        // -1 until SetupColorForPlayer is called, which tells an unset group from group 0.
        int colorGroup = -1;
        TroopType warBaseType = TroopType::DEFAULT;
        std::vector<std::string> items;
        std::string itemString;
    };

    RecordingPlayerManager(std::shared_ptr<CallLog> log, int serial);

    // The local player is always id 0 here, whichever player was created as the controlled one.
    std::int32_t MyId() const override { return 0; }
    void CreateNewPlayer(std::int32_t playerId, bool isPlayer, bool isAI, bool isControlled) override;
    void SetupColorForPlayer(std::int32_t playerId, int group) override;
    void SetPlayerWBType(std::int32_t playerId, TroopType warBaseType) override;
    void SetPlayerItems(std::int32_t playerId, std::vector<std::string> items) override;
    void ResetPlayerItemsByItemString(std::int32_t playerId, const std::string& itemString) override;
    void ResetPlayerItems(std::int32_t playerId, const std::string& warBaseName, const std::vector<std::string>& troops,
                          const std::vector<std::string>& strategies) override;
    std::string GetItemString(std::int32_t playerId) const override;
    // Returns a copy of aiDatas, empty unless the test sets it, and isn't logged.
    std::optional<nlohmann::ordered_json> TryToGetAIDatas() const override { return aiDatas; }

    void ResetWarPlayersAndLoadAIDatas() override { Record("ResetWarPlayersAndLoadAIDatas"); }
    void PrepareAI(const WarSceneRecord*) override { Record("PrepareAI"); }
    void ProcessAIActionsPerTick() override { Record("ProcessAIActionsPerTick"); }
    // Only logged: players keeps its entries, so a test can check the army after the battle has
    // cleared its players.
    void ClearWarPlayers() override { Record("ClearWarPlayers"); }

    int Serial() const { return mSerial; }

    std::map<std::int32_t, Player> players;
    std::optional<nlohmann::ordered_json> aiDatas;

private:
    // Not the template's version: this fake derives from IPlayerManager directly, so it has no
    // hooks and no recordHooks switch, and builds its prefix from the serial.
    void Record(std::string_view call) const;

    std::shared_ptr<CallLog> mLog;
    int mSerial;
};

// The in-memory profile that also writes what the battle recorded.
class RecordingWarProfile : public MemoryWarProfile {
public:
    explicit RecordingWarProfile(std::shared_ptr<CallLog> log) : mLog(std::move(log)) {}

    bool SetPlayerCurBattle(int battleIndex) override;
    // Replaces the base version instead of extending it; levelPasses is where the result ends up.
    void SendLevelPass(int warIndex, const CampaignStarFlags& stars) override;
    void SetLastPlayerItems(const std::string& itemString) override;
    void SetCampaignStarByIndex(int campaignIndex, const CampaignStarFlags& value) override;
    // Ignores what the profile holds and answers from starAnswers, so a test decides each star
    // without having to play for it.
    bool TryToGetCampaignStar(CampaignStarType starType, const std::string& targetValue) const override;
    void ApplyNewCampaignStarInfos() override;

    // The answers of TryToGetCampaignStar by condition.
    std::map<CampaignStarType, bool> starAnswers;
    // The war index and stars of one SendLevelPass call, copied so that they stay valid after the
    // call.
    struct LevelPass {
        int warIndex;
        CampaignStarFlags stars;
    };
    // Oldest first; its size tells whether the battle reported a pass at all, and how often.
    std::vector<LevelPass> levelPasses;

private:
    std::shared_ptr<CallLog> mLog;
};

// "Tip" + n for every star above oldStar up to newStar.
class CountingQuickTipsInfos : public IQuickTipsInfos {
public:
    // Depends only on the two star counts, so a test can work out the expected tips without a tip
    // table.
    QuickTipsList GetQuickTipsAfterWarListByStar(int oldStar, int newStar) const override;
};

// A HUD that shows nothing: showing and hiding leave entries but no state, so what is visible has
// to be read from the order of the calls.
class RecordingWarHud : public IWarHud {
public:
    explicit RecordingWarHud(std::shared_ptr<CallLog> log) : mLog(std::move(log)) {}

    void Show() override { Record("Show"); }
    void Hide() override { Record("Hide"); }
    void AdjustUI() override { Record("AdjustUI"); }
    void SetupWarToolsBtns(BattleType, bool allButtonsLocked) override;
    void ShowWarInfosZone() override { Record("ShowWarInfosZone"); }
    void HideWarInfosZone() override { Record("HideWarInfosZone"); }
    void ShowWarStatusZone() override { Record("ShowWarStatusZone"); }
    void HideWarStatusZone() override { Record("HideWarStatusZone"); }
    void ShowCtrls() override { Record("ShowCtrls"); }
    void HideCtrls() override { Record("HideCtrls"); }
    void ShowCohortCtrls() override { Record("ShowCohortCtrls"); }
    void HideCohortCtrls() override { Record("HideCohortCtrls"); }
    void ShowMagicItemsCtrls() override { Record("ShowMagicItemsCtrls"); }
    void HideMagicItemsCtrls() override { Record("HideMagicItemsCtrls"); }
    void ShowWarPauseUI() override { Record("ShowWarPauseUI"); }
    void HideWarPauseUI() override { Record("HideWarPauseUI"); }
    void ShowMatchOverMsg() override { Record("ShowMatchOverMsg"); }
    void HideMatchOverMsg() override { Record("HideMatchOverMsg"); }
    void HideWarResult() override { Record("HideWarResult"); }
    void ShowWarResult(WarResultType resultType, bool canGoToNextBattle) override;
    void UpdateWarInfos() override { Record("UpdateWarInfos"); }

private:
    // The prefix has no serial. If the windows fake makes a second HUD, the entries of both look
    // the same, and only lastHud tells which is current.
    void Record(std::string_view call) const { mLog->Add("Hud." + std::string(call)); }

    std::shared_ptr<CallLog> mLog;
};
