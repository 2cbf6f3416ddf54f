// AIActions: the provider, the binding of names to handlers and the rules the handlers share.
#include "opponent/AI/AIActions.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "base/NumberCast.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Interfaces/IWarPlayerAI.h"
#include "battle/WarSystem/WarContext.h"
#include "engine/core/Log.h"
#include "opponent/AI/AIContextRecords.h"
#include "opponent/AI/AIParamsRecords.h"
#include "opponent/World/WorldBattle.h"

namespace {

// By action value; the table test holds the .def in value order.
constexpr std::array<AIActions::Handler, kAIActionTypeCount> kHandlers{{
#define AI_ACTION(name, value, recordKind, contextKind) &AIActions::name,
#include "opponent/AI/AIActionTypes.def"
#undef AI_ACTION
}};

}  // namespace

// The war base is looked up once, here; it may be missing or die later, so OwnWarBase tests it at
// each use. With this constructor the caller has to keep world alive as long as the object.
AIActions::AIActions(World& world, std::int32_t playerId, bool isPlayer)
    : world(world),
      playerId(playerId),
      isPlayer(isPlayer),
      myWB(world.WarBaseByPlayerId(playerId)),
      initStrategyOrientation(isPlayer ? StrategyOrientation::LEFT : StrategyOrientation::RIGHT)
{
}

// Delegates first, while the pointer is still set, then moves it into ownedWorld to keep the
// referenced world alive. world must not be null.
AIActions::AIActions(std::shared_ptr<World> world, std::int32_t playerId, bool isPlayer)
    : AIActions(*world, playerId, isPlayer)
{
    ownedWorld = std::move(world);
}

// A null context and an unknown player end alike, with a logged error and a null result that the
// caller has to test.
std::unique_ptr<BehaviourActions> AIActions::ForRunningBattle(std::int32_t playerId,
                                                              const std::shared_ptr<const WarContext>& context)
{
    const PlayerInfos* infos = context ? context->Players().GetPlayerInfosByPlayerId(playerId) : nullptr;
    if (infos == nullptr) {
        engine::Log::Error(Format("Opponent actions: player {0} is not in the battle", playerId));
        return nullptr;
    }
    auto world = std::make_shared<WorldBattle>(WorldBattle::Collaborators::FromContext(context));
    return std::make_unique<AIActions>(std::move(world), playerId, infos->IsPlayer);
}

// An unknown name gives an empty handler. The name is resolved once, here, and the result
// captured, so running the action needs no lookup. The handler also captures this, so it must not
// outlive the object.
BehaviourActionHandler AIActions::GetActionHandler(std::string_view name)
{
    const std::optional<AIActionType> action = ParseEnumName<AIActionType>(name);
    if (!action) return {};
    const Handler handler = HandlerOf(*action);
    const AIActionType type = *action;
    return [this, handler, type](BehaviourRecord* context, BehaviourRecord* params) {
        const BehaviourStatus status = (this->*handler)(context, params);
        // Only a trace pays for the text; a running action says nothing until it ends.
        if (status != BehaviourStatus::RUNNING && IWarPlayerAI::Tracing()) {
            IWarPlayerAI::Trace(Format("opponent {0} {1} {2}", playerId, EnumName(type), EnumName(status)));
        }
        return status;
    };
}

// The value is used as the index without a range test, so the action values have to run from 0
// without gaps.
AIActions::Handler AIActions::HandlerOf(AIActionType action)
{
    return kHandlers[static_cast<std::size_t>(action)];
}

// --- shared rules ---

IWarBase* AIActions::OwnWarBase() const
{
    return myWB != nullptr && !myWB->IsDying() ? myWB.get() : nullptr;
}

// Negates isPlayer to ask for the war base of the opposite camp.
std::shared_ptr<IWarBase> AIActions::FirstPlayer() const
{
    return world.ActiveWarBaseByCamp(!isPlayer);
}

// An unknown formation and an ended one look the same to the caller: empty. The status is the one
// read at this call.
std::optional<AIActions::Target> AIActions::LivingStrategy(std::int32_t id) const
{
    std::optional<StrategyStatus> status = world.GetStrategyStatus(id);
    if (!status || status->isEnd) return std::nullopt;
    return Target{id, *status};
}

// A slot outside the group is a normal "no target" here and is not logged, unlike in WritableSlot.
std::optional<AIActions::Target> AIActions::StrategyInSlot(const AIContext_StrategyIdsGroup& group,
                                                           std::int32_t index) const
{
    if (!group.StrategyIds || index < 0 || static_cast<std::size_t>(index) >= group.StrategyIds->size()) {
        return std::nullopt;
    }
    return LivingStrategy((*group.StrategyIds)[static_cast<std::size_t>(index)]);
}

// The result and target answer two questions. False means the context is of the wrong kind, which
// is logged; true with an empty target means the context fits but no living formation is there. A
// caller has to test both. With a single-formation context index is ignored.
bool AIActions::FindTarget(AIActionType action, BehaviourRecord* context, std::int32_t index,
                           std::optional<Target>& target) const
{
    if (const auto* one = RecordAs<AIContext_StrategyId>(context)) {
        target = LivingStrategy(one->StrategyId);
        return true;
    }
    if (const auto* group = RecordAs<AIContext_StrategyIdsGroup>(context)) {
        target = StrategyInSlot(*group, index);
        return true;
    }
    target.reset();
    Fail(action, "needs a STRATEGY_ID or STRATEGY_IDS_GROUP context");
    return false;
}

