/*
 * Keeps each side's command points and kills in one lazily made instance. ResetScores sets the
 * starting values, and ApplyWarDatas must follow before deaths count, since the flag starts off.
 * From then on deaths and the tick grant add points, and orders take them out or give them back.
 * Additions go through the saturating helpers and spending checks the balance first, which keeps
 * points between 0 and the int maximum.
 */
#include "battle/WarSystem/ScoreManager.h"

#include <limits>
#include <memory>

#include "base/Format.h"
#include "engine/core/Log.h"

namespace {

std::unique_ptr<ScoreManager>& Slot()
{
    static std::unique_ptr<ScoreManager> instance;
    return instance;
}

// Adds a non-negative amount, stopping at the int range.
int SaturatingAdd(int value, int amount)
{
    // Compared by subtraction because the sum itself could overflow: with value at max - 2 and
    // amount 5, 5 > 2 gives max. Value must be non-negative too, or the subtraction would
    // overflow.
    if (amount > std::numeric_limits<int>::max() - value) return std::numeric_limits<int>::max();
    return value + amount;
}

int SaturatingIncrement(int value)
{
    return value == std::numeric_limits<int>::max() ? value : value + 1;
}

}  // namespace

ScoreManager& ScoreManager::Instance()
{
    auto& instance = Slot();
    if (!instance) instance = std::make_unique<ScoreManager>();
    return *instance;
}

// A reference taken from Instance() dangles after this. The next Instance() call builds a new
// object with default points and counting off.
void ScoreManager::ResetInstance()
{
    Slot().reset();
}

void ScoreManager::ResetScores(const WarSceneRecord::PointsInfos* pointsInfos)
{
    if (pointsInfos != nullptr) {
        // The record reader keeps them non-negative; a hand-made record is clamped, never trusted.
        playerCommandPoint = pointsInfos->PlayerStartCommandPoint < 0 ? 0 : pointsInfos->PlayerStartCommandPoint;
        opponentCommandPoint = pointsInfos->OpponentStartCommandPoint < 0 ? 0 : pointsInfos->OpponentStartCommandPoint;
    } else {
        playerCommandPoint = DEFAULT_COMMAND_POINTS;
        opponentCommandPoint = DEFAULT_COMMAND_POINTS;
    }
    ResetKillCount();
}

void ScoreManager::ApplyWarDatas()
{
    isEnableToCountDeathTroopsCount = true;
}

void ScoreManager::StopCountDeathTroopsCount()
{
    isEnableToCountDeathTroopsCount = false;
}

void ScoreManager::TroopBeKill(bool troopIsPlayer, bool troopIsBuilding, int killedReward)
{
    if (!isEnableToCountDeathTroopsCount) return;
    if (killedReward < 0) {
        engine::Log::Error(Format("ScoreManager: negative kill reward {0} refused", killedReward));
        // Only the reward is zeroed; a victim that is no building still adds a kill below.
        killedReward = 0;
    }
    // The killer is the other side.
    const bool killerIsPlayer = !troopIsPlayer;
    if (!troopIsBuilding) {
        int& kills = killerIsPlayer ? playerKillCount : opponentKillCount;
        kills = SaturatingIncrement(kills);
    }
    int& points = Points(killerIsPlayer);
    points = SaturatingAdd(points, killedReward);
}

bool ScoreManager::TryToUseCommandPoint(bool isPlayer, int point)
{
    if (point < 0) {
        engine::Log::Error(Format("ScoreManager.TryToUseCommandPoint: negative amount {0} refused", point));
        return false;
    }
    int& points = Points(isPlayer);
    // An exact match is enough: 100 points pay an order of 100 and leave 0.
    if (points < point) return false;
    points -= point;
    return true;
}

void ScoreManager::ReturnCommandPoint(bool isPlayer, int point)
{
    if (point < 0) {
        engine::Log::Error(Format("ScoreManager.ReturnCommandPoint: negative amount {0} refused", point));
        return;
    }
    int& points = Points(isPlayer);
    points = SaturatingAdd(points, point);
}

// Only asks and reserves nothing, so a later TryToUseCommandPoint can still fail if points were
// spent in between.
bool ScoreManager::CheckCommandPoint(bool isPlayer, int point) const
{
    return GetCommandPoint(isPlayer) >= point;
}

void ScoreManager::ApplyCommandPointsPerTick(std::int64_t curTick)
{
    // Tick 0 passes as well: ticks 0, 5 and 10 grant 5 points each, ticks 1 to 4 nothing.
    if (curTick % COMMAND_POINTS_GRANT_TICKS != 0) return;
    playerCommandPoint = SaturatingAdd(playerCommandPoint, COMMAND_POINTS_PER_GRANT);
    opponentCommandPoint = SaturatingAdd(opponentCommandPoint, COMMAND_POINTS_PER_GRANT);
}

void ScoreManager::ResetKillCount()
{
    playerKillCount = 0;
    opponentKillCount = 0;
}
