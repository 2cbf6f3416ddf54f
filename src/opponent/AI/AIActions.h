#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/WarSystem/Interfaces/IWarBase.h"
#include "battle/WarSystem/Strategy/StrategyOrientation.h"
#include "opponent/AI/AIActionType.h"
#include "opponent/BehaviourTree/BehaviourActions.h"
#include "opponent/World/World.h"

struct AIContext_StrategyIdsGroup;
struct Params_Send_Troops_Into_War;
struct Params_Troops_Count_In_Rect_For_Camp;
struct Params_WB_Follow_Target;
struct Params_Strategy_Follow_Target;

// The computer opponent's actions for one computer-played player: each name of AIActionTypes.def
// is bound, once, when the tree is built, to the handler method of the same name. Handlers act
// through the World only and draw only from MyRandom, in the order the tree asks them.
//
// Rules the handlers share:
// - the own side is the player's side; the first player is the enemy side's first commander that
//   is not dying;
// - the own commander is the player's commander when the provider is made (none in the army
//   selection preview, where commander actions succeed at once), never looked up again;
// - a formation target comes from the context: a formation id, or a slot of a group; a slot
//   outside the group, or a group without ids, is no formation; an ended formation counts as none;
//   the actions that write a slot (REFORM_STRATEGY, SWAP_STRATEGY_INDEX_IN_GROUP) fail on a bad one;
// - a context or record of another kind than the action reads is a script error: logged, FAILED
//   (the script builder rejects such scripts before they run); so is an area or situation
//   rectangle off the field, and a unit type without data in this battle;
// - a side that cannot pay answers RUNNING and pays nothing; whatever can be checked is checked
//   before paying; a creation the battle refuses gives back what was paid.
// Results: WAIT_ / WAITING_ actions answer RUNNING until their condition holds, CHECK_ actions
// SUCCESS or FAILED at once, the others SUCCESS when done and RUNNING while they cannot act yet or
// keep steering.
class AIActions : public BehaviourActions {
public:
    static constexpr int MOP_UP_FIRST_PLAYER_RECT_RADIUS = 3;
    static constexpr int MOP_UP_SEARCH_LENGTH = 5;
    // The distance of a slot without a living formation when a group is sorted.
    static constexpr int NO_FORMATION_DISTANCE = 999;
    static constexpr std::string_view NEXT_WAVE_MSG = "Next wave is coming in {0} !";
    static constexpr int WAVE_HINTS_COLOR_ID = 102;
    static constexpr float WAVE_HINTS_Z = 56.0f;

    using Handler = BehaviourStatus (AIActions::*)(BehaviourRecord* context, BehaviourRecord* params);

    // world outlives the provider.
    AIActions(World& world, std::int32_t playerId, bool isPlayer);
    // The provider keeps its world.
    AIActions(std::shared_ptr<World> world, std::int32_t playerId, bool isPlayer);
    // The actions of a computer player of the battle being set up, over the managers of the
    // battle's context; none (logged) without a context or for a player the battle does not know.
    static std::unique_ptr<BehaviourActions> ForRunningBattle(std::int32_t playerId,
                                                              const std::shared_ptr<const WarContext>& context);

    // A handler for an AIActionType member name; none for any other name.
    BehaviourActionHandler GetActionHandler(std::string_view name) override;
    static Handler HandlerOf(AIActionType action);

    std::int32_t GlobalProgress() const { return globalProgress; }
    StrategyOrientation InitStrategyOrientation() const { return initStrategyOrientation; }
    bool HasOwnWarBase() const { return myWB != nullptr; }

#define AI_ACTION(name, value, recordKind, contextKind) \
    BehaviourStatus name(BehaviourRecord* context, BehaviourRecord* params);
#include "opponent/AI/AIActionTypes.def"
#undef AI_ACTION

private:
    using WarPos = WarUtils::WarPos;
    using StrategyStatus = World::StrategyStatus;

    // A living formation: its id and what it reports now.
    struct Target {
        std::int32_t id = -1;
        StrategyStatus status;
    };

