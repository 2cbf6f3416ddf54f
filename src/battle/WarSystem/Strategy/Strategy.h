#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "base/FSMState.h"
#include "base/MFList.h"
#include "battle/WarSystem/FSMMachine_TM.h"
#include "battle/WarSystem/Input/MoveController.h"
#include "battle/WarSystem/Input/TargetLineController.h"
#include "battle/WarSystem/Interfaces/ITroop.h"
#include "battle/WarSystem/Strategy/StrategyData.h"
#include "battle/WarSystem/Strategy/StrategyOrientation.h"
#include "battle/WarSystem/Strategy/StrategyServices.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"
#include "battle/WarSystem/WarContext.h"
#include "battle/WarSystem/WarMatType.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"

class StrategyManager;

// One formation on the battlefield: troops of one side bound to the slots of its type's slot map
// around a centre cell. It masses (gathers troops into its slots), then stands with its bonus
// granted, moves cell by cell in eight directions on order, and dissolves when it holds too few
// troops or is dismissed. Held troops take no movement decisions of their own: the formation sets
// their steps tick by tick (they still attack by themselves).
//
// Made, ticked and removed only by StrategyManager, which owns it; others name it by its id.
// Held troops are kept as pointers together with their ids and are checked (id and holder) before
// each use, so a troop that left without telling the formation is dropped, never driven. The
// object does not move in memory (its state machine is bound to it). Main thread only.
class Strategy {
public:
    static constexpr int AUDIO_LEVEL = 2;
    static constexpr float HALF_BG_WIDTH = 0.25f;
    static constexpr std::int32_t TARGET_LINE_COLOR_ID = -7;

    using WarPos = WarUtils::WarPos;
    using TroopBgType = ITroop::TroopBgType;

    // Per troop type, while massing.
    struct MassingTroopsInfos {
        // Distance of the farthest assigned troop of the type from its slot; -1 when none.
        std::int32_t FarestTroopDistance = -1;
        // That troop, by id (checked before use: still held, same type); -1 when none.
        std::int32_t FarestTroopId = -1;
        // Position in the type's slot list from which free slots are searched.
        std::int32_t SearchingIndex = 0;
        std::int32_t expectedTroopsCount = 0;
        std::int32_t curTroopsCount = 0;

        MassingTroopsInfos() = default;
        explicit MassingTroopsInfos(std::int32_t expected) : expectedTroopsCount(expected) {}
        void Reset()
        {
            FarestTroopDistance = -1;
            FarestTroopId = -1;
            SearchingIndex = 0;
        }
        bool IsFull() const { return curTroopsCount >= expectedTroopsCount; }
        std::int32_t DemandTroopsCount() const { return expectedTroopsCount - curTroopsCount; }
        void IncrTroopsCount() { ++curTroopsCount; }
        void DecrTroopsCount() { --curTroopsCount; }
    };

    // A held troop with its massing bookkeeping (slot and standing mark live only while massing).
    struct HandledTroop {
        ITroop* troop = nullptr;
        std::int32_t troopId = -1;
        TroopType type = TroopType::DEFAULT;
        // Fill-order position of its slot; -1 once massing is over.
        std::int32_t posIndex = -1;
        WarPos bookPos;
        bool standing = false;
    };

    // One bar of the outline, in the formation object's frame.
    struct BgBar {
        engine::Ref<engine::GameObject> obj;
        // Midpoint relative to the initial centre's world position, at the bar depth.
        engine::Vector3 localPos;
        // About the view axis, counter-clockwise from up.
        float angle = 0.0f;
        float length = 0.0f;
        WarMatType mat = WarMatType::BG_STRATEGY_FLASH_MAT;
    };

    // Creates the formation and starts massing: troops already standing free on its slots join
    // at once. The centre is moved inward so the map's rectangle lies on the playable field.
    Strategy(StrategyManager& manager, std::int32_t sid, std::int32_t playerId, bool isPlayer, const StrategyData& data,
             int initRow, int initCol, StrategyOrientation initOrientation,
             engine::Ref<engine::GameObject> strategyObj);
    ~Strategy();
    Strategy(const Strategy&) = delete;
    Strategy& operator=(const Strategy&) = delete;

