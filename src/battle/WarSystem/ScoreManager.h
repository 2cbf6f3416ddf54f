#pragma once

#include <cstdint>

#include "battle/WarSystem/WarSceneRecord.h"

// The two numbers per side that the battle's economy and the star rules rest on: command points,
// which every order costs and which grow with time and kills, and kills. Points have no upper
// limit (they saturate at the int range) and never go negative: they are only spent through
// TryToUseCommandPoint. Reset at every battle set-up; not a registered manager, the controller and
// the tick pipeline call it directly. Main thread only.
class ScoreManager {
public:
    static constexpr int DEFAULT_COMMAND_POINTS = 1500;
    // Both sides gain COMMAND_POINTS_PER_GRANT points at every tick that is a multiple of this.
    static constexpr int COMMAND_POINTS_GRANT_TICKS = 5;
    static constexpr int COMMAND_POINTS_PER_GRANT = 5;

    // Created on first use; ResetInstance drops it (tests, a new run).
    static ScoreManager& Instance();
    static void ResetInstance();

    // Starting points from the record's "pointsInfos", or DEFAULT_COMMAND_POINTS each without one;
    // both kill counts 0. Counting stays as it was.
    void ResetScores(const WarSceneRecord::PointsInfos* pointsInfos);
    // Starts counting deaths.
    void ApplyWarDatas();
    void StopCountDeathTroopsCount();
    bool IsCountingDeathTroops() const { return isEnableToCountDeathTroopsCount; }

    // A troop started dying. While counting, the other side gets the reward and, unless the troop
    // is a building, one kill. A negative reward is refused (logged) and gives nothing.
    void TroopBeKill(bool troopIsPlayer, bool troopIsBuilding, int killedReward);

    // Spends point when the side has that many; false (nothing changes) otherwise, and for a
    // negative amount.
    bool TryToUseCommandPoint(bool isPlayer, int point);
    // Gives back points of an order that failed after paying; a negative amount is refused.
    void ReturnCommandPoint(bool isPlayer, int point);
    bool CheckCommandPoint(bool isPlayer, int point) const;
    int GetCommandPoint(bool isPlayer) const { return isPlayer ? playerCommandPoint : opponentCommandPoint; }

    void ApplyCommandPointsPerTick(std::int64_t curTick);

    void ResetKillCount();
    void Clear() {}

    int PlayerKillCount() const { return playerKillCount; }
    int OpponentKillCount() const { return opponentKillCount; }

private:
    int& Points(bool isPlayer) { return isPlayer ? playerCommandPoint : opponentCommandPoint; }

    int playerKillCount = 0;
    int opponentKillCount = 0;
    int playerCommandPoint = DEFAULT_COMMAND_POINTS;
    int opponentCommandPoint = DEFAULT_COMMAND_POINTS;
    bool isEnableToCountDeathTroopsCount = false;
};
