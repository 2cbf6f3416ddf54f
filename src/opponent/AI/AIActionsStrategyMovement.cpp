// AIActions: formations moved by a target cell (their own state machine marches them there),
// kept moving along with another formation, the own commander or against the enemy commander,
// dismissed, tested for life, and two slots of a group swapped. The following actions never
// finish by themselves; they run under a parallel node or a loop.
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "base/Format.h"
#include "opponent/AI/AIActions.h"
#include "opponent/AI/AIContextRecords.h"
#include "opponent/AI/AIParamsRecords.h"

namespace {

// A formation takes a new target only while standing or once its march has gone on for long.
bool MayBeSteered(const World::StrategyStatus& status)
{
    // The follow and pursue actions may run on every tick. This test keeps them from redirecting a
    // formation that has only just set out.
    return status.isStanding || status.isMovingLongTime;
}

// Brings a 64-bit sum back into int range. Row 5 plus offset 2147483647 is 2147483652, which
// becomes 2147483647 instead of turning into some other cell in the cast.
int ToCell(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// The offsets are not clamped: a target off the field is the formation's to refuse.
BehaviourStatus AIActions::STRATEGY_MOVE(BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::STRATEGY_MOVE;
    auto* p = RecordFor<Params_Strategy_Move>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    std::optional<Target> formation;
    if (!FindTarget(action, context, p->StrategyIndex, formation)) return BehaviourStatus::FAILED;
    // With no formation left there is nothing to move, and that counts as done rather than as an
    // error.
    if (!formation) return BehaviourStatus::SUCCESS;
    // No order is given while troops are still gathering; the action stays RUNNING and looks again
    // on the next call.
    if (formation->status.isMassing) return BehaviourStatus::RUNNING;
    // One operand is widened before the addition, so the sum itself cannot overflow. The offset
    // counts from the cell held at this moment, so running the action again later moves the
    // formation on by a further offset.
    world.MoveStrategy(formation->id, ToCell(static_cast<std::int64_t>(formation->status.cell.Row) + p->RowOffset),
                       ToCell(static_cast<std::int64_t>(formation->status.cell.Col) + p->ColOffset));
    // SUCCESS means that the order was given, not that the formation has arrived.
    // WAITING_UNTIL_STRATEGY_STANDING can follow where the script needs the march to be over.
    return BehaviourStatus::SUCCESS;
}

BehaviourStatus AIActions::STRATEGY_MOVE_TO_TARGET(BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::STRATEGY_MOVE_TO_TARGET;
    auto* p = RecordFor<Params_Strategy_Move_To_Target>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    std::optional<Target> formation;
    if (!FindTarget(action, context, p->StrategyIndex, formation)) return BehaviourStatus::FAILED;
    if (!formation) return BehaviourStatus::SUCCESS;
    if (formation->status.isMassing) return BehaviourStatus::RUNNING;
    // Row and Col are the target cell itself, not offsets, so repeating the order does not push
    // the formation further.
    world.MoveStrategy(formation->id, p->Row, p->Col);
    return BehaviourStatus::SUCCESS;
}

// Asked again on every tick until the formation's state takes the dismissal.
BehaviourStatus AIActions::STRATEGY_DISMISS(BehaviourRecord* context, BehaviourRecord* params)
{
    std::optional<Target> formation;
    if (!FindIndexedTarget(AIActionType::STRATEGY_DISMISS, context, params, formation)) return BehaviourStatus::FAILED;
    // This covers both a formation that was lost earlier and one that has gone since the last
    // request.
    if (!formation) return BehaviourStatus::SUCCESS;
    return RunningUnless(world.DismissStrategy(formation->id));
}

BehaviourStatus AIActions::WAITING_UNTIL_STARTEGY_DISMISS(BehaviourRecord* context, BehaviourRecord* params)
{
    std::optional<Target> formation;
    if (!FindIndexedTarget(AIActionType::WAITING_UNTIL_STARTEGY_DISMISS, context, params, formation)) {
        return BehaviourStatus::FAILED;
    }
    // Gives no order of its own: it waits until the formation no longer lives, whatever the cause.
    return RunningUnless(!formation);
}

BehaviourStatus AIActions::CHECK_STRATEGY_IS_ACTIVE(BehaviourRecord* context, BehaviourRecord* params)
{
    std::optional<Target> formation;
    if (!FindIndexedTarget(AIActionType::CHECK_STRATEGY_IS_ACTIVE, context, params, formation)) {
        return BehaviourStatus::FAILED;
    }
    return SuccessIf(formation.has_value());
}

BehaviourStatus AIActions::CHECK_SPECIAL_STRATEGIES_IN_ARRAY_IS_ALL_ACTIVE(BehaviourRecord* context,
                                                                           BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::CHECK_SPECIAL_STRATEGIES_IN_ARRAY_IS_ALL_ACTIVE;
    auto* p = RecordFor<Params_Int_Array>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    const AIContext_StrategyIdsGroup* group = GroupFor(action, context);
    if (group == nullptr) return BehaviourStatus::FAILED;
    // Life is all that is asked, so a formation still gathering passes here but not in the READY
    // variant. An empty list passes.
    for (const std::int32_t index : p->IntArray) {
        if (!StrategyInSlot(*group, index)) return BehaviourStatus::FAILED;
    }
    return BehaviourStatus::SUCCESS;
}

// The common start of one formation following another of the group: both must live.
std::optional<BehaviourStatus> AIActions::StartStrategyFollow(AIActionType action, BehaviourRecord* context,
                                                              BehaviourRecord* params, StrategyFollow& follow) const
{
    // Fills follow for the three callers, which may use it only when none is returned. Any status
    // returned is the final answer for this call.
    follow.p = RecordFor<Params_Strategy_Follow_Target>(action, params);
    if (follow.p == nullptr) return BehaviourStatus::FAILED;
    const AIContext_StrategyIdsGroup* group = GroupFor(action, context);
    if (group == nullptr) return BehaviourStatus::FAILED;
    const std::optional<Target> following = StrategyInSlot(*group, follow.p->FollowingIndex);
    const std::optional<Target> followed = StrategyInSlot(*group, follow.p->FollowedIndex);
    // Losing either formation ends the action with SUCCESS, since there is nobody left to follow
    // or to lead.
    if (!following || !followed) return BehaviourStatus::SUCCESS;
    follow.following = *following;
    follow.followed = *followed;
    // Tested after both formations are known to live, so a loss ends the action even in the middle
    // of a march.
    if (!MayBeSteered(follow.following.status)) return BehaviourStatus::RUNNING;
    return std::nullopt;
}

// Marches for where the other formation marches, re-targeted when that target moves.
BehaviourStatus AIActions::STRATEGY_FOLLOW_ANOTHER_STRAEGY(BehaviourRecord* context, BehaviourRecord* params)
{
    StrategyFollow f;
    if (const auto decided = StartStrategyFollow(AIActionType::STRATEGY_FOLLOW_ANOTHER_STRAEGY, context, params, f)) {
        return *decided;
    }
    // Uses the leader's destination rather than its present cell, so both march at the same time
    // instead of one trailing the other.
    const WarPos target = AdjustFollowedTargetPos(f.followed.status.moveTarget, f.p->RowOffset, f.p->ColOffset);
    // Compared with the follower's own destination, so an order already given is not repeated on
    // every tick.
    if (f.following.status.moveTarget != target) world.MoveStrategy(f.following.id, target.Row, target.Col);
    return BehaviourStatus::RUNNING;
}

BehaviourStatus AIActions::STRATEGY_FOLLOW_ANOTHER_STRAEGY_STEP_BY_STEP(BehaviourRecord* context,
                                                                        BehaviourRecord* params)
{
    StrategyFollow f;
    if (const auto decided =
            StartStrategyFollow(AIActionType::STRATEGY_FOLLOW_ANOTHER_STRAEGY_STEP_BY_STEP, context, params, f)) {
        return *decided;
    }
    // Here the leader's present cell is the reference, so the follower trails behind it.
    const WarPos target = AdjustFollowedTargetPos(f.followed.status.cell, f.p->RowOffset, f.p->ColOffset);
    // Compared with the cell where the follower stands, not with its destination: it is sent again
    // as long as it is not in place and may be steered.
    if (f.following.status.cell != target) world.MoveStrategy(f.following.id, target.Row, target.Col);
    return BehaviourStatus::RUNNING;
}

BehaviourStatus AIActions::STRATEGY_PURSUE_ANOTHER_STRAEGY(BehaviourRecord* context, BehaviourRecord* params)
{
    StrategyFollow f;
    if (const auto decided = StartStrategyFollow(AIActionType::STRATEGY_PURSUE_ANOTHER_STRAEGY, context, params, f)) {
        return *decided;
    }
    const WarPos target = AdjustFollowedTargetPos(f.followed.status.cell, f.p->RowOffset, f.p->ColOffset);
    // Arrival is what sets this apart from the step by step follow, which stays RUNNING in place
    // and moves on when the leader does.
    if (f.following.status.cell == target) return BehaviourStatus::SUCCESS;
    world.MoveStrategy(f.following.id, target.Row, target.Col);
    return BehaviourStatus::RUNNING;
}

BehaviourStatus AIActions::STRATEGY_FOLLOW_WB(BehaviourRecord* context, BehaviourRecord* params)
{
    Params_Strategy_Follow_Target* p = nullptr;
    std::optional<Target> formation;
    // Both p and formation are filled by this call and may be read only after it returned true.
    if (!FindFollowing(AIActionType::STRATEGY_FOLLOW_WB, context, params, p, formation)) return BehaviourStatus::FAILED;
    const IWarBase* own = OwnWarBase();
    if (own == nullptr || !formation) return BehaviourStatus::SUCCESS;
    if (MayBeSteered(formation->status)) {
        // Uses the cell the commander is heading for, so the formation sets out along with him;
        // STRATEGY_PURSUE_WB uses the cell he is in.
        const WarPos target = AdjustFollowedTargetPos(own->TargetPos(), p->RowOffset, p->ColOffset);
        if (formation->status.cell != target) world.MoveStrategy(formation->id, target.Row, target.Col);
    }
    // Reached whether or not an order was given: being in place does not end the following, only
    // the loss of the commander or the formation does.
    return BehaviourStatus::RUNNING;
}

BehaviourStatus AIActions::STRATEGY_PURSUE_WB(BehaviourRecord* context, BehaviourRecord* params)
{
    Params_Strategy_Follow_Target* p = nullptr;
    std::optional<Target> formation;
    if (!FindFollowing(AIActionType::STRATEGY_PURSUE_WB, context, params, p, formation)) return BehaviourStatus::FAILED;
    const IWarBase* own = OwnWarBase();
    if (own == nullptr || !formation) return BehaviourStatus::SUCCESS;
    // Comes before the arrival test, so a formation that merely crosses the target cell early in
    // its march is not taken as having arrived.
    if (!MayBeSteered(formation->status)) return BehaviourStatus::RUNNING;
    const WarPos target = AdjustFollowedTargetPos(own->CurPos(), p->RowOffset, p->ColOffset);
    // The target is worked out afresh on each call, so arrival means reaching the offset cell for
    // where the commander is now.
    if (formation->status.cell == target) return BehaviourStatus::SUCCESS;
    world.MoveStrategy(formation->id, target.Row, target.Col);
    return BehaviourStatus::RUNNING;
}

BehaviourStatus AIActions::STRATEGY_SUPPRESS_FIRST_PLAYER(BehaviourRecord* context, BehaviourRecord* params)
{
    Params_Strategy_Follow_Target* p = nullptr;
    std::optional<Target> formation;
    if (!FindFollowing(AIActionType::STRATEGY_SUPPRESS_FIRST_PLAYER, context, params, p, formation))
        return BehaviourStatus::FAILED;
    const std::shared_ptr<IWarBase> first = FirstPlayer();
    if (!formation || !first) return BehaviourStatus::SUCCESS;
    if (MayBeSteered(formation->status)) {
        // Aims at where the enemy commander is heading, shifted by the record's offsets, so that
        // the formation goes to meet him there rather than chase his present cell.
        const WarPos target = AdjustFollowedTargetPos(first->TargetPos(), p->RowOffset, p->ColOffset);
        if (formation->status.cell != target) world.MoveStrategy(formation->id, target.Row, target.Col);
    }
    return BehaviourStatus::RUNNING;
}

BehaviourStatus AIActions::SWAP_STRATEGY_INDEX_IN_GROUP(BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::SWAP_STRATEGY_INDEX_IN_GROUP;
    auto* p = RecordFor<Params_Swap_Strategy_Index>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    AIContext_StrategyIdsGroup* group = GroupFor(action, context);
    if (group == nullptr) return BehaviourStatus::FAILED;
    std::int32_t* first = WritableSlot(action, *group, p->Index_1);
    // The second slot is looked up only if the first is good, so one null test covers both.
    // Nothing is swapped unless both slots are valid.
    std::int32_t* second = first != nullptr ? WritableSlot(action, *group, p->Index_2) : nullptr;
    if (second == nullptr) return BehaviourStatus::FAILED;
    // Only the ids change places; the formations stay where they are on the battlefield. From then
    // on, actions that address the group by index reach the other formation. Equal indexes leave
    // the group as it was.
    std::swap(*first, *second);
    return BehaviourStatus::SUCCESS;
}