    // --- properties ---
    std::int32_t StrategyId() const { return strategyId; }
    std::int32_t PlayerId() const { return playerId; }
    bool IsPlayer() const { return isPlayer; }
    bool IsControlled() const { return isControlled; }
    const StrategyData& Data() const { return data; }
    // The data's first troop type; DEFAULT when it lists none.
    TroopType MainTroopType() const;
    int CurRow() const { return curRow; }
    int CurCol() const { return curCol; }
    int StrategyRows() const { return strategyRows; }
    int StrategyCols() const { return strategyCols; }
    WarPos MoveTargetPos() const { return moveTargetPos; }
    WarPos MoveOffset() const { return moveOffset; }
    int HandlingTroopsCount() const { return handledTroops.size; }
    // Troops standing in their slots while massing; 0 afterwards.
    int CurMassingStandByTroopsCount() const;
    int MassingFinishedCount() const { return data.MassingFinishedCount; }
    // Standing (massing) or held troops over MassingFinishedCount, clamped to 0..1.
    float NormalizedLive() const;
    FSMState State() const;
    bool IsEnd() const { return State() == FSMState::STRATEGY_END; }
    bool IsStanding() const { return State() == FSMState::STRATEGY_DEFENCE; }
    bool IsMassing() const { return State() == FSMState::STRATEGY_MASSING; }
    bool IsMoving() const { return State() == FSMState::STRATEGY_MOVING; }
    // Moving for more than two steps' time.
    bool IsMovingLongTime() const;
    StrategyOrientation Orientation() const { return strategyOrientation; }
    StrategyOrientation TargetOrientation() const { return targetOrientation; }
    StrategyOrientation MovingOrientation() const { return movingOrientation; }
    std::int64_t CurTicksPerGrid() const { return curTicksPerGrid; }
    std::int64_t HalfUsedTicks() const { return halfUsedTicks; }
    std::int64_t NextUpdateMovementTick() const { return nextUpdateMovementTick; }
    std::int64_t NextUpdatePosTick() const { return nextUpdatePosTick; }
    std::int64_t StartMoveTick() const { return startMoveTick; }
    bool IsMassingMoreTroops() const { return isMassingMoreTroops; }
    bool IsBeingControlledByPlayer() const { return isBeingControlledByPlayer; }
    // The bonus granted now to the type (zero while massing and for other types).
    TroopAttribute CurTroopAttrAdd(TroopType troopType) const;
    const MFList<HandledTroop>& HandledTroops() const { return handledTroops; }
    bool HoldsTroop(std::int32_t troopId) const { return IndexOfTroop(troopId) >= 0; }
    // Massing only: the cell of the troop's slot, and whether it stands there.
    std::optional<WarPos> BookedPosOf(std::int32_t troopId) const;
    bool IsStandingInSlot(std::int32_t troopId) const;
    // Massing only; null for a type the formation does not take or after massing.
    const MassingTroopsInfos* GetMassingTroopsInfos(TroopType troopType) const;
    engine::Transform* StrategyTrans() const { return strategyTrans.Get(); }
    const MoveController* MoveCtrl() const { return moveCtrl.get(); }
    const TargetLineController* TargetLineCtrl() const { return targetLineCtrl.get(); }
    const MFList<BgBar>& BgBars() const { return bgObjsList; }

    // --- orders ---
    // Orders the centre to a cell; ignored without troops or while massing or ended.
    void Move(int targetRow, int targetCol);
    // The order would be taken and is not a stand-still order to a standing formation.
    bool TryToMove(int targetRow, int targetCol) const;
    // Dissolves the formation (every state but the end); false when already ended.
    bool Dismiss();
    bool TryToDismiss() const;
    // A free troop of the formation's side and of one of its types asks to join while massing.
    bool RequestJoin(ITroop& troop);
    // Releases the troop when the formation holds it; otherwise nothing.
    void ReleaseTroop(ITroop& troop);
    void StartBeControlledByPlayer();
    void EndBeControlledByPlayer();

    // --- queries of the computer opponent and the command items ---
    bool DetectStrategyCanFinishMassingAccordingFreeTroopsCount() const;
    TroopType DetectMissingFreeTroopsType() const;
    // Each missing type is bought in whole groups of troopsUnitsPerGroup; below 1, a type costs
    // nothing (there is no group to round to).
    bool DetectStrategyCanFinishMassingAccordingCMDPoints(int troopsUnitsPerGroup) const;
    int GetDemandTroopsCountByTroopType(TroopType troopType) const;

    // --- life ---
    void Update_PerTick(std::int64_t tick);
    void Update_PreFrame();
    // Drops the target line, empties the troop list (releasing any troop still held), ends player
    // control, returns the scene objects and drops the machine.
    void Destroy();
    void SetCurPos(int row, int col);
    // The signs of target - current.
    static WarPos CalStepOffset(WarPos curPos, WarPos targetPos);
    // The direction of a move order by its offset: mostly vertical gives UP or DOWN, otherwise
    // (ties included) LEFT or RIGHT.
    static StrategyOrientation CalTargetOrientation(WarPos offset);

private:
    // The manager's context: the battlefield, the clock, the other managers and the object pool.
    const WarContext& Context() const;

    // --- creation (Strategy.cpp) ---
    void InitCurTroopAttrAddDict();
    void ResetStrategyRect();
    void AdjustStrategyPos();
    static const FSMTableOf<Strategy>& MachineTable();
    void InitFSMMachine();

