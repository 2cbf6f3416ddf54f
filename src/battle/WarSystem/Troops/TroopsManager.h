#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/MFList.h"
#include "battle/PotencialField/PotencialMap.h"
#include "battle/WarSystem/Interfaces/ITroopAttackPattern.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/Troops/Troop.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "battle/WarSystem/WarType.h"
#include "battle/WarSystem/WarUtils.h"

class IAttackController;
class WarScene;

// The registry of all troops of a battle: loads the troop data and the attack-pattern template once,
// keeps the pool of Troop objects, deploys troops in blocks or one by one, runs every troop once per
// tick (resumable under the cell-change budget) and per frame, removes dead troops at the end of the
// tick, shuffles the per-tick order, and keeps the statistics the HUD, the opponent, the victory
// rules and the campaign stars read.
//
// Construction: `auto m = std::make_shared<TroopsManager>(); m->LoadDatas(); ITroopsManager::Install(m);`
// (LoadDatas also installs the attack pattern for the battlefield). Tests may instead hand the data
// in with SetTroopData / SetTroopAttackMap. The manager and its troops reach the battlefield, the
// clock, the controller and the other managers through its context. Each battle: the context,
// Reset, RegisterTroopType..., SetupMaxTroopsPerSide, ApplyWarDatas, the record's deployments,
// ReserveForDeployments, play, ClearAllTroops, Clear.
//
// Draws from the battle stream: ApplyWarDatas makes three full shuffles of 8 (the step lists);
// CreateAndDeployTroops draws 0..2 Range values; ShuffleInWarTroops two swaps per side list.
// Steady-state ticks allocate nothing. Main thread only.
class TroopsManager : public ITroopsManager {
public:
    static constexpr int FIRST_ALLOCATE_TROOP_INSTANCES_COUNT = 300;
    static constexpr int DEFAULT_ALLOCATE_TROOPS = 10;
    static constexpr int MAX_UNITS_PER_COLS = 8;
    static constexpr int MAX_RESERVED_TROOPS_PER_SIDE = 4096;
    static constexpr int BLOCK_COLS = 3;
    static constexpr const char* TROOP_DATA_PATH = "DB/TroopDatas/";
    static constexpr const char* TROOP_ATTACK_MAP_PATH = "DB/TroopDatas/AttackMap";
    // CreateTroop results.
    static constexpr int CREATE_TROOP_DONE = 0;
    static constexpr int CREATE_TROOP_AREA_NOT_OWN = 1;  // ErrorType::AREA_IS_OCCUPIED_BY_ENEMY
    static constexpr int CREATE_TROOP_NO_SPACE = 2;      // ErrorType::OVER_MAX_BATTLE_SPACE
    // A block with no cells, or a type without data: refused, never retried by the opponent (it
    // retries 1 and 2) and outside the command errors 3..8.
    static constexpr int CREATE_TROOP_INVALID_BLOCK = CREATE_TROOP_REFUSED;

    // Usage of one registered troop type in this battle.
    class TroopsUsageInfos {
    public:
        void DeployNewPlayerTroop() { ++PlayerActiveCount, ++PlayerFreeCount, ++PlayerUse; }
        void DeployNewOpponentTroop() { ++OpponentActiveCount, ++OpponentFreeCount, ++OpponentUse; }
        void DestroyPlayerTroop() { --PlayerActiveCount, --PlayerFreeCount; }
        void DestroyOpponentTroop() { --OpponentActiveCount, --OpponentFreeCount; }

        std::int32_t PlayerActiveCount = 0;
        std::int32_t PlayerFreeCount = 0;
        std::int32_t PlayerUse = 0;
        std::int32_t OpponentActiveCount = 0;
        std::int32_t OpponentFreeCount = 0;
        std::int32_t OpponentUse = 0;
    };

    TroopsManager();
    TroopsManager(const TroopsManager&) = delete;
    TroopsManager& operator=(const TroopsManager&) = delete;
    ~TroopsManager() override;

    // The installed manager when it is a TroopsManager, else null.
    static std::shared_ptr<TroopsManager> Installed();

    // --- game load ---

    // Reads "DB/TroopDatas/AttackMap" and the troop file of every catalogued type (a missing file
    // skips its type; a broken one is logged and skipped), and installs the attack pattern.
    void LoadDatas();
    std::shared_ptr<const TroopData> LoadTroopDataByType(TroopType type);
    // Tests and tools: data and template handed in directly (null data removes the type).
    void SetTroopData(TroopType type, std::shared_ptr<const TroopData> data);
    void SetTroopAttackMap(PotencialMap attackMap);
    const PotencialMap& TroopAttackMap() const { return troopAttackMap; }

    // --- battle life (ITroopsManager) ---

