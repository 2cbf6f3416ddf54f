/*
 * Plays one side of a battle by the tick number: Update reads the clock and decides whether this
 * tick orders troops, moves the commander or does neither. An order picks a type in rotation, pays
 * for it and then asks the troops manager to create it. A move only sets a new target for the
 * commander. Both are skipped while the side's commander is missing or dying. PrepareAI resets the
 * rotation and the counts for a new battle.
 */
#include "battle/Headless/ScriptedOpponent.h"

#include <algorithm>
#include <memory>

#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBase.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "battle/WarSystem/WarType.h"

ScriptedOpponent::ScriptedOpponent(std::int32_t playerId) : mPlayerId(playerId) {}

void ScriptedOpponent::PrepareAI(const std::string&, const Json&, const WarSceneRecord*)
{
    // Set-up: the starting troops are in place; the stand-in starts acting on the first tick.
    mTick = 0;
    mNextTypeIndex = 0;
    mDeployed = 0;
    mRefunded = 0;
}

void ScriptedOpponent::Update()
{
    mTick = Context().CurTick();
    // Orders fall on ticks 5, 45, 85 and moves on 1, 26, 51, so the two never share a tick.
    if (mTick >= FIRST_DEPLOY_TICK && (mTick - FIRST_DEPLOY_TICK) % DEPLOY_INTERVAL_TICKS == 0) TryToDeploy();
    if (mTick % ADVANCE_INTERVAL_TICKS == 1) Advance();
}

TroopType ScriptedOpponent::NextTroopType()
{
    const ITroopsManager& troops = Context().Troops();
    const MFList<TroopType>& types = troops.OpponentTroopTypeList();
    for (int tried = 0; tried < types.size; ++tried) {
        // The search wraps round once: with three types, a start at 2 and a building there, it
        // tries 0 next, returns it and stores 1. An empty list skips the loop, so the remainder by
        // zero is never taken.
        const TroopType type = types[(mNextTypeIndex + tried) % types.size];
        const TroopData* data = troops.GetTroopDataByType(type);
        if (data == nullptr || data->IsBuilding) continue;
        // The rotation moves on even if the order is later not paid for, so the next attempt
        // starts with another type.
        mNextTypeIndex = (mNextTypeIndex + tried + 1) % types.size;
        return type;
    }
    return TroopType::DEFAULT;
}

void ScriptedOpponent::TryToDeploy()
{
    const WarContext& battle = Context();
    const std::shared_ptr<IWarBase> warBase = battle.WarBases().GetWarBaseByPlayerId(mPlayerId);
    if (!warBase || warBase->IsDying()) return;
    const TroopType type = NextTroopType();
    if (type == TroopType::DEFAULT) return;
    ITroopsManager& troops = battle.Troops();
    const TroopData* data = troops.GetTroopDataByType(type);
    if (data == nullptr || battle.score == nullptr) return;

    const bool isPlayer = warBase->IsPlayer();
    const std::int32_t cost = data->Units * data->Score;
    ScoreManager& score = *battle.score;
    if (!score.TryToUseCommandPoint(isPlayer, cost)) return;
    const WarUtils::WarPos at = warBase->CurPos();
    // The player's side deploys toward higher columns and the other side toward lower ones. A
    // commander of the other side at column 1 gives -1, which is raised to 0 in the call below.
    const int col = at.Col + (isPlayer ? DEPLOY_COLUMN_OFFSET : -DEPLOY_COLUMN_OFFSET);
    const int code = troops.CreateTroop(mPlayerId, isPlayer, type, at.Row, std::max(col, 0), data->Units, false);
    if (code != 0) {
        // The points were taken before the attempt, so the same cost goes back when the code is
        // not 0.
        score.ReturnCommandPoint(isPlayer, cost);
        ++mRefunded;
        return;
    }
    ++mDeployed;
}

void ScriptedOpponent::Advance()
{
    IWarBaseManager& warBases = Context().WarBases();
    const std::shared_ptr<IWarBase> own = warBases.GetWarBaseByPlayerId(mPlayerId);
    if (!own || own->IsDying()) return;
    const std::shared_ptr<IWarBase> enemy = warBases.GetActiveWarBaseByCamp(!own->IsPlayer());
    if (!enemy) return;
    // Halfway toward the enemy each time: the front creeps forward instead of rushing in.
    const WarUtils::WarPos from = own->TargetPos();
    const WarUtils::WarPos to = enemy->CurPos();
    // From column 10 toward 2 the targets are 6, 4, 3, 2. Whole-number halving can stick one cell
    // short, as (4 + 5) / 2 is 4 again; the call below then aims at the enemy's own cell.
    const WarUtils::WarPos target((from.Row + to.Row) / 2, (from.Col + to.Col) / 2);
    warBases.SetupWarBaseMoveTarget(own->Id(), target == from ? to : target);
}