    // --- massing (StrategyMassing.cpp) ---
    void OnMassing_Start();
    void InitMassingTroopInfos();
    void GetAllTroopsInStrategyPos();
    void AddHandledTroop(std::int32_t posIndex, WarPos pos, ITroop& troop);
    void OnMassing_Update() {}
    void OnMassing_Update_PerTick(std::int64_t tick);
    void AdjustMassingTroopPos(std::int64_t now);
    void AddNormalAttrToAllTroops();
    void ResetAllTroopsNextAttackTick(std::int64_t tick);
    void OnMassing_End();
    void ClearAllMassingDatas();
    MassingTroopsInfos* MassingInfos(TroopType troopType);
    void MarkStanding(HandledTroop& handled);

    // --- standing and moving (StrategyMovement.cpp) ---
    void OnDefence_Start();
    void StartDefenceTacticalOperation(std::int64_t tick);
    void OnDefence_Update() {}
    void OnDefence_Update_PerTick(std::int64_t tick);
    void TryToProcessDefenceTacticalOperation(std::int64_t tick);
    void UpdateTroopsMovementTarget_Defence(std::int64_t tick);
    void UpdateTroopsPos(std::int64_t tick);
    void CalCurTicksPerGrid();
    void OnDefence_End() {}
    void OnMoving_Start();
    void StartMove(std::int64_t tick);
    void ShowTargetLineObj();
    void OnMoving_Update();
    void UpdateTargetLineObj();
    void OnMoving_Update_PerTick(std::int64_t tick);
    void MoveObj();
    void TryToProcessMove(std::int64_t tick);
    void UpdateMoveOffset();
    bool UpdateTroopsMovementTarget_Move(std::int64_t tick);
    void OnMoving_End();
    void DestroyTargetLineObj();
    bool CheckTooFewTroops() const { return handledTroops.size <= data.DismissCount; }

    // --- release and end (Strategy.cpp) ---
    void ReleaseHandleTroop(int index);
    void ReleaseAllTroops();
    void OnEnd_Start();
    void OnEnd_Update() {}
    void OnEnd_Update_PerTick(std::int64_t) {}
    void OnEnd_End() {}
    // Drops held entries whose troop left without telling (id or holder changed).
    void DropStaleTroops();
    // Massing only: frees the troop's slot, standing mark and type count.
    void FreeMassingSlot(const HandledTroop& handled);
    int IndexOfTroop(std::int32_t troopId) const;
    bool IsMassingOrUnbuilt() const { return (!fsmMachine && !destroyed) || IsMassing(); }
    TroopBgType HeldBg() const;

    // --- scene object (StrategyObj.cpp) ---
    void ResetStrategyObj();
    static float GetRotationByOrientation(StrategyOrientation orientation);
    void ResetStrategyObjPos();
    void ResetStrategyBg();
    void CreateBgMesh(BgBar& bar, engine::Vector3 start, engine::Vector3 end) const;
    void SwithToNormalBg();
    void ReleaseStrategyBg();
    void ReturnObj();
    engine::Vector3 CellWorldPos(int row, int col, float z) const;

    bool isPlayer = false;
    std::int32_t playerId = 0;
    const StrategyData& data;
    bool isControlled = false;
    std::int32_t strategyId = 0;
    std::int32_t mMainColorId = 0;
    std::int32_t mSecondColorId = 0;
    StrategyOrientation strategyOrientation = StrategyOrientation::LEFT;
    StrategyOrientation targetOrientation = StrategyOrientation::LEFT;
    StrategyOrientation movingOrientation = StrategyOrientation::LEFT;
    WarPos moveTargetPos;
    float audioStereo = 1.0f;
    StrategyManager& strategyManager;
    const StrategyServices& services;
    int curRow = 0;
    int curCol = 0;
    int strategyRows = 0;
    int strategyHalfRows = 0;
    int strategyCols = 0;
    int strategyHalfCols = 0;
    WarPos moveOffset;
    bool isMassingMoreTroops = false;
    std::int64_t nextUpdateMovementTick = 0;
    std::int64_t nextUpdatePosTick = 0;
    std::int64_t curTicksPerGrid = 0;
    std::int64_t halfUsedTicks = 0;
    std::map<TroopType, TroopAttribute> curTroopAttrAddDict;
    const StrategyData::StrategyMapInfos* mapInfos = nullptr;
    MFList<HandledTroop> handledTroops;
    // Massing only, by fill position: the id of the troop a slot is assigned to, -1 when free.
    MFList<std::int32_t> posBookingTroopIds;
    int standByCount = 0;
    std::map<TroopType, MassingTroopsInfos> massingTroopsInfosDict;
    std::unique_ptr<FSMMachine_TM> fsmMachine;
    std::int64_t startMoveTick = 0;
    bool isBeingControlledByPlayer = false;
    engine::Ref<engine::GameObject> strategyObj;
    engine::Ref<engine::Transform> strategyTrans;
    MFList<BgBar> bgObjsList;
    std::unique_ptr<MoveController> moveCtrl;
    std::unique_ptr<TargetLineController> targetLineCtrl;
    // Reused by every move step: list positions of the troops to release.
    MFList<int> releaseIndexList;
    bool destroyed = false;
};