    // --- shared rules ---
    // The own commander when it is present and not dying, else null.
    IWarBase* OwnWarBase() const;
    std::shared_ptr<IWarBase> FirstPlayer() const;
    // The record as the kind the action reads; null, logged, otherwise.
    template <class R>
    R* RecordFor(AIActionType action, BehaviourRecord* record) const;
    // The formation an action works on: the context's id, or the id in slot `index` of its group;
    // none for no or an ended formation. False (logged) for a context of another kind.
    bool FindTarget(AIActionType action, BehaviourRecord* context, std::int32_t index,
                    std::optional<Target>& target) const;
    // FindTarget with the slot of a Params_Index record; false (logged) for a wrong record or context.
    bool FindIndexedTarget(AIActionType action, BehaviourRecord* context, BehaviourRecord* params,
                           std::optional<Target>& target) const;
    // The living formation in a slot of a group; none for a bad slot or no formation.
    std::optional<Target> StrategyInSlot(const AIContext_StrategyIdsGroup& group, std::int32_t index) const;
    std::optional<Target> LivingStrategy(std::int32_t id) const;
    AIContext_StrategyIdsGroup* GroupFor(AIActionType action, BehaviourRecord* context) const;
    // The slot an action writes; null (logged) when the group has no ids or the slot is outside it.
    static std::int32_t* WritableSlot(AIActionType action, AIContext_StrategyIdsGroup& group, std::int32_t index);
    // The record and the formation in its FollowingIndex; false (logged) for a wrong record or context.
    bool FindFollowing(AIActionType action, BehaviourRecord* context, BehaviourRecord* params,
                       Params_Strategy_Follow_Target*& p, std::optional<Target>& formation) const;
    // (row + rowOffset, col + colOffset) clamped into the war rows and columns.
    WarPos AdjustFollowedTargetPos(WarPos cell, std::int32_t rowOffset, std::int32_t colOffset) const;
    // (a + b) / 2 rounded down: the midpoint of a march.
    static int HalfWayDown(int a, int b);
    // Units x the type's score; none when the type has no troop data (logged).
    std::optional<std::int64_t> TroopsCost(AIActionType action, TroopType type, std::int64_t units) const;
    // Pays when the side has the points (a cost beyond what any side holds cannot be paid).
    bool Pay(std::int64_t cost);
    void Refund(std::int64_t cost);
    static BehaviourStatus RunningUnless(bool done)
    {
        return done ? BehaviourStatus::SUCCESS : BehaviourStatus::RUNNING;
    }
    static BehaviourStatus SuccessIf(bool holds)
    {
        return holds ? BehaviourStatus::SUCCESS : BehaviourStatus::FAILED;
    }
    // Logs a script or battle problem under the action's name; answers FAILED.
    static BehaviourStatus Fail(AIActionType action, std::string_view problem);
    static void WrongRecord(AIActionType action, AIParamsType expected);

    // --- family helpers ---
    struct WarBaseFollow {
        Params_WB_Follow_Target* p = nullptr;
        IWarBase* own = nullptr;
        Target formation;
    };
    struct StrategyFollow {
        Params_Strategy_Follow_Target* p = nullptr;
        Target following;
        Target followed;
    };
    // Decided already when either formation is gone or the following one may not be steered now.
    std::optional<BehaviourStatus> StartStrategyFollow(AIActionType action, BehaviourRecord* context,
                                                       BehaviourRecord* params, StrategyFollow& follow) const;
    std::optional<BehaviourStatus> StartWarBaseFollow(AIActionType action, BehaviourRecord* context,
                                                      BehaviourRecord* params, WarBaseFollow& follow);
    // The entry choice and creation of a send; RUNNING when the battle asks to retry.
    BehaviourStatus SendTroops(AIActionType action, Params_Send_Troops_Into_War& params);
    bool BuildingTestHolds(const Params_Troops_Count_In_Rect_For_Camp& params) const;
    BehaviourStatus CreateOne(AIActionType action, StrategyType type, bool consumeCMD, int row, int col,
                              std::int32_t& strategyId);
    // Marches the formation to the first enemy cell of a window from a random start in the rectangle.
    void StartStrategyMopUpRect(std::int32_t strategyId, int minRow, int minCol, int maxRow, int maxCol);
    void StartStrategyMopUpSituationRect(std::int32_t strategyId, WarPos situation);
    // None (logged) for a wrong record or context.
    std::optional<bool> IsHealthy(AIActionType action, BehaviourRecord* context, BehaviourRecord* params) const;
    std::optional<bool> DangerTestHolds(AIActionType action, BehaviourRecord* context, BehaviourRecord* params) const;

    // Situations and areas: none (logged) for a wrong record or a rectangle or area off the field.
    std::optional<bool> SituationScoreHolds(AIActionType action, BehaviourRecord* params) const;
    std::optional<bool> FirstPlayerInSituation(AIActionType action, BehaviourRecord* params, bool& noFirstPlayer) const;
    std::optional<World::Area> AreaFor(AIActionType action, std::int32_t areaIndex) const;
    std::optional<bool> AreaTroopsHold(AIActionType action, BehaviourRecord* params) const;

    std::shared_ptr<World> ownedWorld;
    World& world;
    std::int32_t playerId;
    bool isPlayer;
    std::shared_ptr<IWarBase> myWB;
    StrategyOrientation initStrategyOrientation;
    std::int32_t globalProgress = 0;
    // Kept between sorts so that a sort each tick allocates nothing.
    std::vector<int> sortDistances;
};

template <class R>
R* AIActions::RecordFor(AIActionType action, BehaviourRecord* record) const
{
    R* typed = RecordAs<R>(record);
    if (typed == nullptr) WrongRecord(action, R::kType);
    return typed;
}
