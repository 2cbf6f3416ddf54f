/*
 * Turns frame time into battle ticks and carries out each tick as a walk through one ordered stage
 * table. A frame first adds its time to curDuration, then starts the next tick if a whole interval
 * has gathered. The stages before StartRoutine run at once inside that call, and a coroutine walks
 * the rest across later frames. The isCurTickProcessing flag joins the halves: the first stage
 * raises it, the last lowers it, and while it is up no further tick starts. Command records are
 * stored per tick before they are carried out, so they can be read back by tick number.
 */
#include "battle/WarSystem/TickManager.h"

#include <array>
#include <cmath>
#include <utility>

#include "base/Format.h"
#include "base/MyCoroutineManager.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/WarJudge/WarJudge.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

using Kind = TickManager::StageKind;
using Self = TickManager;

// Ticks of command records kept without growing: a quarter of an hour of battle.
constexpr std::size_t kTickInfosReserve = 15 * 60 * TickManager::DEFAULT_TICKS_PER_SEC;

// Hands out a reference so that Instance can fill the pointer and ResetInstance can empty it.
std::shared_ptr<TickManager>& Slot()
{
    static std::shared_ptr<TickManager> instance;
    return instance;
}

}  // namespace

// What a tick does. Stages up to "start the tick routine" run in the frame the tick starts; the
// routine takes its first step two frames later and runs up to "next frame", the rest one frame
// after. A resumable stage that stops at the cell-change budget continues in the next frame with
// the budget raised, so a tick may take more frames.
std::span<const TickManager::Stage> TickManager::Stages()
{
    // Order matters: records are taken before they are carried out, the budget is set before the
    // two resumable stages read it, and the end stage comes last. The array is static, so the
    // returned span stays valid. A new row needs the size raised too.
    static const std::array<Stage, 26> kStages = {{
        {"begin tick", Kind::Step, &Self::BeginTick},
        {"take the command records", Kind::Step, &Self::TakeCommandRecords},
        {"carry out the command records", Kind::Step, &Self::ProcessCommandRecords},
        {"command items' tick", Kind::Step, &Self::UpdatePlayerItemsOnTick},
        {"computer opponent", Kind::Step, &Self::ProcessAIActions},
        {"start the tick routine", Kind::StartRoutine},
        {"commanders' tick", Kind::Step, &Self::UpdateWarBases},
        {"cell-change budget", Kind::Step, &Self::PrepareCellChangeBudget},
        {"formations' tick", Kind::Resumable, nullptr, &Self::UpdateStrategies},
        {"troops' resume position", Kind::Step, &Self::PrepareTroops},
        {"troops' tick", Kind::Resumable, nullptr, &Self::UpdateTroops},
        {"drop the expected cell changes", Kind::Step, &Self::DropUpdatingPosData},
        {"magic items' tick", Kind::Step, &Self::UpdateMagic},
        {"next frame", Kind::NextFrame},
        {"projectiles' tick", Kind::Step, &Self::UpdateBullets},
        {"remove the dying commanders", Kind::Step, &Self::ClearDyingWarBases},
        {"remove the expired formations", Kind::Step, &Self::RemoveExpiredStrategies},
        {"remove the dying troops", Kind::Step, &Self::ClearDyingTroops},
        {"shuffle the troops' order", Kind::Step, &Self::ShuffleTroops},
        {"command items' HUD", Kind::Step, &Self::UpdatePlayerItemsUI},
        {"battlefield's tick", Kind::Step, &Self::UpdateWarScene},
        {"command points", Kind::Step, &Self::ApplyCommandPoints},
        {"victory progress", Kind::Step, &Self::UpdateWarProgress},
        {"HUD battle information", Kind::Step, &Self::UpdateHud},
        {"victory rules", Kind::Step, &Self::JudgeWar},
        {"end tick", Kind::Step, &Self::EndTick},
    }};
    return kStages;
}

