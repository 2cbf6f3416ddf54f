// AIActions: the script-wide progress number, waits on the battle clock (5 ticks a second, 8 a war
// day) and the wave counter with its countdown message.
#include <algorithm>
#include <limits>

#include "base/Format.h"
#include "battle/WarSystem/WarUtils.h"
#include "opponent/AI/AIActions.h"
#include "opponent/AI/AIContextRecords.h"
#include "opponent/AI/AIParamsRecords.h"

namespace {

// Divides battle ticks into whole seconds for the countdown; the integer division drops the
// started second, so 14 ticks count as 2 seconds.
constexpr std::int64_t TICKS_PER_SECOND = 5;

// now >= from + wait, without overflowing on script values.
bool TickReached(std::int64_t now, std::int64_t from, std::int64_t wait)
{
    std::int64_t due = 0;
    // The sum overflows only when both values have the same sign, so the sign of wait tells the
    // direction: a negative one puts the due tick below the 64-bit range, long past, a positive
    // one above it, never reached.
    if (__builtin_add_overflow(from, wait, &due)) return wait < 0;
    return now >= due;
}

}  // namespace

BehaviourStatus AIActions::SET_AI_GLOBAL_PROGRESS(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Int_Num>(AIActionType::SET_AI_GLOBAL_PROGRESS, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    // The number lives in the provider, not in a context, so a value set by one branch of the tree
    // is seen by the others that use the same provider.
    globalProgress = p->IntNum;
    return BehaviourStatus::SUCCESS;
}

BehaviourStatus AIActions::WAITING_UNTIL_AI_GLOBAL_PROGRESS_EQUALS(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Int_Num>(AIActionType::WAITING_UNTIL_AI_GLOBAL_PROGRESS_EQUALS, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    // Tests equality, not a minimum: if progress goes from 1 to 3 between two ticks, a wait for 2
    // keeps RUNNING until 2 is set. Progress starts at 0, so a wait for 0 holds before anything is
    // set.
    return RunningUnless(globalProgress == p->IntNum);
}

BehaviourStatus AIActions::WAR_STARTED(BehaviourRecord*, BehaviourRecord*)
{
    return RunningUnless(world.WarStarted());
}

BehaviourStatus AIActions::GET_CUR_TICK(BehaviourRecord* context, BehaviourRecord*)
{
    auto* record = RecordAs<AIContext_TickRecord>(context);
    if (record == nullptr) return Fail(AIActionType::GET_CUR_TICK, "needs a TICK_RECORD context");
    // This stamp is the start that WAIT_TICKS and WAIT_WAR_DAYS measure from, so it has to run
    // before them on the same record; running it again restarts their wait.
    record->Tick = world.CurTick();
    return BehaviourStatus::SUCCESS;
}

BehaviourStatus AIActions::WAIT_TICKS(BehaviourRecord* context, BehaviourRecord* params)
{
    auto* record = RecordAs<AIContext_TickRecord>(context);
    if (record == nullptr) return Fail(AIActionType::WAIT_TICKS, "needs a TICK_RECORD context");
    auto* p = RecordFor<Params_Ticks>(AIActionType::WAIT_TICKS, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    // With a recorded Tick of 100 and Ticks of 15 this answers RUNNING through tick 114 and
    // SUCCESS from 115 on.
    return RunningUnless(TickReached(world.CurTick(), record->Tick, p->Ticks));
}

BehaviourStatus AIActions::WAITING_UNTIL_WAR_TICK(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Ticks>(AIActionType::WAITING_UNTIL_WAR_TICK, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    // Ticks is a point on the battle clock here, not a span from a recorded start, so no context
    // is needed.
    return RunningUnless(world.CurTick() >= p->Ticks);
}

BehaviourStatus AIActions::CHECK_WAR_TICK(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Check_Ticks>(AIActionType::CHECK_WAR_TICK, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    const bool reached = world.CurTick() >= p->Ticks;
    // The two cases are exact opposites and equality belongs to the first: with Ticks 40,
    // IsGreaterThan holds from tick 40 on, and without it the check holds through tick 39.
    return SuccessIf(p->IsGreaterThan ? reached : !reached);
}

BehaviourStatus AIActions::WAIT_WAR_DAYS(BehaviourRecord* context, BehaviourRecord* params)
{
    auto* record = RecordAs<AIContext_TickRecord>(context);
    if (record == nullptr) return Fail(AIActionType::WAIT_WAR_DAYS, "needs a TICK_RECORD context");
    auto* p = RecordFor<Params_Int_Num>(AIActionType::WAIT_WAR_DAYS, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    // Multiplied in 64 bits so that a large day count from a script does not wrap. At 8 ticks a
    // day, 3 days recorded at tick 100 end at tick 124.
    const std::int64_t wait = static_cast<std::int64_t>(p->IntNum) * WarUtils::TICKS_PER_WAR_DAY;
    return RunningUnless(TickReached(world.CurTick(), record->Tick, wait));
}

BehaviourStatus AIActions::START_COUNTER(BehaviourRecord* context, BehaviourRecord*)
{
    auto* record = RecordAs<AIContext_CounterRecord>(context);
    if (record == nullptr) return Fail(AIActionType::START_COUNTER, "needs a COUNTER_RECORD context");
    record->StartTick = world.CurTick();
    // A remaining time below 0 ends the countdown before it is compared with Counter, so -1
    // matches no second and the first tick of the countdown shows its message.
    record->Counter = -1;
    return BehaviourStatus::SUCCESS;
}

// Shows the time left once a second until it has passed 0; the areas the wave comes from flash with
// each message. Without a HUD (the preview) only the count goes on.
BehaviourStatus AIActions::WAITING_AND_SHOW_NEXT_WAVE_IN_DAYS_COUNTER(BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::WAITING_AND_SHOW_NEXT_WAVE_IN_DAYS_COUNTER;
    auto* record = RecordAs<AIContext_CounterRecord>(context);
    if (record == nullptr) return Fail(action, "needs a COUNTER_RECORD context");
    auto* p = RecordFor<Params_Wave_Coming_Hints>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;

    // With Seconds 10 and StartTick 100, ticks 100 to 104 leave 10, tick 105 leaves 9, tick 150
    // leaves 0, which is still shown, and tick 155 gives -1 and SUCCESS.
    const std::int64_t elapsed = static_cast<std::int32_t>((world.CurTick() - record->StartTick) / TICKS_PER_SECOND);
    const std::int64_t remaining = static_cast<std::int64_t>(p->Seconds) - elapsed;
    if (remaining < 0) return BehaviourStatus::SUCCESS;
    // Counter holds the last second handled, so the other ticks of the same second end here
    // without a second message.
    if (remaining == record->Counter) return BehaviourStatus::RUNNING;

    // The whole list is checked before the count or the screen changes, so a bad index fails
    // without a partial message, and the loop below can dereference each area.
    for (const std::int32_t index : p->ComingAreaIndexes) {
        if (!world.AreaByIndex(index)) return Fail(action, Format("area {0} is not on the battlefield", index));
    }
    record->Counter = remaining;
    if (!world.HasWarWindow()) return BehaviourStatus::RUNNING;
    const std::string time = WarUtils::GetTimeStrFromTotalSecs(
        static_cast<std::int32_t>(std::min<std::int64_t>(remaining, std::numeric_limits<std::int32_t>::max())));
    world.ShowWarMsg(Format(world.Localize(NEXT_WAVE_MSG), time), isPlayer);
    for (const std::int32_t index : p->ComingAreaIndexes) {
        const World::Area area = *world.AreaByIndex(index);
        world.CreateParticle(engine::Vector3(area.CenterWorldPos.x, area.CenterWorldPos.y, WAVE_HINTS_Z),
                             WarParticleType::WAVE_COMING_HINTS_PARTICLE, WAVE_HINTS_COLOR_ID, area.Width, area.Height);
    }
    return BehaviourStatus::RUNNING;
}

BehaviourStatus AIActions::INCREASE_AI_WAVES(BehaviourRecord*, BehaviourRecord*)
{
    // At the total the counter stays put and the answer is still SUCCESS, so a script may repeat
    // this action without passing the last wave.
    if (world.CurAIOpponentWaves() < world.TotalAIOpponentWaves()) world.IncreaseAIWaves();
    return BehaviourStatus::SUCCESS;
}

BehaviourStatus AIActions::WAITING_UNTIL_AI_WAVES(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Int_Num>(AIActionType::WAITING_UNTIL_AI_WAVES, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    // A minimum, so the wait still ends when the counter has already moved past the number.
    return RunningUnless(world.CurAIOpponentWaves() >= p->IntNum);
}

BehaviourStatus AIActions::CHECK_CUR_AI_WAVES(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Int_Num>(AIActionType::CHECK_CUR_AI_WAVES, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    // Holds only during that exact wave: a check for 3 fails at 2 and again at 4.
    return SuccessIf(world.CurAIOpponentWaves() == p->IntNum);
}