    void Reset() override;
    // A type without data is dropped with a logged error.
    void RegisterTroopType(TroopType type, bool isPlayer, std::int32_t playerId) override;
    void SetupMaxTroopsPerSide(std::int32_t max) override;
    void ApplyWarDatas() override;
    void ApplyTroopsResource();
    // The unit plate in its five colours and the reward sparkle.
    void RegisterWarMatForTroops();
    void RequestLoadResourcesForTroopType(TroopType type, const MFList<int>& playerIds);
    void ResetStatisticsDatas();
    void ResetTroopMovementCheckPointListSet();
    void AddWBAttrsAdditionToExitsTroops() override;
    // Troop instances, their unit objects and list room for as many troops as each side can field:
    // its battle space over the smallest space a unit takes, or the troops it has when that is more
    // (a side at most MAX_RESERVED_TROOPS_PER_SIDE). Units that take no space are left out: they are
    // the record's obstacles, and one deployed in play still finds the pools growing.
    void ReserveForDeployments() override;
    // The troops a side can have in play (dying ones included) by ReserveForDeployments' rule.
    int FieldableTroops(bool isPlayer) const;
    void ClearAllTroops() override;
    void Clear() override;

    // --- creation and deployment ---

    // A block around an entrance cell: 0 done, 1 the cell's area is not the side's (or a block that
    // cannot fit inside it), 2 not enough space, CREATE_TROOP_INVALID_BLOCK for a type without data or
    // no battlefield.
    int CreateTroop(std::int32_t playerId, bool isPlayer, TroopType type, int entranceRow, int entranceCol, int units,
                    bool ignoreSpace) override;
    // Into a given block: 0 done, 2 not enough space, CREATE_TROOP_INVALID_BLOCK for an empty or
    // inverted block, a type without data or no battlefield (nothing placed).
    int CreateTroop(std::int32_t playerId, bool isPlayer, TroopType type, int minEntranceRow, int maxEntranceRow,
                    int minEntranceCol, int maxEntranceCol, int units, bool ignoreSpace) override;
    // One unit with random first ticks; no space or area check. A type without data is logged.
    void CreateAndDeployTroops(std::int32_t playerId, bool isPlayer, TroopType type, int entranceRow,
                               int entranceCol) override;
    int DeployTroop(Troop& troop, int entranceRow, int entranceCol, std::int64_t expectedMoveTick,
                    std::int64_t expectedAttackTick, bool ignoreParticles);
    std::int32_t CreateNewTroopId();

    // --- per tick and per frame ---

    std::int32_t GetUpdatingPosTroopsCountAtTick(std::int64_t tick) const override;
    void IncrUpdatingPosTroopsAtTick(std::int64_t tick);
    void DecrUpdatingPosTroopsAtTick(std::int64_t tick);
    void DropUpdatingPosDataAtTick(std::int64_t tick) override;
    void SetCurUpdatedPosTroopsCountOnCurTick(std::int32_t count) override
    {
        curUpdatedPosTroopsCountOnCurTick = count;
    }
    std::int32_t CurUpdatedPosTroopsCountOnCurTick() const override { return curUpdatedPosTroopsCountOnCurTick; }
    void IncrCurUpdatedPosTroopsCountOnCurTick() { ++curUpdatedPosTroopsCountOnCurTick; }
    void PrepareToUpdatePerTick() override { troopIndexForUpdatingPerTick = 0; }
    bool UpdateTroops_OnTick(std::int64_t tick, std::int32_t curMaxLimitedUpdatedPosTroopsCount) override;
    void RegisterDyingTroop(Troop& troop);
    void ClearDyingTroops() override;
    // Nothing for a troop no longer in play.
    void DestroyTroop(Troop& troop);
    void ShuffleInWarTroops() override;
    void UpdateTroops_PerFrame();
    void WarUpdate_Update() override { UpdateTroops_PerFrame(); }
    void WarGoingToEnd_Update() override { UpdateTroops_PerFrame(); }
    void WarQuickTips_B_Update() override { UpdateTroops_PerFrame(); }
    void WarResult_Update() override { UpdateTroops_PerFrame(); }

    // --- movement candidates ---

    // The candidate steps toward a direction key (GetOrientationKey); empty for an unknown key.
    const MFList<WarUtils::WarPos>& GetMovementCheckPointList(std::int32_t key) const override;
    const MFList<WarUtils::WarPos>& EscapeCheckPoints(std::int32_t key) const;
    const MFList<WarUtils::WarPos>& EvacuationCheckPointList() const { return evacuationCheckPointList; }

    // --- pool ---

    void PrepareTroopInstances();
    void AllocateMoreTroopInstances();
    void AddTroopInstances(int count);
    Troop* BorrowTroopInstance();
    void ReturnTroopInstance(Troop& troop);
    int PooledTroopCount() const { return troopInstances.size; }

    // --- counts and queries ---

