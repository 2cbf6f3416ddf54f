#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/MFList.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/WarBase/WarBase.h"
#include "battle/WarSystem/WarBase/WarBaseData.h"

class IPlayerManager;

// The commanders of a battle: loads the commander data once at game load, places and creates one
// commander per player at set-up (player side first, positions shuffled per side), updates them
// every tick and frame in creation order, removes dead ones with their players at the end of the
// tick (keeping the order of the rest) and answers lookups by id, player and side.
//
// A commander type without data never crashes a battle: CheckWarBaseTypesForCurWar names the
// missing types so the battle refuses to open, and set-up skips such a player with an error.
//
// Construction: `WarBaseManager::Instance()` (created on first use, lives for the run;
// `ResetInstance` drops it), installed with `IWarBaseManager::Install(WarBaseManager::Instance())`.
// The players, the battlefield, the clock, the attack rules and the object pool come from the
// context the controller hands it (SetWarContext); its commanders keep that context.
// Main thread only.
class WarBaseManager : public IWarBaseManager {
public:
    static constexpr const char* WAR_BASE_DATA_PATH = WarBaseData::WAR_BASE_DATA_PATH;
    static constexpr std::int32_t FIRST_WAR_BASE_ID = 50001;
    static constexpr const char* PLAYER_POS_LIST_KEY = "playerPosList";
    static constexpr const char* PLAYER_COL_KEY = "playerCol";
    static constexpr const char* OPPONENT_POS_LIST_KEY = "opponentPosList";
    static constexpr const char* OPPONENT_COL_KEY = "opponentCol";

    static std::shared_ptr<WarBaseManager> Instance();
    static void ResetInstance();

    WarBaseManager();

    // --- data ---
    // Every catalogued commander type's file; a missing file is skipped, a broken one logged.
    void LoadDatas() override;
    // One type's data given in code (tests, tools); replaces a loaded one.
    void SetWarBaseData(WarBaseData data);
    std::shared_ptr<const WarBaseData> GetWarBaseDataByType(TroopType troopType) const override;

    // --- battle life ---
    void Reset() override;
    void ResetWarBaseTypeList() override;
    void ApplyWarBaseResource() override;
    void ApplyWarDatas() { ApplyWarBaseResource(); }
    std::optional<std::string> CheckWarBaseTypesForCurWar() const override;
    void SetupWarBases(const WarSceneRecord& sceneInfos) override;
    void SetupOpponentWarBases(const WarSceneRecord& sceneInfos) override;
    // The n cells of one side: the listed pairs of posListKey first, the rest spread over the
    // playable rows on column colKey; then one full shuffle.
    void InitWarBasePos(MFList<WarUtils::WarPos>& targetPosList, const WarSceneRecord& sceneInfos, int playerCount,
                        const char* posListKey, const char* colKey) const;
    void InstantiateWarBases(std::int32_t startId, int playerCount, bool isPlayer,
                             const MFList<WarUtils::WarPos>& posList);
    void ClearAllWarBase() override;
    void Clear() override;

    // --- the tick and the frame ---
    void UpdateWarBasePerTick(std::int64_t tick) override;
    void UpdateWarBase_PerFrame() override;
    void WarUpdate_Update() override { UpdateWarBase_PerFrame(); }
    void WarGoingToEnd_Update() override { UpdateWarBase_PerFrame(); }
    void WarQuickTips_B_Update() override { UpdateWarBase_PerFrame(); }
    void WarResult_Update() override { UpdateWarBase_PerFrame(); }
    // Each side from its last commander to its first: a dying one ends with its player.
    void ClearDyingWarBase() override;
    void OnWarBaseEnded(const std::shared_ptr<WarBase>& warBase);
    void DestroyWarBase(const std::shared_ptr<WarBase>& warBase);

    // --- lookups ---
    std::shared_ptr<IWarBase> GetWarBaseById(std::int32_t id) const override;
    std::shared_ptr<IWarBase> GetWarBaseByPlayerId(std::int32_t playerId) const override;
    std::shared_ptr<IWarBase> GetActiveWarBaseByCamp(bool isPlayer) const override;
    void KillWarBaseByCamp(bool isPlayer) override;
    bool SetupWarBaseMoveTarget(std::int32_t warBaseId, WarUtils::WarPos cell) override;
    std::optional<float> GetWarBaseNormalizedLive(std::int32_t warBaseId) const override;
    // The commander itself (tests, tools); null when none.
    std::shared_ptr<WarBase> FindWarBase(std::int32_t id) const;
    // Without a handle copy (the attack lookup); null when none. Use at once.
    WarBase* FindWarBaseRaw(std::int32_t id) const;

    std::int32_t PlayerWarBaseCount() const override { return mPlayerWarBaseList.size; }
    std::int32_t OpponentWarBaseCount() const override { return mOpponentWarBaseList.size; }
    engine::Vector3 LastDeadWarBaseWorldPos() const override { return LAST_DEAD_WARBASE_WORLD_POS; }
    std::optional<engine::Vector3> GetWarBaseWorldPosByPlayerId(std::int32_t playerId) const override;

    const MFList<std::shared_ptr<WarBase>>& WarBaseList() const { return mWarBaseList; }
    const MFList<std::shared_ptr<WarBase>>& PlayerWarBaseList() const { return mPlayerWarBaseList; }
    const MFList<std::shared_ptr<WarBase>>& OpponentWarBaseList() const { return mOpponentWarBaseList; }
    const MFList<TroopType>& PlayerWarBaseTypeList() const { return mPlayerWarBaseTypeList; }
    const MFList<TroopType>& OpponentWarBaseTypeList() const { return mOpponentWarBaseTypeList; }
    const MFList<TroopType>& WarBaseTypeList() const { return mWarBaseTypeList; }

    // Where the last commander died (the battle's end moves the camera there).
    static engine::Vector3 LAST_DEAD_WARBASE_WORLD_POS;

private:
    IPlayerManager* Players() const { return Context().players; }
    void AddWarBaseTypes(bool isPlayer, MFList<TroopType>& list) const;

    std::map<std::int32_t, std::shared_ptr<WarBase>> mWarBaseDict;
    std::map<std::int32_t, std::shared_ptr<WarBase>> mWarBaseRefsPlayerIdDict;
    MFList<std::shared_ptr<WarBase>> mWarBaseList;
    MFList<std::shared_ptr<WarBase>> mPlayerWarBaseList;
    MFList<std::shared_ptr<WarBase>> mOpponentWarBaseList;
    std::map<TroopType, std::shared_ptr<const WarBaseData>> mWarBaseDataDict;
    MFList<TroopType> mPlayerWarBaseTypeList;
    MFList<TroopType> mOpponentWarBaseTypeList;
    MFList<TroopType> mWarBaseTypeList;
};
