#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/Routine.h"
#include "battle/Presentation/IWarHud.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"
#include "battle/WarSystem/Interfaces/IMagicManager.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/Interfaces/WarCommandRecord.h"
#include "battle/WarSystem/WarContext.h"
#include "battle/WarSystem/WarItem.h"

// The battle clock. Battle time advances in ticks of 0.2 s: while the battle plays, the controller
// hands every frame's time to UpdateTimeInfos_PerFrame, and the clock's playing-phase hook starts
// a tick once enough time has accumulated. A tick's work is the fixed list of stages in
// TickManager.cpp: the commands and the opponent run in the frame the tick starts, the rest in a
// tick routine two and three frames later, with the movement of formations and troops spread
// over more frames when many troops change cell at once. Ticks never overlap: while a due tick
// waits for the previous one, battle time stands still and no manager runs its frame work. It is
// the battle's clock in every manager's context.
//
// A battle manager (registered second); created on first use, reset at every battle set-up. The
// stages work on the managers, judge, HUD and battlefield of its context; empty members are skipped.
// Main thread only.
class TickManager : public WarItem, public IWarClock, public std::enable_shared_from_this<TickManager> {
public:
    static constexpr float DEFAULT_TICK_INTERVAL = 0.2f;
    static constexpr int DEFAULT_TICK_INTERVAL_IN_MS = 200;
    static constexpr int DEFAULT_TICKS_PER_SEC = 5;
    static constexpr int DEFAULT_TIME_SCALE_TIME_LEVEL = 2;
    // Added to the cell-change budget each time the formations or troops resume in a new frame.
    static constexpr std::int32_t BUDGET_INCREMENT_ON_RESUME = 999;

    // The work in progress of one tick, handed from stage to stage.
    struct TickWork {
        std::int64_t tick = 0;
        // The cell changes formations and troops may make before they stop for this frame.
        std::int32_t budget = 0;
    };

    enum class StageKind {
        Step,          // runs once
        Resumable,     // runs until it answers true, once per frame, the budget raised each time
        StartRoutine,  // the stages after it run in the tick routine
        NextFrame,     // the routine waits for its next step
    };

    struct Stage {
        std::string_view name;
        StageKind kind = StageKind::Step;
        void (TickManager::*step)(TickWork& work) = nullptr;
        bool (TickManager::*resumable)(TickWork& work) = nullptr;
    };

    // Created on first use; ResetInstance drops it (tests, a new run).
    static std::shared_ptr<TickManager> Instance();
    static void ResetInstance();

    // What a tick does, in order.
    static std::span<const Stage> Stages();

    TickManager();

    void Reset();
    // The command records go, and the context with them.
    void Clear();

    // The frame's time (the engine's frame time, or the given one); true when the managers may
    // run their frame work in this frame.
    bool UpdateTimeInfos_PerFrame();
    bool UpdateTimeInfos_PerFrame(float deltaTime);
    // Starts the next tick when it is due.
    void WarUpdate_Update() override;
    // Starts tick `tick`; refused (logged) unless it is the next one and no tick is in progress.
    void TryToProcessTick_OnWarUpdating(std::int64_t tick);
    // Switches between level 2 (0.2 s, animation at full speed) and level 1 (0.4 s, half speed).
    void ActiveNextTimeScaleLevel();

    std::int64_t CurTick() const override { return curTickCount; }
    float WarTime() const override { return warTime; }
    float WarDeltaTime() const { return warDeltaTime; }
    float ScaledWarDeltaTime() const override { return scaledWarDeltaTime; }
    int WarTimeScaleLevel() const { return warTimeScaleLevel; }
    float CurTickInterval() const { return curTickInterval; }
    float CurDuration() const { return curDuration; }
    bool IsCurTickProcessing() const { return isCurTickProcessing; }
    // The command records carried out at that tick; null when none were stored for it.
    const WarCommandRecordList* GetTickInfos(std::int64_t tick) const;
    std::size_t TickInfosCount() const { return tickInfos.size(); }

private:
    static Routine TickRoutine(std::shared_ptr<TickManager> self, std::int64_t tick, std::size_t firstStage);

    // --- the stages ---
    void BeginTick(TickWork& work);
    void TakeCommandRecords(TickWork& work);
    void ProcessCommandRecords(TickWork& work);
    void UpdatePlayerItemsOnTick(TickWork& work);
    void ProcessAIActions(TickWork& work);
    void UpdateWarBases(TickWork& work);
    void PrepareCellChangeBudget(TickWork& work);
    bool UpdateStrategies(TickWork& work);
    void PrepareTroops(TickWork& work);
    bool UpdateTroops(TickWork& work);
    void DropUpdatingPosData(TickWork& work);
    void UpdateMagic(TickWork& work);
    void UpdateBullets(TickWork& work);
    void ClearDyingWarBases(TickWork& work);
    void RemoveExpiredStrategies(TickWork& work);
    void ClearDyingTroops(TickWork& work);
    void ShuffleTroops(TickWork& work);
    void UpdatePlayerItemsUI(TickWork& work);
    void UpdateWarScene(TickWork& work);
    void ApplyCommandPoints(TickWork& work);
    void UpdateWarProgress(TickWork& work);
    void UpdateHud(TickWork& work);
    void JudgeWar(TickWork& work);
    void EndTick(TickWork& work);

    std::int64_t curTickCount = 0;
    float warTime = 0.0f;
    float warDeltaTime = 0.0f;
    float scaledWarDeltaTime = 0.0f;
    int warTimeScaleLevel = DEFAULT_TIME_SCALE_TIME_LEVEL;
    float tickIntervalArray[2] = {0.4f, 0.2f};
    float deltaTimeScaleArray[2] = {0.2f / 0.4f, 1.0f};
    float curDeltaTimeScale = 1.0f;
    float curTickInterval = DEFAULT_TICK_INTERVAL;
    float curDuration = 0.0f;
    bool isCurTickProcessing = false;
    // The command records of tick t at t - 1: ticks run one after another from 1.
    std::vector<WarCommandRecordList> tickInfos;
};