    std::int32_t PlayerTotalSpace() const override { return playerTotalSpace; }
    std::int32_t OpponentTotalSpace() const override { return opponentTotalSpace; }
    std::int32_t MaxBattleSpacePerSide() const override { return maxBattleSpacePerSide; }
    std::int32_t PlayerFreeTroopsCount() const override { return playerFreeTroopsCount; }
    std::int32_t OpponentFreeTroopsCount() const override { return opponentFreeTroopsCount; }
    std::int32_t PlayerActiveTroopsCount() const override { return playerActiveTroopsCount; }
    std::int32_t OpponentActiveTroopsCount() const override { return opponentActiveTroopsCount; }
    std::int32_t CurAIOpponentWaves() const override { return curAIOpponentWaves; }
    std::int32_t TotalAIOpponentWaves() const override { return totalAIOpponentWaves; }
    void IncreaseFreeTroopsCount(const Troop& troop);
    void DecreaseFreeTroopCount(const Troop& troop);
    // The troop in play with that id, else null.
    Troop* GetTroopById(std::int32_t id) const override;
    const TroopData* GetTroopDataByType(TroopType type) const override;
    std::shared_ptr<const TroopData> GetSharedTroopDataByType(TroopType type) const;
    // 0 (logged) for a type without data.
    std::int32_t GetBattleSpaceByTroopType(TroopType type) const override;
    bool CheckHaveEnoughBattleSpace(bool isPlayer, TroopType type, std::int32_t units) const override;
    std::int32_t GetFreeTroopsCountByTroopType(TroopType type, bool isPlayer) const override;
    std::int32_t GetActiveTroopsCountByTroopType(TroopType type, bool isPlayer) const override;
    std::int32_t IncreaseAIWaves() override;
    bool CheckIfOnlyUsedSpecialTroopByCamp(TroopType specialType, bool isPlayer) const override;
    void GetManOfMatchInfos(TroopType& troopType, bool& isPlayer) const override;
    const TroopsUsageInfos* GetUsageInfos(TroopType type) const;

    const MFList<TroopType>& TroopTypeList() const { return troopTypeList; }
    const MFList<TroopType>& PlayerTroopTypeList() const override { return playerTroopTypeList; }
    const MFList<TroopType>& OpponentTroopTypeList() const override { return opponentTroopTypeList; }
    const MFList<Troop*>& InWarPlayerTroops() const { return inWarPlayerTroops; }
    const MFList<Troop*>& InWarOpponentTroops() const { return inWarOpponentTroops; }
    const MFList<Troop*>& DyingTroops() const { return dyingTroopsList; }

    // --- what troops read of the battle (the context's) ---

    std::int64_t CurTick() const { return Context().CurTick(); }
    // Commander additions apply once the battle has started.
    bool WarStarted() const { return Context().WarStarted(); }
    // Reward effects show only while it plays.
    bool IsPlaying() const { return Context().IsPlaying(); }
    bool LocalPlayerIsPlayerSide() const { return Context().localPlayerIsPlayerSide; }
    // 0 without players.
    std::int32_t MainColorIdOf(std::int32_t playerId) const;
    // The frame's scaled battle time (glides and animation).
    float ScaledDeltaTime() const { return Context().ScaledDeltaTime(); }
    WarScene* CurWarScene() const { return Context().scene; }
    IAttackController& AttackController() const { return Context().Attack(); }

private:
    std::shared_ptr<const TroopData>* FindData(TroopType type);
    TroopsUsageInfos* UsageOf(TroopType type);
    const TroopsUsageInfos* UsageOf(TroopType type) const;
    void DestroyListFromLast(MFList<Troop*>& list);

    MFList<TroopType> troopTypeList;
    MFList<TroopType> playerTroopTypeList;
    MFList<TroopType> opponentTroopTypeList;
    MFList<Troop*> inWarPlayerTroops;
    MFList<Troop*> inWarOpponentTroops;
    std::int32_t troopIndexForUpdatingPerTick = 0;
    PotencialMap troopAttackMap;
    // Troops in play by id number (id - 10000000); null for ids not in play.
    std::vector<Troop*> troopsDict;
    MFList<Troop*> dyingTroopsList;
    std::map<TroopType, MFList<int>> troopTypeRefsPlayerIdDict;
    std::int32_t playerTotalSpace = 0;
    std::int32_t opponentTotalSpace = 0;
    std::int32_t playerFreeTroopsCount = 0;
    std::int32_t opponentFreeTroopsCount = 0;
    std::int32_t playerActiveTroopsCount = 0;
    std::int32_t opponentActiveTroopsCount = 0;
    std::map<TroopType, TroopsUsageInfos> troopsUsageDict;
    std::int32_t curAIOpponentWaves = 0;
    std::int32_t totalAIOpponentWaves = 0;
    // Planned cell changes per tick, sorted by tick; its capacity is kept, so ticks add no memory.
    std::vector<std::pair<std::int64_t, std::int32_t>> expectedUpdatingPosTroopsCountRefsTickDict;
    std::int32_t curUpdatedPosTroopsCountOnCurTick = 0;
    std::map<TroopType, std::shared_ptr<const TroopData>> troopDataDict;
    std::int32_t nextTroopId = 1;
    std::int32_t maxBattleSpacePerSide = 0;
    std::map<std::int32_t, MFList<WarUtils::WarPos>> movementCheckPointListDict;
    std::map<std::int32_t, MFList<WarUtils::WarPos>> escapeCheckPointListDict;
    MFList<WarUtils::WarPos> evacuationCheckPointList;
    MFList<WarUtils::WarPos> emptyCheckPoints;
    // Every troop made for this battle (owned); the pool and the lists point into it.
    std::vector<std::unique_ptr<Troop>> allTroops;
    MFList<Troop*> troopInstances;
};
