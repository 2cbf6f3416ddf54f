#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "base/MFList.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Strategy/Strategy.h"
#include "battle/WarSystem/Strategy/StrategyData.h"
#include "battle/WarSystem/Strategy/StrategyServices.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/WarSceneRecord.h"

// The battle's formation manager: loads the formation data once, and per battle keeps the types
// the players may use, creates formations with their ids (20000000 + n, n from 0 each battle),
// keeps each camp's formations and the formations still waiting for troops, ticks and animates
// them, removes ended ones, dismisses on request and answers the command items, the troops, the
// campaign stars and the opponent.
//
// Construct it (optionally with the presentation hooks its formations call), LoadDatas once, and
// install it with IStrategyManager::Install. It and its formations reach the battlefield, the
// clock, the other managers and the object pool through the context the controller hands it
// (SetWarContext) before Reset; Reset registers the army selection's preview formations when the
// controller shows the selection. It owns its
// formations; other code names them by id (GetStrategyById answers a pointer to use at once).
// Steady-state ticks allocate nothing. Main thread only.
class StrategyManager : public IStrategyManager {
public:
    static constexpr std::int32_t STRATEGY_ID_BASE = 20000000;
    // Declared; no operation uses it.
    static constexpr std::int32_t UNUSED_STRATEGY_POS_ID = 65536;
    static constexpr const char* STRATEGY_DATA_PATH = StrategyData::STRATEGY_DATA_PATH;

    struct StrategyUsageInfos {
        std::int32_t PlayerUse = 0;
        std::int32_t OpponentUse = 0;
    };

    // No presentation hooks (headless).
    StrategyManager();
    // These hooks stay for every battle.
    explicit StrategyManager(StrategyServices services);
    ~StrategyManager() override;
    StrategyManager(const StrategyManager&) = delete;
    StrategyManager& operator=(const StrategyManager&) = delete;

    const StrategyServices& Services() const { return services; }

    // --- data ---
    // Every catalogued formation type's file; missing files are skipped, broken ones logged.
    void LoadDatas();
    // Adds or replaces one type's data (tests, tools).
    void SetStrategyData(StrategyData strategyData);
    const StrategyData* GetStrategyDataByType(StrategyType strategyType) const override;

    // --- battle life ---
    void Reset() override;
    void RegisterStrategyType(StrategyType strategyType, std::int32_t playerId) override;
    void RegisterStrategyTypeForCamp(StrategyType strategyType, std::int32_t playerId, bool isPlayer) override;
    // The army selection's preview formations (the record's "formations") register their types and
    // troop types for their camps; Reset does it for the running battle while it selects cohorts, so
    // it happens before the troops and formation managers apply their data.
    void RegisterPreviewStrategyTypes(const WarSceneRecord& record);
    void ApplyWarDatas() override;
    int CreateStrategy(std::int32_t playerId, bool isPlayer, StrategyType strategyType, int initRow, int initCol,
                       StrategyOrientation initOrientation, std::int32_t& strategyId) override;
    // The live formation, or null; use at once, never keep it.
    Strategy* GetStrategyById(std::int32_t strategyId) const;
    void Clear() override;

    // --- waiting formations ---
    bool RequestJoinStrategy(ITroop& troop) override;
    void ReleaseTroop(std::int32_t strategyId, ITroop& troop) override;
    // Adds the formation to its camp's waiting list of each of its troop types; types without a
    // waiting list in that camp are skipped (logged).
    void RegisterWaitingStrategy(Strategy& strategy);
    // Removes the first equal entry from each of those lists.
    void UnregisterWaitingStrategy(Strategy& strategy);
    // The camp's waiting list of a type; null when the camp has none.
    const MFList<Strategy*>* GetWaitingList(TroopType troopType, bool isPlayer) const;

    // --- ticks and frames ---
    void UpdateStrategies_PerFrame();
    void PrepareToUpdatePerTick() override;
    bool UpdateStrategyFSMMachine_PerTick(std::int64_t tick, std::int32_t curMaxLimitedUpdatedPosTroopsCount) override;
    void RemoveExpiredStrategy(std::int64_t tick) override;
    void RemoveStrategy(Strategy& strategy);
    void WarUpdate_Update() override { UpdateStrategies_PerFrame(); }
    void WarGoingToEnd_Update() override { UpdateStrategies_PerFrame(); }
    void WarQuickTips_B_Update() override { UpdateStrategies_PerFrame(); }
    void WarResult_Update() override { UpdateStrategies_PerFrame(); }