// The clock has to be owned by a shared_ptr, because starting the tick routine locks
// weak_from_this.
std::shared_ptr<TickManager> TickManager::Instance()
{
    auto& instance = Slot();
    if (!instance) instance = std::make_shared<TickManager>();
    return instance;
}

// A tick routine still in flight holds its own reference, so the old clock lives until that
// routine is finished or destroyed, while Instance already creates a new one.
void TickManager::ResetInstance()
{
    Slot().reset();
}

TickManager::TickManager()
{
    Reset();
}

// Returns the clock to tick 0 at level 2. The context is left alone; Clear is the one that drops
// it.
void TickManager::Reset()
{
    curTickCount = 0;
    curDuration = 0.0f;
    warDeltaTime = 0.0f;
    scaledWarDeltaTime = 0.0f;
    warTime = 0.0f;
    tickInfos.clear();
    // Room for 15 * 60 * 5 = 4500 ticks. Beyond that the vector still grows, but moves its lists.
    tickInfos.reserve(kTickInfosReserve);
    warTimeScaleLevel = DEFAULT_TIME_SCALE_TIME_LEVEL;
    curTickInterval = tickIntervalArray[warTimeScaleLevel - 1];
    curDeltaTimeScale = deltaTimeScaleArray[warTimeScaleLevel - 1];
    isCurTickProcessing = false;
}

void TickManager::Clear()
{
    tickInfos.clear();
    SetWarContext(nullptr);
}

bool TickManager::UpdateTimeInfos_PerFrame()
{
    return UpdateTimeInfos_PerFrame(engine::Time::deltaTime());
}

// Runs before WarUpdate_Update in a frame, since it decides whether a tick is due. With an
// interval of 0.2, a curDuration of 0.19 and a frame of 0.03 give 0.22: a tick is due, and 0.02 is
// left over once it has started.
bool TickManager::UpdateTimeInfos_PerFrame(float deltaTime)
{
    if (curDuration >= curTickInterval) {
        // A tick is due and waits for the previous one: battle time stands still.
        warDeltaTime = 0.0f;
        scaledWarDeltaTime = 0.0f;
        return !isCurTickProcessing;
    }
    // A NaN or infinity added here would stay in curDuration and warTime for good, and a negative
    // step would run time backwards. Such frames count as zero.
    const float dt = std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime : 0.0f;
    curDuration += dt;
    warTime += dt;
    warDeltaTime = dt;
    scaledWarDeltaTime = dt * curDeltaTimeScale;
    // With no new tick due, frame work goes on even if the previous tick's routine is still
    // running. Once one is due, the answer depends on that routine having ended.
    if (curDuration < curTickInterval) return true;
    return !isCurTickProcessing;
}

// Starts at most one tick per call. After a 0.5 s frame at interval 0.2, 0.3 remains, so another
// tick is already due and no further time is added until it has started.
void TickManager::WarUpdate_Update()
{
    if (curDuration < curTickInterval || isCurTickProcessing) return;
    TryToProcessTick_OnWarUpdating(curTickCount + 1);
    curDuration -= curTickInterval;
    // A longer interval chosen during the tick's first stages could push the remainder below zero:
    // 0.22 - 0.4.
    if (curDuration < 0.0f) curDuration = 0.0f;
}

// Tick numbers must follow without gaps or repeats, because tickInfos is indexed by them. This
// work item serves only the immediate stages; the routine makes its own, so a budget set before
// StartRoutine would not reach it.
void TickManager::TryToProcessTick_OnWarUpdating(std::int64_t tick)
{
    if (isCurTickProcessing || tick != curTickCount + 1) {
        engine::Log::Error(Format("TickManager: tick {0} refused (last started {1}{2})", tick, curTickCount,
                                  isCurTickProcessing ? ", still in progress" : ""));
        return;
    }
    TickWork work;
    work.tick = tick;
    const std::span<const Stage> stages = Stages();
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const Stage& stage = stages[i];
        if (stage.kind == StageKind::StartRoutine) {
            std::shared_ptr<TickManager> self = weak_from_this().lock();
            if (!self) {
                engine::Log::Error("TickManager: a clock not held by a shared pointer cannot run the tick routine");
                // BeginTick has already raised the flag, and no routine will reach EndTick to
                // lower it. Left up, it would block every later tick.
                isCurTickProcessing = false;
                return;
            }
            // The routine resumes at the stage after this one.
            MyCoroutineManager::StartCoroutine(TickRoutine(std::move(self), tick, i + 1));
            return;
        }
        if (stage.step != nullptr) (this->*stage.step)(work);
    }
}

