#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/Strategy/StrategyOrientation.h"
#include "battle/WarSystem/Strategy/StrategyType.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/WarItem.h"
#include "battle/WarSystem/WarUtils.h"

class ITroop;
class StrategyData;

// The formation manager as the battle controller, the tick pipeline, the troops and the command
// items reach it. A registered battle manager (its per-frame hooks animate the formations).
// Formations are named by their ids here; no formation pointer leaves the manager. The operations
// below the pipeline's own have null bodies, so fakes need not implement them.
class IStrategyManager : public WarItem {
public:
    // Why CreateStrategy refused; never 1 or 2 (the opponent retries those) nor an ErrorType 3..8.
    static constexpr int CREATE_OK = 0;
    static constexpr int CREATE_NOT_AVAILABLE = -1;
    static constexpr int CREATE_TYPE_NOT_LOADED = 101;
    static constexpr int CREATE_TYPE_NOT_REGISTERED = 102;
    static constexpr int CREATE_NO_BATTLEFIELD = 103;
    static constexpr int CREATE_OUT_OF_IDS = 104;

    static std::shared_ptr<IStrategyManager> Instance();
    static void Install(std::shared_ptr<IStrategyManager> manager);

    virtual void Reset() = 0;
    virtual void ApplyWarDatas() = 0;
    // 0 with the new formation's id on success; non-zero, strategyId -1 and no formation otherwise.
    virtual int CreateStrategy(std::int32_t playerId, bool isPlayer, StrategyType strategyType, int initRow,
                               int initCol, StrategyOrientation initOrientation, std::int32_t& strategyId) = 0;
    virtual void DismissAllStrateiges() = 0;
    virtual void Clear() = 0;

    // The resume position of UpdateStrategyFSMMachine_PerTick back to the first formation.
    virtual void PrepareToUpdatePerTick() = 0;
    // Resumable: false when it stopped at the cell-change limit with formations left.
    virtual bool UpdateStrategyFSMMachine_PerTick(std::int64_t tick,
                                                  std::int32_t curMaxLimitedUpdatedPosTroopsCount) = 0;
    virtual void RemoveExpiredStrategy(std::int64_t tick) = 0;

    // --- battle set-up ---
    // The type may be used in this battle by that player (formation cards, preview formations).
    virtual void RegisterStrategyType(StrategyType, std::int32_t) {}
    // A preview formation's type: registers the type and its troop types for the camp, so that it
    // must run before the troops and formation managers apply their data.
    virtual void RegisterStrategyTypeForCamp(StrategyType, std::int32_t, bool) {}
    // The loaded data of a type; null when it has none.
    virtual const StrategyData* GetStrategyDataByType(StrategyType) const { return nullptr; }

    // --- asked by the troops ---
    // A free troop asks to join a waiting formation of its camp and type; true when one took it.
    virtual bool RequestJoinStrategy(ITroop&) { return false; }
    // A troop dying or knocked back leaves the formation holding it (nothing for another id).
    virtual void ReleaseTroop(std::int32_t, ITroop&) {}

    // What the computer opponent reads of one formation, as a value taken at the call.
    struct StrategyStatus {
        WarUtils::WarPos cell;
        // The cell last given to a move.
        WarUtils::WarPos moveTarget;
        bool isEnd = false;
        bool isMassing = false;
        bool isStanding = false;
        // Moving, and the move began more than two of its steps ago.
        bool isMovingLongTime = false;
        std::int32_t handlingTroopsCount = 0;
    };

    // --- the command items and the opponent, by formation id (an unknown id answers the default) ---
    // None for an unknown id; an ended formation answers (isEnd) until the tick removes it.
    virtual std::optional<StrategyStatus> GetStrategyStatus(std::int32_t) const { return std::nullopt; }
    // Troops of the type it still waits for while massing; 0 otherwise.
    virtual std::int32_t GetStrategyDemandTroopsCount(std::int32_t, TroopType) const { return 0; }
    // True unless it is massing and a missing type has no free troop on its side.
    virtual bool DetectStrategyCanFinishMassingAccordingFreeTroopsCount(std::int32_t) const { return true; }
    // True unless it is massing and its side cannot pay the troops it misses in whole groups.
    virtual bool DetectStrategyCanFinishMassingAccordingCMDPoints(std::int32_t, int) const { return true; }
    // The formation exists and has not ended.
    virtual bool IsStrategyLiving(std::int32_t) const { return false; }
    virtual bool IsStrategyMassing(std::int32_t) const { return false; }
    virtual float GetStrategyNormalizedLive(std::int32_t) const { return 0.0f; }
    virtual TroopType DetectMissingFreeTroopsType(std::int32_t) const { return TroopType::DEFAULT; }
    virtual bool TryToMoveStrategy(std::int32_t, int, int) const { return false; }
    virtual void MoveStrategy(std::int32_t, int, int) {}
    virtual bool TryToDismissStrategy(std::int32_t) const { return false; }
    virtual void DismissStrategy(std::int32_t) {}
    virtual void StartStrategyBeControlledByPlayer(std::int32_t) {}
    virtual void EndStrategyBeControlledByPlayer(std::int32_t) {}
    virtual void DismissStrategies(std::int32_t, bool) {}
    virtual void DismissStrategies(bool) {}

    // --- the campaign stars ---
    virtual bool CheckIfDidNoUseFormationByCamp(bool) const { return true; }
    virtual bool CheckIfOnlyUsedSpecialFormationByCamp(StrategyType, bool) const { return false; }
};

// No formations: creation is refused, every tick finishes at once.
class NullStrategyManager : public IStrategyManager {
public:
    static constexpr int NOT_AVAILABLE = CREATE_NOT_AVAILABLE;

    void Reset() override {}
    void ApplyWarDatas() override {}
    int CreateStrategy(std::int32_t, bool, StrategyType, int, int, StrategyOrientation,
                       std::int32_t& strategyId) override
    {
        strategyId = -1;
        return NOT_AVAILABLE;
    }
    void DismissAllStrateiges() override {}
    void Clear() override {}

    void PrepareToUpdatePerTick() override {}
    bool UpdateStrategyFSMMachine_PerTick(std::int64_t, std::int32_t) override { return true; }
    void RemoveExpiredStrategy(std::int64_t) override {}
};

inline std::shared_ptr<IStrategyManager> IStrategyManager::Instance()
{
    return InterfaceSlot<IStrategyManager, NullStrategyManager>::Get();
}

inline void IStrategyManager::Install(std::shared_ptr<IStrategyManager> manager)
{
    InterfaceSlot<IStrategyManager, NullStrategyManager>::Install(std::move(manager));
}