    // --- dismissal ---
    void DismissStrategies(std::int32_t playerId, bool isPlayer) override;
    void DismissStrategies(bool isPlayer) override;
    void DismissAllStrateiges() override;

    // --- by id, for the command items and the opponent ---
    std::optional<StrategyStatus> GetStrategyStatus(std::int32_t strategyId) const override;
    std::int32_t GetStrategyDemandTroopsCount(std::int32_t strategyId, TroopType troopType) const override;
    bool DetectStrategyCanFinishMassingAccordingFreeTroopsCount(std::int32_t strategyId) const override;
    bool DetectStrategyCanFinishMassingAccordingCMDPoints(std::int32_t strategyId,
                                                          int troopsUnitsPerGroup) const override;
    bool IsStrategyLiving(std::int32_t strategyId) const override;
    bool IsStrategyMassing(std::int32_t strategyId) const override;
    float GetStrategyNormalizedLive(std::int32_t strategyId) const override;
    TroopType DetectMissingFreeTroopsType(std::int32_t strategyId) const override;
    bool TryToMoveStrategy(std::int32_t strategyId, int row, int col) const override;
    void MoveStrategy(std::int32_t strategyId, int row, int col) override;
    bool TryToDismissStrategy(std::int32_t strategyId) const override;
    void DismissStrategy(std::int32_t strategyId) override;
    void StartStrategyBeControlledByPlayer(std::int32_t strategyId) override;
    void EndStrategyBeControlledByPlayer(std::int32_t strategyId) override;

    // --- campaign stars ---
    bool CheckIfDidNoUseFormationByCamp(bool isPlayer) const override;
    bool CheckIfOnlyUsedSpecialFormationByCamp(StrategyType specialType, bool isPlayer) const override;

    // --- state ---
    const MFList<Strategy*>& PlayerStrategyList() const { return playerStrategyList; }
    const MFList<Strategy*>& OpponentStrategyList() const { return opponentStrategyList; }
    const MFList<StrategyType>& StrategyTypeList() const { return strategyTypeList; }
    // The players that may use a registered type; null for a type not registered.
    const MFList<std::int32_t>* GetPlayersOfStrategyType(StrategyType strategyType) const;
    std::optional<StrategyUsageInfos> GetUsageInfos(StrategyType strategyType) const;
    std::int32_t NextStrategyId() const { return nextStrategyId; }
    int StrategyIndexForUpdatingPerTick() const { return strategyIndexForUpdatingPerTick; }
    int StrategyCount() const { return static_cast<int>(strategyDict.size()); }

private:
    using WaitingDict = std::map<TroopType, MFList<Strategy*>>;

    void LoadStrategyDatas();
    void ApplyStrategyWaitingDict();
    void ApplyStrategyResource();
    // Logs the registered types whose troop types a camp of their players did not register.
    void CheckStrategyTroopTypesRegistered() const;
    void RegisterWaitingStrategy(WaitingDict& targetDict, Strategy& strategy);
    void UnregisterWaitingStrategy(WaitingDict& targetDict, Strategy& strategy);
    static bool IsTroopTypeInList(const MFList<TroopType>& list, TroopType troopType);
    const MFList<TroopType>& CampTroopTypes(bool isPlayer) const;
    std::optional<bool> CampOfPlayer(std::int32_t playerId) const;
    Strategy* StrategyAt(int position) const;
    MFList<Strategy*>& CampList(bool isPlayer) { return isPlayer ? playerStrategyList : opponentStrategyList; }
    void DismissInList(MFList<Strategy*>& list, std::optional<std::int32_t> playerId);
    void DestroyAll();

    StrategyServices services;

    MFList<Strategy*> playerStrategyList;
    WaitingDict playerWaitingStrategysDict;
    MFList<Strategy*> opponentStrategyList;
    WaitingDict opponentWaitingStrategyDict;
    // Made and cleared with each battle; nothing adds to it.
    MFList<int> strategyCMDInfos;
    // Owns the live formations.
    std::map<std::int32_t, std::unique_ptr<Strategy>> strategyDict;
    std::map<StrategyType, StrategyData> strategyDatasDict;
    MFList<StrategyType> strategyTypeList;
    std::map<StrategyType, MFList<std::int32_t>> strategyTypeRefsPlayerIdDict;
    std::map<StrategyType, StrategyUsageInfos> strategyUseInfosDict;
    // Camps learned from registrations and creations, for the set-up check.
    std::map<std::int32_t, bool> playerCampDict;
    std::int32_t nextStrategyId = 0;
    int strategyIndexForUpdatingPerTick = 0;
};