// Static, with the clock passed as a shared pointer by value: the coroutine frame then keeps it
// alive across the yields, which a plain this would not.
Routine TickManager::TickRoutine(std::shared_ptr<TickManager> self, std::int64_t tick, std::size_t firstStage)
{
    TickWork work;
    work.tick = tick;
    const std::span<const Stage> stages = Stages();
    for (std::size_t i = firstStage; i < stages.size(); ++i) {
        const Stage& stage = stages[i];
        switch (stage.kind) {
            case StageKind::Step:
                if (stage.step != nullptr) ((*self).*stage.step)(work);
                break;
            case StageKind::Resumable:
                // The loop ends only when the stage answers true. A budget of 20 becomes 1019 in
                // the next frame, then 2018, so a large tick soon completes.
                while (stage.resumable != nullptr && !((*self).*stage.resumable)(work)) {
                    co_yield nullptr;
                    work.budget += BUDGET_INCREMENT_ON_RESUME;
                }
                break;
            case StageKind::NextFrame:
                co_yield nullptr;
                break;
            case StageKind::StartRoutine:
                break;
        }
    }
}

// curDuration is kept. Going from 0.4 to 0.2 with 0.3 gathered makes a tick due at once.
void TickManager::ActiveNextTimeScaleLevel()
{
    warTimeScaleLevel = warTimeScaleLevel == 2 ? 1 : 2;
    curTickInterval = tickIntervalArray[warTimeScaleLevel - 1];
    curDeltaTimeScale = deltaTimeScaleArray[warTimeScaleLevel - 1];
}

// Tick 1 is at index 0. The pointer leads into the vector, so it must not be kept across a later
// tick, which may grow the storage, nor across Reset or Clear.
const WarCommandRecordList* TickManager::GetTickInfos(std::int64_t tick) const
{
    if (tick < 1 || tick > static_cast<std::int64_t>(tickInfos.size())) return nullptr;
    return &tickInfos[static_cast<std::size_t>(tick - 1)];
}

// --- the stages ---

void TickManager::BeginTick(TickWork& work)
{
    curTickCount = work.tick;
    isCurTickProcessing = true;
}

// Without an item manager the tick still gets an empty list, which keeps index and tick number in
// step.
void TickManager::TakeCommandRecords(TickWork& work)
{
    if (work.tick < 1) return;
    const auto index = static_cast<std::size_t>(work.tick - 1);
    if (index >= tickInfos.size()) tickInfos.resize(index + 1);
    WarCommandRecordList& records = tickInfos[index];
    records.clear();
    if (Context().playerItems) records = Context().playerItems->GetItemNotificationsByTick();
}

// Works from the stored list, so what is carried out is exactly what GetTickInfos reports for this
// tick.
void TickManager::ProcessCommandRecords(TickWork& work)
{
    if (!Context().playerItems) return;
    const WarCommandRecordList* records = GetTickInfos(work.tick);
    if (records == nullptr || records->empty()) return;
    Context().playerItems->ProcessItems(*records);
}

void TickManager::UpdatePlayerItemsOnTick(TickWork& work)
{
    if (Context().playerItems) Context().playerItems->UpdatePlayerItems_OnTick(work.tick);
}

void TickManager::ProcessAIActions(TickWork&)
{
    if (Context().players) Context().players->ProcessAIActionsPerTick();
}