// Without a fitting parameter record FindTarget is not reached, and target keeps its earlier
// value.
bool AIActions::FindIndexedTarget(AIActionType action, BehaviourRecord* context, BehaviourRecord* params,
                                  std::optional<Target>& target) const
{
    const auto* p = RecordFor<Params_Index>(action, params);
    return p != nullptr && FindTarget(action, context, p->Index, target);
}

// Null has already been logged, so the caller can fail without a second message.
AIContext_StrategyIdsGroup* AIActions::GroupFor(AIActionType action, BehaviourRecord* context) const
{
    auto* group = RecordAs<AIContext_StrategyIdsGroup>(context);
    if (group == nullptr) Fail(action, "needs a STRATEGY_IDS_GROUP context");
    return group;
}

// In a group of three, slots 0 to 2 are writable and 3 is logged and refused. The pointer leads
// into the group's own list, so a write changes the group, and it is good only until the list is
// resized or replaced.
std::int32_t* AIActions::WritableSlot(AIActionType action, AIContext_StrategyIdsGroup& group, std::int32_t index)
{
    if (!group.StrategyIds) {
        Fail(action, "the group has no formations yet");
        return nullptr;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= group.StrategyIds->size()) {
        Fail(action, Format("slot {0} is outside the group of {1}", index, group.StrategyIds->size()));
        return nullptr;
    }
    return &(*group.StrategyIds)[static_cast<std::size_t>(index)];
}

// p is handed back besides the formation so that the caller can read the rest of the record; it
// can be set even when the result is false.
bool AIActions::FindFollowing(AIActionType action, BehaviourRecord* context, BehaviourRecord* params,
                              Params_Strategy_Follow_Target*& p, std::optional<Target>& formation) const
{
    p = RecordFor<Params_Strategy_Follow_Target>(action, params);
    return p != nullptr && FindTarget(action, context, p->FollowingIndex, formation);
}

// Adds in 64 bits so that a large offset cannot overflow before it is clamped: row 5 with offset
// 10 in rows 0 to 12 gives 12. clamp needs its low bound not above its high one; the max ensures
// this for an empty rectangle, where the result is the minimum.
WarUtils::WarPos AIActions::AdjustFollowedTargetPos(WarPos cell, std::int32_t rowOffset, std::int32_t colOffset) const
{
    const World::Rect war = world.WarRect();
    const std::int64_t row = std::clamp<std::int64_t>(static_cast<std::int64_t>(cell.Row) + rowOffset, war.MinRow,
                                                      std::max(war.MinRow, war.MaxRow));
    const std::int64_t col = std::clamp<std::int64_t>(static_cast<std::int64_t>(cell.Col) + colOffset, war.MinCol,
                                                      std::max(war.MinCol, war.MaxCol));
    return WarPos(NumberCast::ClampToInt32(row), NumberCast::ClampToInt32(col));
}

// Rounds towards minus infinity, while plain division rounds towards zero: -3 and 0 give (-3 - 1)
// / 2 = -2, not -1. The 64-bit sum keeps two large values from overflowing.
int AIActions::HalfWayDown(int a, int b)
{
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(sum >= 0 ? sum / 2 : (sum - 1) / 2);
}

// Empty means missing troop data, already logged; it has to be kept apart from a cost of 0, which
// Pay accepts. Five units with a score of 3 cost 15.
std::optional<std::int64_t> AIActions::TroopsCost(AIActionType action, TroopType type, std::int64_t units) const
{
    const TroopData* data = world.TroopDataByType(type);
    if (data == nullptr) {
        Fail(action, Format("troop type {0} has no troop data in this battle", EnumName(type)));
        return std::nullopt;
    }
    return units * data->Score;
}

// A cost of 0 or less counts as paid without asking the world. One above the int range is refused
// first, since the cast could turn 2147483648 into a negative cost.
bool AIActions::Pay(std::int64_t cost)
{
    if (cost <= 0) return true;
    if (cost > std::numeric_limits<int>::max()) return false;
    return world.TryToUseCommandPoint(isPlayer, static_cast<int>(cost));
}

// Meant for a cost that Pay accepted, which therefore fits an int; the cast is not tested again. A
// cost of 0 or less returns nothing, as Pay took nothing for it.
void AIActions::Refund(std::int64_t cost)
{
    if (cost > 0) world.ReturnCommandPoint(isPlayer, static_cast<int>(cost));
}

// Returns FAILED so that a handler can log the problem and end in one return statement.
BehaviourStatus AIActions::Fail(AIActionType action, std::string_view problem)
{
    engine::Log::Error(Format("Opponent action {0}: {1}", EnumName(action), problem));
    return BehaviourStatus::FAILED;
}

// Only logs: the status from Fail is dropped, so the handler has to report the failure itself.
void AIActions::WrongRecord(AIActionType action, AIParamsType expected)
{
    Fail(action, Format("needs a parameter record of kind {0}", EnumName(expected)));
}