void TickManager::UpdateWarBases(TickWork& work)
{
    if (Context().warBases) Context().warBases->UpdateWarBasePerTick(work.tick);
}

// Half the troops expected to change cell this tick, rounded down: 41 gives 20, and 1 gives 0.
// Formations and troops share this one budget, so any raise made while formations resumed still
// holds when the troops begin. The count of changes made is set back to 0 here, once per tick, not
// at each resume.
void TickManager::PrepareCellChangeBudget(TickWork& work)
{
    const std::int32_t expected = Context().troops ? Context().troops->GetUpdatingPosTroopsCountAtTick(work.tick) : 0;
    work.budget = expected / 2;
    if (Context().troops) Context().troops->SetCurUpdatedPosTroopsCountOnCurTick(0);
    if (Context().strategies) Context().strategies->PrepareToUpdatePerTick();
}

// A missing manager answers true; false would keep the routine yielding in this stage forever. The
// same holds for UpdateTroops.
bool TickManager::UpdateStrategies(TickWork& work)
{
    return !Context().strategies || Context().strategies->UpdateStrategyFSMMachine_PerTick(work.tick, work.budget);
}

void TickManager::PrepareTroops(TickWork&)
{
    if (Context().troops) Context().troops->PrepareToUpdatePerTick();
}

bool TickManager::UpdateTroops(TickWork& work)
{
    return !Context().troops || Context().troops->UpdateTroops_OnTick(work.tick, work.budget);
}

void TickManager::DropUpdatingPosData(TickWork& work)
{
    if (Context().troops) Context().troops->DropUpdatingPosDataAtTick(work.tick);
}

void TickManager::UpdateMagic(TickWork& work)
{
    if (Context().magic) Context().magic->Update_PerTick(work.tick);
}

// Destruction comes as a separate pass after the update has returned.
void TickManager::UpdateBullets(TickWork& work)
{
    if (!Context().bullets) return;
    Context().bullets->UpdateBulletsFSM_PerTick(work.tick);
    Context().bullets->DestroyBullets();
}

void TickManager::ClearDyingWarBases(TickWork&)
{
    if (Context().warBases) Context().warBases->ClearDyingWarBase();
}

void TickManager::RemoveExpiredStrategies(TickWork& work)
{
    if (Context().strategies) Context().strategies->RemoveExpiredStrategy(work.tick);
}

void TickManager::ClearDyingTroops(TickWork&)
{
    if (Context().troops) Context().troops->ClearDyingTroops();
}

void TickManager::ShuffleTroops(TickWork&)
{
    if (Context().troops) Context().troops->ShuffleInWarTroops();
}

void TickManager::UpdatePlayerItemsUI(TickWork&)
{
    if (Context().playerItems) Context().playerItems->UpdatePlayerItemsUI_PerTick();
}

void TickManager::UpdateWarScene(TickWork& work)
{
    if (WarScene* scene = Context().scene) scene->UpdateInfos_PerTick(work.tick);
}

void TickManager::ApplyCommandPoints(TickWork& work)
{
    if (ScoreManager* score = Context().score) score->ApplyCommandPointsPerTick(work.tick);
}

void TickManager::UpdateWarProgress(TickWork& work)
{
    if (Context().judge) Context().judge->UpdateWarProgress(work.tick);
}

void TickManager::UpdateHud(TickWork&)
{
    if (Context().hud) Context().hud->UpdateWarInfos();
}

// Runs after the tick's removals and progress update. The result is read only when the judge
// answers true, and is passed on if the context has a battle control.
void TickManager::JudgeWar(TickWork& work)
{
    if (!Context().judge || !Context().judge->JudgeWar(work.tick)) return;
    if (IWarControl* control = Context().control) control->SetWarResultType(Context().judge->Result());
}

// A stage that yields must not be placed after this one: with the flag down, the next tick could
// start while this routine is still waiting.
void TickManager::EndTick(TickWork&)
{
    isCurTickProcessing = false;
}
